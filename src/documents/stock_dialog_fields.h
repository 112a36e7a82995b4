#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The inputs of the stock dialogs.
namespace StockDialogFields {
// A field the dialog fills: shaded, skipped by Tab; its hint is its name.
QLineEdit *shown(QWidget *parent, const QString &name, const QString &accessibleName);
// A quantity or coefficient: digits and one ".", no sign; emptied, it reads
// `fill`, selected.
QLineEdit *number(QWidget *parent, const QString &name, const QString &accessibleName,
                  const QString &fill = QStringLiteral("0"));
// Text with more than two decimals becomes "0.00" (leaving the field, before use).
void cut(QLineEdit *edit);
}
