#pragma once

#include "document_line.h"

#include <QTableView>

class QStandardItemModel;

// The six columns of a document's lines (编码 商品名称 单位 数量 单价 金额)
// over a model of its own: returns drawn red, quantity and amount on cyan.
// Entry forms and viewers each have one, so neither moves the other's rows.
class DocumentLineGrid : public QTableView {
    Q_OBJECT
public:
    explicit DocumentLineGrid(QWidget *parent = nullptr);

    // Shows the lines, keeping the current row where it can.
    void setLines(const QList<DocumentLine> &lines);
    int rowCount() const;
    // The id of the current line, 0 when there is none.
    qint64 currentLineId() const;
    void selectLast();

private:
    QStandardItemModel *m_model;
};
