#pragma once

#include "report.h"

class QPrinter;
class QWidget;
class ReportDocument;

// Shows a report in the preview window, or prints it at once.
namespace PrintService {

// The modal preview window "打印预览" over the report's pages.
void preview(QWidget *parent, const Report &report);
// Straight to the default printer, without preview. False when no printer
// (the user has been told "找不到打印机，请安装打印机！").
bool printDirect(QWidget *parent, const Report &report);
// Prints the report's pages on the given printer. A job the printer refuses
// says "找不到打印机，请安装打印机！" rather than vanishing; false then.
bool printOn(QWidget *parent, const Report &report, QPrinter &printer);
// The same for a report already being produced (the preview's): the rows
// read so far are not read again.
bool printDocument(QWidget *parent, ReportDocument &document, QPrinter &printer);
// True when a printer is installed; otherwise tells the user "找不到打印机，请安装打印机！".
bool hasPrinter(QWidget *parent);

} // namespace PrintService
