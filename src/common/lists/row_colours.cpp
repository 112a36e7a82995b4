/*
 * Builds row colour rules as closures over a record: red text chosen by the sign of a stored
 * figure, a green background for pending documents, and the merge of two rules.
 */
#include "row_colours.h"

#include "common/colors.h"
#include "common/database/stored_figure.h"
#include "common/money.h"

RowColourRule RowColour::red(const QString &field, When when)
{
    return [field, when](const QSqlRecord &row) {
        const QVariant value = row.value(field);
        const std::optional<Money> v = StoredFigure::tryRead(value);
        // A value Money cannot hold is far from zero; its sign is that of the
        // stored value ("-1e+15", "-inf"), whatever the list shows for it.
        const bool negative = v ? v->isNegative() : value.toString().trimmed().startsWith(QLatin1Char('-'));
        // A value that does not read as Money is never zero. NotZero therefore always turns it
        // red, and Positive turns it red only when it has no leading minus.
        const bool zero = v && v->isZero();
        bool on = false;
        switch (when) {
        case When::Negative: on = negative; break;
        case When::NotZero: on = !zero; break;
        case When::AtMostZero: on = negative || zero; break;
        case When::Positive: on = !negative && !zero; break;
        }
        return RowColours{on ? Colors::red() : QColor(), QColor()};
    };
}

RowColourRule RowColour::pendingGreen()
{
    return [](const QSqlRecord &row) {
        const bool pending = row.value(QStringLiteral("shbj")).toString() == QStringLiteral("未审核");
        return RowColours{QColor(), pending ? Colors::pendingGreen() : QColor()};
    };
}

RowColourRule RowColour::both(const RowColourRule &a, const RowColourRule &b)
{
    return [a, b](const QSqlRecord &row) {
        const RowColours x = a(row);
        const RowColours y = b(row);
        // Rule a wins wherever its colour is valid, and rule b fills in what a leaves invalid,
        // separately for text and background.
        return RowColours{x.text.isValid() ? x.text : y.text, x.background.isValid() ? x.background : y.background};
    };
}
