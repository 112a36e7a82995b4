/*
 * Builds the dialog with only a title hint, so it has no close box.
 */
#include "guarded_dialog.h"

GuardedDialog::GuardedDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
}
