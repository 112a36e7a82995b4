#pragma once

#include "common/money.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// Figures read back from the shop's tables to compute with, and the figures
// computed from them to be written back. A value out of Money's range of
// stored figures (written by an old version or another program, or the
// result of a sum, product or quotient too large) stops the operation before
// it writes anything; it is never computed with, nor written, as some other
// number.
namespace StoredFigure {

// "<what>超出范围，操作未执行！请检查并改正该数据。"
QString refusal(const QString &what);

// The figure; throws DbError carrying refusal(what) when Money cannot hold
// it, so the operation's transaction rolls back and its window tells the
// staff which figure stopped it. `what` names it: "商品“吊灯”的库存数量".
Money read(const QVariant &value, const QString &what);

// The result of checked arithmetic (Money::plus, times...) that an operation
// is to write or compute on with: the figure, or DbError carrying
// refusal(what) when Money cannot hold it or it is not storable
// (Money::isStorable). Nothing of the operation is then written.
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
// judged by its SQLite type and by fromVariantChecked. Throws DbError.
std::optional<Place> firstUnfit(const QSqlDatabase &db);

} // namespace StoredFigure
