/*
 * Turns stored figures into Money: read throws a DbError carrying a log line and the user's
 * refusal when a value does not fit, while editText shows such a value's raw text instead.
 */
#include "stored_figure.h"

#include "database.h"

QString StoredFigure::refusal(const QString &what)
{
    return what + QStringLiteral("超出范围，操作未执行！请检查并改正该数据。");
}

Money StoredFigure::read(const QVariant &value, const QString &what)
{
    const std::optional<Money> figure = Money::fromVariantChecked(value);
    if (!figure)
        throw DbError(QStringLiteral("stored figure out of range: %1 = %2").arg(what, value.toString()), refusal(what));
    return *figure;
}

QString StoredFigure::editText(const QVariant &value, QString (Money::*format)() const)
{
    const std::optional<Money> figure = Money::fromVariantChecked(value);
    return figure ? ((*figure).*format)() : value.toString();
}
