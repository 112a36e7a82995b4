/*
 * Combines a CategoryTree and a PickerGrid inside a PickerFrame to choose products: typed text
 * filters by name, code or category, a tree click filters by category, and a choice reads the row
 * afresh from sp before appending it to the attached document and emitting chosen. showFor opens
 * or reuses the host's single window of this Kind and attaches the document; attach shows only
 * that document's price column and ties the picker's closing to the destruction of the document's
 * window. The add handler is kept in a function-local static, so each picker constructed later
 * copies whatever setDefaultAddHandler last stored.
 */
#include "product_picker.h"

#include "category_tree.h"
#include "common/app_context.h"
#include "common/database/chinese_order.h"
#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/window_host.h"
#include "picker_grid.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

PickerFrame::AddHandler &defaultAddHandler()
{
    static PickerFrame::AddHandler handler;
    return handler;
}

// WithPrices inserts jj, xjpf and xjls after kcsl; kcjg is present in both layouts, so in a
// StockOnly picker StockCost is the only price column with an index.
QList<ListColumn> productColumns(ProductPicker::Columns columns)
{
    QList<ListColumn> list = {ListColumn::text("txm", "编码", 110), ListColumn::text("ppgg", "商品名称", 200),
                              ListColumn::text("dw", "单位", 50), ListColumn::number("kcsl", "库存数量", 70)};
    if (columns == ProductPicker::Columns::WithPrices)
        list << ListColumn::number("jj", "采购单价", 70) << ListColumn::number("xjpf", "批发单价", 70)
             << ListColumn::number("xjls", "零售单价", 70);
    list << ListColumn::number("kcjg", "库存单价", 70) << ListColumn::text("ms", "商品描述", 150)
         << ListColumn::text("bz", "备注", 120) << ListColumn::text("lb", "类别", 80);
    return list;
}

const char *priceField(ProductLineTarget::PriceColumn column)
{
    switch (column) {
    case ProductLineTarget::PriceColumn::Purchase: return "jj";
    case ProductLineTarget::PriceColumn::Wholesale: return "xjpf";
    case ProductLineTarget::PriceColumn::Retail: return "xjls";
    case ProductLineTarget::PriceColumn::StockCost: return "kcjg";
    }
    return "";
}

// Every PriceColumn value, so that attach can walk all four price columns.
constexpr ProductLineTarget::PriceColumn AllPrices[] = {
    ProductLineTarget::PriceColumn::Purchase, ProductLineTarget::PriceColumn::Wholesale,
    ProductLineTarget::PriceColumn::Retail, ProductLineTarget::PriceColumn::StockCost};

} // namespace

ProductPicker::ProductPicker(const QSqlDatabase &db, Columns columns, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setWindowTitle(QStringLiteral("选择商品资料"));
    m_tree = new CategoryTree(this);
    m_tree->setMinimumWidth(140);
    m_tree->reload(db);
    auto *grid = new PickerGrid(QStringLiteral("sp"), productColumns(columns),
                                ChineseOrder::sortKey(QStringLiteral("ppgg")), this);
    grid->setAccessibleName(QStringLiteral("商品资料"));
    m_frame = new PickerFrame(grid, QStringLiteral("录入编码、品名、类别查询"),
                              QStringLiteral("没有商品可选择！"), m_tree, this);
    // The handler is copied into this frame; a later setDefaultAddHandler does not reach pickers
    // that already exist.
    m_frame->setAddHandler(defaultAddHandler());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(m_frame, &PickerFrame::searchTextChanged, this, &ProductPicker::search);
    connect(m_tree, &CategoryTree::categoryClicked, this, &ProductPicker::showCategory);
    connect(m_frame, &PickerFrame::chosen, this, &ProductPicker::choose);
    connect(m_frame, &PickerFrame::closeRequested, this, &ProductPicker::closeRequested);
    m_frame->showAll();
    setFocusProxy(m_frame->searchEdit());
}

