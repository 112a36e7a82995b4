#pragma once

#include "common/money.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// Figures read back from the shop's tables to compute with, and the figures
// computed from them to be written back. A value out of Money's range of
// stored figures (written by an old version or another program, or the
// result of a sum, product or quotient too large) stops the operation before
// it writes anything; it is never computed with, nor written, as some other
// number.
namespace StoredFigure {

// A figure the shop keeps is held in a narrower range than Money's,
// +-99999999999.99: a value of four decimals within it comes back from a REAL
// column (a double) exactly as it was written, and rounding it to two
// decimals stays within it. Every figure read from the shop's tables, every
// sum of them and every figure an operation writes keeps to this one range;
// outside it a figure is out of range, never another number.
constexpr std::int64_t LargestRaw = 999999999999900;
constexpr bool isStorable(Money value) { return value.raw() >= -LargestRaw && value.raw() <= LargestRaw; }

// A figure read from a numeric column (REAL, integer, text or null), or
// nothing when it is not a storable one: not finite, or out of the range
// above. Text that is no number reads as zero, as the program always
// read it. Every stored figure that enters a computation comes through here.
std::optional<Money> tryRead(const QVariant &value);
std::optional<Money> tryReadDouble(double value);

// A figure as bound into SQL: a REAL (a double) rounded to two decimals, as
// the shop writes amounts; read back it is the two-decimal figure.
QVariant bind(Money value);
// A REAL keeping all four decimals (for values that must stay exact).
QVariant bindExact(Money value);

// "<what>超出范围，操作未执行！请检查并改正该数据。"
QString refusal(const QString &what);

// The figure; throws DbError carrying refusal(what) when Money cannot hold
// it, so the operation's transaction rolls back and its window tells the
// staff which figure stopped it. `what` names it: "商品“吊灯”的库存数量".
Money read(const QVariant &value, const QString &what);

// The result of checked arithmetic (Money::plus, times...) that an operation
// is to write or compute on with: the figure, or DbError carrying
// refusal(what) when Money cannot hold it or it is not storable
// (isStorable). Nothing of the operation is then written.
Money result(const std::optional<Money> &value, const QString &what);

// The text an edit field starts with: the figure as `format` writes it, or
// the value as stored ("1e+15") when it is no storable figure. The field's own
// check refuses that on saving, so the staff see what to correct and no
// other number is saved in its place.
QString editText(const QVariant &value, QString (Money::*format)() const);

// A column of the shop's tables that holds what the program cannot take as
// a figure: a number out of the range of stored figures, or a text or blob
// (which one reader would take for a number and a total for 0).
struct Place {
    enum class Fault { OutOfRange, NotANumber };
    QString table, column;
    Fault fault = Fault::OutOfRange;
};
// The first such column of ShopSchema::figureColumns(), or nothing: every
// figure there is a number in the range of stored figures, or NULL. Each
// table is read once; SQLite picks out the few rows that may hold one (a
// number past a stored figure's whole part, a text, a blob), and each is
// judged by its SQLite type and by tryRead. Throws DbError.
std::optional<Place> firstUnfit(const QSqlDatabase &db);

} // namespace StoredFigure
