#pragma once

#include "document_line.h"
#include "product_rows_grid.h"

// The six columns of a document's lines (编码 商品名称 单位 数量 单价 金额):
// returns drawn red, quantity and amount on cyan. Entry forms and viewers
// each have one, so neither moves the other's rows.
class DocumentLineGrid : public ProductRowsGrid {
    Q_OBJECT
public:
    explicit DocumentLineGrid(QWidget *parent = nullptr);

    // Shows the lines, keeping the current row where it can.
    void setLines(const QList<DocumentLine> &lines);
    // The id of the current line, 0 when there is none.
    qint64 currentLineId() const { return idAt(currentIndex().isValid() ? currentIndex().row() : -1); }
};
