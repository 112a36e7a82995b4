#include "stored_figure.h"

#include "database.h"
#include "shop_schema.h"

#include <QSqlQuery>
#include <cmath>

std::optional<Money> StoredFigure::tryReadDouble(double value)
{
    // Well inside int64 and exact in a double, so the comparisons are exact;
    // NaN fails them.
    constexpr double Limit = double(LargestRaw);
    const double scaled = std::round(value * double(Money::Scale));
    if (!(scaled >= -Limit && scaled <= Limit))
        return std::nullopt;
    return Money::fromRaw(std::int64_t(scaled));
}

std::optional<Money> StoredFigure::tryRead(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Money();
    // The largest whole number of a stored figure.
    constexpr qlonglong Units = LargestRaw / Money::Scale;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: {
        const qlonglong units = value.toLongLong();
        if (units < -Units || units > Units)
            return std::nullopt;
        return Money::fromInt(units);
    }
    case QMetaType::ULongLong: {
        const qulonglong units = value.toULongLong();
        if (units > qulonglong(Units))
            return std::nullopt;
        return Money::fromInt(qlonglong(units));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return tryReadDouble(value.toDouble());
    default: {
        Money m;
        if (Money::read(value.toString(), &m) == Money::Reading::TooLarge || !isStorable(m))
            return std::nullopt;
        return m;
    }
    }
}

QVariant StoredFigure::bind(Money value)
{
    return QVariant(value.round2().toDouble());
}

QVariant StoredFigure::bindExact(Money value)
{
    return QVariant(value.toDouble());
}

QString StoredFigure::refusal(const QString &what)
{
    return what + QStringLiteral("超出范围，操作未执行！请检查并改正该数据。");
}

Money StoredFigure::read(const QVariant &value, const QString &what)
{
    const std::optional<Money> figure = tryRead(value);
    if (!figure)
        throw DbError(QStringLiteral("stored figure out of range: %1 = %2").arg(what, value.toString()), refusal(what));
    return *figure;
}

Money StoredFigure::result(const std::optional<Money> &value, const QString &what)
{
    if (!value || !isStorable(*value))
        throw DbError(QStringLiteral("computed figure out of range: %1 = %2")
                          .arg(what, value ? value->toShortString() : QStringLiteral("(past Money)")),
                      refusal(what));
    return *value;
}

QString StoredFigure::editText(const QVariant &value, QString (Money::*format)() const)
{
    const std::optional<Money> figure = tryRead(value);
    return figure ? ((*figure).*format)() : value.toString();
}

namespace {

// Rows that may hold what the program cannot take as a figure, a wider net
// than the range of stored figures: a number past its largest whole part,
// and any text or blob (SQLite orders them above every number; a REAL column
// keeps text only when it is no number to SQLite, so they are few). Each
// column comes with its type. Plain comparisons keep the pass over a large
// ledger quick. Names come from the program's own schema.
QString candidates(const ShopSchema::FigureColumns &f)
{
    const QString whole = QString::number(StoredFigure::LargestRaw / Money::Scale);
    QStringList values, conditions;
    for (const QString &c : f.columns) {
        values << QStringLiteral("typeof(%1), %1").arg(c);
        conditions << QStringLiteral("%1 > %2 OR %1 < -%2").arg(c, whole);
    }
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(values.join(QStringLiteral(", ")), f.table, conditions.join(QStringLiteral(" OR ")));
}

std::optional<StoredFigure::Place::Fault> faultOf(const QString &type, const QVariant &value)
{
    if (type == QLatin1String("text") || type == QLatin1String("blob"))
        return StoredFigure::Place::Fault::NotANumber;
    if (!StoredFigure::tryRead(value))
        return StoredFigure::Place::Fault::OutOfRange;
    return std::nullopt;
}

} // namespace

std::optional<StoredFigure::Place> StoredFigure::firstUnfit(const QSqlDatabase &db)
{
    for (const ShopSchema::FigureColumns &f : ShopSchema::figureColumns()) {
        QSqlQuery q = Database::exec(db, candidates(f));
        while (q.next())
            for (int i = 0; i < f.columns.size(); ++i)
                if (const auto fault = faultOf(q.value(2 * i).toString(), q.value(2 * i + 1)))
                    return Place{f.table, f.columns.at(i), *fault};
    }
    return std::nullopt;
}
