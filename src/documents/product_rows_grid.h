#pragma once

#include <QList>
#include <QStringList>
#include <QTableView>

class QStandardItemModel;

// A read-only grid of products with three figures (code, name, unit, then
// the figures) over a model of its own: the lines of a document, the parts
// of a recipe. The unit is centred, the figures right-aligned, the first and
// last figure on cyan; each row keeps its id.
class ProductRowsGrid : public QTableView {
    Q_OBJECT
public:
    struct Row {
        qint64 id = 0;
        QStringList cells;   // the six texts, in column order
        bool red = false;    // drawn in red text
    };

    ProductRowsGrid(const QStringList &titles, const QList<int> &widths, const QString &accessibleName,
                    QWidget *parent = nullptr);

    // Shows the rows, keeping the current row where it can.
    void setProductRows(const QList<Row> &rows);
    int rowCount() const;
    void selectLast();
    // The id of that row; 0 when there is no such row.
    qint64 idAt(int row) const;

protected:
    // How the code column is aligned (left unless a kind says otherwise).
    void setCodeAlignment(Qt::Alignment alignment) { m_codeAlignment = alignment; }

private:
    QStandardItemModel *m_model;
    Qt::Alignment m_codeAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};
