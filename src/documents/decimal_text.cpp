/*
 * Trims a line edit's text, turns a lone dash into 0 when asked, and passes text with over two
 * decimals through Money.
 */
#include "decimal_text.h"

#include "common/money.h"

#include <QLineEdit>

void DecimalText::cut(QLineEdit *e, bool dashToZero)
{
    if (!e)
        return;
    const QString t = e->text().trimmed();
    if (dashToZero && t == QLatin1String("-")) {
        e->setText(QStringLiteral("0"));
        return;
    }
    const int point = t.indexOf(QLatin1Char('.'));
    if (point >= 0 && t.size() - point - 1 > 2)
        e->setText(Money::parse(t).toString2());
}
