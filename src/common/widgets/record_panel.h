#pragma once

#include "record_writer.h"

#include <functional>

class QDialog;
class QFrame;
class QWidget;

// What the record dialogs share: a fixed dialog with only a close box, the
// cream framed panel `Panel1` that holds its labels and inputs, and how a save
// that did not happen is told.
namespace RecordPanel {
QFrame *make(QDialog *dialog);
// True when the record was saved; otherwise the refusal ("提示" or "警告", then
// the focus on `input(field)`) or the database's error has been shown.
bool tellResult(QWidget *dialog, const RecordWriter::Result &result, const std::function<QWidget *(int)> &input);
}
