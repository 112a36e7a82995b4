/*
 * Turns a document's lines into rows of the shared product grid, in the six columns the
 * constructor sets up.
 */
#include "document_line_grid.h"

DocumentLineGrid::DocumentLineGrid(QWidget *parent)
    : ProductRowsGrid({QStringLiteral("编码"), QStringLiteral("商品名称"), QStringLiteral("单位"), QStringLiteral("数量"),
                       QStringLiteral("单价"), QStringLiteral("金额")},
                      {110, 230, 50, 70, 80, 90}, QStringLiteral("明细"), parent)
{
}

void DocumentLineGrid::setLines(const QList<DocumentLine> &lines)
{
    QList<Row> rows;
    for (const DocumentLine &l : lines)
        rows << Row{l.id, {l.txm, l.ppgg, l.dw, l.sl.toShortString(), l.jg.toString2(), l.je.toString2()},
                    l.sl.isNegative()};
    setProductRows(rows);
}
