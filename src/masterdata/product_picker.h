#pragma once

#include "picker_frame.h"
#include "product_line_target.h"
#include "product_row.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>
#include <optional>

struct AppContext;
class CategoryTree;

// Chooses products: the category tree, the product grid and the search box.
// As the window `Fsp2` it stays open beside a document and appends a line to
// the document it is attached to on each 选择; inside the modal chooser it
// only reports the choice.
class ProductPicker : public QWidget {
    Q_OBJECT
public:
    enum class Columns { WithPrices, StockOnly };
    static inline const QString Kind = QStringLiteral("TFsp2");

    ProductPicker(const QSqlDatabase &db, Columns columns, QWidget *parent = nullptr);

    // Opens the one picker window beside `document` (or brings it back) and attaches it.
    static ProductPicker *showFor(const AppContext &context, ProductLineTarget *document);
    // What 新增 opens, for every product picker made afterwards (the product form).
    static void setDefaultAddHandler(PickerFrame::AddHandler handler);

    // Serves this document from now on: its price column alone is shown, its
    // lines receive the choices, and the picker closes when it closes.
    void attach(ProductLineTarget *document);
    ProductLineTarget *attachedDocument() const;
    void setAddHandler(PickerFrame::AddHandler handler) { m_frame->setAddHandler(std::move(handler)); }

    QSize sizeHint() const override { return {900, 500}; }
    PickerFrame *frame() const { return m_frame; }
    CategoryTree *categoryTree() const { return m_tree; }
    // The grid column of a price, -1 when this picker does not show prices.
    int priceColumnIndex(ProductLineTarget::PriceColumn column) const;

signals:
    void chosen(const ProductRow &product);
    void closeRequested();

private:
    void search(const QString &text);
    void showCategory(const QString &category);
    void choose(qint64 id);
    void closeWindow();

    QSqlDatabase m_db;
    CategoryTree *m_tree;
    PickerFrame *m_frame;
    ProductLineTarget *m_document = nullptr;
    QPointer<QWidget> m_documentWindow;
    QMetaObject::Connection m_documentClosed;
};
