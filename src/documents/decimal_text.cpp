#include "decimal_text.h"

#include "common/money.h"
#include "common/widgets/refill_when_empty.h"
#include "common/widgets/typing_validator.h"

#include <QLineEdit>

void DecimalText::makeFigure(QLineEdit *e, bool allowSign, const QString &fill)
{
    using Chars = TypingValidator::Chars;
    e->setValidator(new TypingValidator(allowSign ? Chars::SignedDecimal : Chars::Decimal, 0, e));
    refillWhenEmpty(e, fill);
}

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
