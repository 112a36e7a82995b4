/*
 * Creates the line edits the stock dialogs share: read-only display fields, and number inputs
 * whose typing rules come from TypingValidator and whose extra decimals DecimalText trims.
 */
#include "stock_dialog_fields.h"

#include "common/widgets/typing_validator.h"
#include "decimal_text.h"

#include <QLineEdit>

namespace StockDialogFields {

QLineEdit *shown(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(accessibleName);
    e->setToolTip(accessibleName);
    e->setReadOnly(true);
    // ClickFocus keeps Tab from stopping here, while a click can still select and copy the text.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f1e8; }"));
    return e;
}

QLineEdit *number(QWidget *parent, const QString &name, const QString &accessibleName, const QString &fill)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(accessibleName);
    TypingValidator::figure(e, false, fill);
    // Far beyond any shop's stock, and two of them multiply within the
    // fixed-point range.
    e->setMaxLength(7);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

void cut(QLineEdit *edit)
{
    DecimalText::cut(edit, false);
}

} // namespace StockDialogFields
