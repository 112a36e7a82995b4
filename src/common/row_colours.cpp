/*
 * Makes row colour rules for list models: each rule maps a record to a text colour and a
 * background colour. An invalid QColor means the rule sets nothing for that part.
 */
#include "row_colours.h"

#include "colors.h"
#include "money.h"

RowColourRule RowColour::red(const QString &field, When when)
{
    return [field, when](const QSqlRecord &row) {
        const Money v = Money::fromVariant(row.value(field));
        bool on = false;
        // Zero is neither negative nor positive here: AtMostZero covers negative values and zero,
        // and Positive excludes zero.
        switch (when) {
        case When::Negative: on = v.isNegative(); break;
        case When::NotZero: on = !v.isZero(); break;
        case When::AtMostZero: on = v.isNegative() || v.isZero(); break;
        case When::Positive: on = !v.isNegative() && !v.isZero(); break;
        }
        return RowColours{on ? Colors::red() : QColor(), QColor()};
    };
}

RowColourRule RowColour::pendingGreen()
{
    return [](const QSqlRecord &row) {
        // Only rows whose shbj reads exactly "未审核" get the background.
        const bool pending = row.value(QStringLiteral("shbj")).toString() == QStringLiteral("未审核");
        return RowColours{QColor(), pending ? Colors::pendingGreen() : QColor()};
    };
}

RowColourRule RowColour::both(const RowColourRule &a, const RowColourRule &b)
{
    return [a, b](const QSqlRecord &row) {
        const RowColours x = a(row);
        const RowColours y = b(row);
        // Each colour comes from the first rule when it sets one, otherwise from the second.
        return RowColours{x.text.isValid() ? x.text : y.text, x.background.isValid() ? x.background : y.background};
    };
}