void ProductPicker::setDefaultAddHandler(PickerFrame::AddHandler handler)
{
    defaultAddHandler() = std::move(handler);
}

ProductPicker *ProductPicker::showFor(const AppContext &context, ProductLineTarget *document)
{
    // With no window host there is nowhere to show the picker, and null is returned.
    if (!context.host)
        return nullptr;
    // Beside the document rather than over it: the lower right corner leaves
    // the document's header and first lines in view while products are added.
    auto *picker = qobject_cast<ProductPicker *>(context.host->show(
        Kind,
        [&context] {
            auto *p = new ProductPicker(context.db, Columns::WithPrices);
            p->setObjectName(QStringLiteral("Fsp2"));
            connect(p, &ProductPicker::closeRequested, p, &ProductPicker::closeWindow);
            return p;
        },
        WindowHost::Placement::LowerRight));
    // Null when the host returns a window that is not a ProductPicker; then nothing is attached.
    if (picker)
        picker->attach(document);
    return picker;
}

void ProductPicker::attach(ProductLineTarget *document)
{
    // Drops the previous document's destroyed connection, so closing a document the picker no
    // longer serves does not close it.
    disconnect(m_documentClosed);
    m_document = document;
    // m_documentWindow is a QPointer: it reads null once that window is destroyed, which
    // attachedDocument relies on.
    m_documentWindow = document ? document->targetWindow() : nullptr;
    if (m_documentWindow)
        m_documentClosed = connect(m_documentWindow, &QObject::destroyed, this, &ProductPicker::closeWindow);
    for (ProductLineTarget::PriceColumn column : AllPrices) {
        const int index = priceColumnIndex(column);
        // Columns this picker lacks (index -1) are skipped; with no document every price column is
        // shown. For a retail document, jj, xjpf and kcjg are hidden and only xjls stays visible.
        if (index >= 0)
            m_frame->grid()->setColumnHidden(index, document && document->priceColumn() != column);
    }
}

ProductLineTarget *ProductPicker::attachedDocument() const
{
    // The document counts as attached only while its window exists; after that, choices are still
    // emitted through chosen but reach no document.
    return m_documentWindow ? m_document : nullptr;
}

int ProductPicker::priceColumnIndex(ProductLineTarget::PriceColumn column) const
{
    return m_frame->grid()->columnOf(QString::fromLatin1(priceField(column)));
}

void ProductPicker::search(const QString &text)
{
    // The name, the code or the category contains the text; empty, every product.
    ListFilter filter;
    if (!text.isEmpty())
        filter.addLikeAny({QStringLiteral("ppgg"), QStringLiteral("txm"), QStringLiteral("lb")}, text);
    m_frame->grid()->list(m_db, filter);
}

void ProductPicker::showCategory(const QString &category)
{
    // The category view replaces any typed search before the grid is refilled.
    m_frame->clearSearch();
    ListFilter filter;
    if (!category.isEmpty())
        filter.addEquals(QStringLiteral("lb"), category);
    m_frame->grid()->list(m_db, filter);
    // Focus moves to the grid so a product can be picked at once after the click.
    m_frame->grid()->setFocus();
}

void ProductPicker::choose(qint64 id)
{
    std::optional<ProductRow> product;
    try {
        // The row is read from sp again instead of from the grid, so the document gets the prices
        // as they stand now.
        QSqlQuery q = Database::exec(m_db, QStringLiteral("select * from sp where id = ?"), {id});
        if (q.next())
            product = ProductRow::fromRecord(q.record());
    } catch (const DbError &e) {
        // The product is not taken; the staff are told why (a figure Money cannot hold is named).
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        return;
    }
    if (!product) {
        // Deleted from another window meanwhile: show what is there now.
        m_frame->grid()->reload();
        return;
    }
    // The document receives the line before chosen is emitted.
    if (ProductLineTarget *document = attachedDocument())
        document->appendChosenProduct(*product);
    emit chosen(*product);
}

void ProductPicker::closeWindow()
{
    WindowHost::closeWindowOf(this);
}
