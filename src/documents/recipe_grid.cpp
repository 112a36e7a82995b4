/*
 * Turns recipe rows from RecipeStore into display rows for ProductRowsGrid, with six columns whose
 * last two titles come from the caller, so one grid class serves both assembly and split.
 */
#include "recipe_grid.h"

#include <QHeaderView>

RecipeGrid::RecipeGrid(const QString &coefficientTitle, const QString &workingTitle, QWidget *parent)
    : ProductRowsGrid({QStringLiteral("编码"), QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("当前库存"),
                       coefficientTitle, workingTitle},
                      {115, 230, 50, 80, 80, 100}, QStringLiteral("零件"), parent)
{
    verticalHeader()->hide();
    setCodeAlignment(Qt::AlignCenter);
}

void RecipeGrid::setRows(const QList<RecipeStore::Row> &rows)
{
    QList<Row> shown;
    // A part whose product is gone shows no code, name, unit or stock.
    for (const RecipeStore::Row &r : rows)
        shown << Row{r.rowId, {r.txm, r.ppgg, r.dw, r.partExists ? r.kc.toShortString() : QString(),
                               r.xs.toShortString(), r.sl.toShortString()}};
    // Each display row pairs the recipe rowid with its cells; currentRowId reads it back through
    // idAt.
    setProductRows(shown);
}
