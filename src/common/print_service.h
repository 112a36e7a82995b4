#pragma once

#include "report.h"

class QWidget;

// Shows a report in the preview window, or prints it at once.
namespace PrintService {

// The modal preview window "打印预览" over the report's pages.
void preview(QWidget *parent, const Report &report);
// Straight to the default printer, without preview. False when no printer
// (the user has been told "找不到打印机，请安装打印机！").
bool printDirect(QWidget *parent, const Report &report);
// True when a printer is installed; otherwise tells the user "找不到打印机，请安装打印机！".
bool hasPrinter(QWidget *parent);

} // namespace PrintService
