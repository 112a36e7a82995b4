#pragma once

#include "common/failure.h"
#include "recipe_kind.h"
#include "recipe_store.h"

#include <QSqlDatabase>

class WindowHost;

// What the buttons of the assembly and split dialogs do, each one whole
// transaction: keep a whole's recipe, and turn parts into wholes (assembly)
// or wholes into parts (split). No widgets. Open windows are told which
// tables changed after each commit.
class StockAssembly {
public:
    // PartRefused: a part would not move (the failure names it).
    enum class Outcome { Done, NoParts, WholeGone, PartRefused, Failed };

    static inline const QString NoPartsMessage = QStringLiteral("零件不可为空！");

    StockAssembly(const QSqlDatabase &db, const RecipeKind &kind, WindowHost *host = nullptr);

    const RecipeKind &kind() const { return m_kind; }

    // The whole's recipe; false (with the failure) when it could not be read.
    bool recipe(qint64 wholeId, QList<RecipeStore::Row> *rows, Failure *failure) const;
    // The quantity being entered for the whole: every recipe row's working
    // quantity follows it.
    bool setQuantity(qint64 wholeId, Quantity quantity, Failure *failure);
    // One more recipe row; the same part twice is two rows, and both count.
    bool addPart(qint64 wholeId, qint64 partId, Money xs, Quantity quantity, Failure *failure);
    // Removes that one recipe row of this whole, leaving the other wholes' rows.
    bool removePart(qint64 wholeId, qint64 rowId, Failure *failure);

    // 确定组装 / 确定拆分: the whole moves by the quantity, each part of its
    // recipe the other way by coefficient x quantity, all at the rows' own
    // unit costs. A part whose product is gone changes nothing; a part whose
    // working quantity comes to 0 refuses the whole run. Stock may go below
    // zero. Nothing is written unless everything is.
    Outcome run(qint64 wholeId, Quantity quantity, Failure *failure);

private:
    void notify(const QStringList &tables) const;

    QSqlDatabase m_db;
    const RecipeKind &m_kind;
    WindowHost *m_host;
};
