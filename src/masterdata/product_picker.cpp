#include "product_picker.h"

#include "category_tree.h"
#include "common/app_context.h"
#include "common/chinese_order.h"
#include "common/database.h"
#include "common/window_host.h"
#include "picker_grid.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSqlQuery>

namespace {

// Products are listed by name in Chinese order.
QString byName()
{
    return ChineseOrder::sortKey(QStringLiteral("ppgg"));
}

PickerFrame::AddHandler &defaultAddHandler()
{
    static PickerFrame::AddHandler handler;
    return handler;
}

QList<PickerColumn> productColumns(ProductPicker::Columns columns)
{
    QList<PickerColumn> list = {{"txm", "编码", 100}, {"ppgg", "商品名称", 180}, {"dw", "单位", 50},
                                {"kcsl", "库存数量", 70}};
    if (columns == ProductPicker::Columns::WithPrices)
        list << PickerColumn{"jj", "采购单价", 70} << PickerColumn{"xjpf", "批发单价", 70}
             << PickerColumn{"xjls", "零售单价", 70};
    list << PickerColumn{"kcjg", "库存单价", 70} << PickerColumn{"ms", "商品描述", 150}
         << PickerColumn{"bz", "备注", 120} << PickerColumn{"lb", "类别", 80};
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
    auto *grid = new PickerGrid(QStringLiteral("sp"), productColumns(columns), this);
    grid->setAccessibleName(QStringLiteral("商品资料"));
    m_frame = new PickerFrame(grid, QStringLiteral("录入编码、品名、类别查询"),
                              QStringLiteral("没有商品可选择！"), m_tree, this);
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
    if (!context.host)
        return nullptr;
    auto *picker = qobject_cast<ProductPicker *>(context.host->show(Kind, [&context] {
        auto *p = new ProductPicker(context.db, Columns::WithPrices);
        p->setObjectName(QStringLiteral("Fsp2"));
        connect(p, &ProductPicker::closeRequested, p, &ProductPicker::closeWindow);
        return p;
    }));
    if (picker)
        picker->attach(document);
    return picker;
}

void ProductPicker::attach(ProductLineTarget *document)
{
    disconnect(m_documentClosed);
    m_document = document;
    m_documentWindow = document ? document->targetWindow() : nullptr;
    if (m_documentWindow)
        m_documentClosed = connect(m_documentWindow, &QObject::destroyed, this, &ProductPicker::closeWindow);
    for (ProductLineTarget::PriceColumn column : AllPrices) {
        const int index = priceColumnIndex(column);
        if (index >= 0)
            m_frame->grid()->setColumnHidden(index, document && document->priceColumn() != column);
    }
}

ProductLineTarget *ProductPicker::attachedDocument() const
{
    return m_documentWindow ? m_document : nullptr;
}

int ProductPicker::priceColumnIndex(ProductLineTarget::PriceColumn column) const
{
    return m_frame->grid()->columnOf(QString::fromLatin1(priceField(column)));
}

void ProductPicker::search(const QString &text)
{
    if (text.isEmpty()) {
        m_frame->grid()->load(m_db, {}, {}, byName());
        return;
    }
    m_frame->grid()->load(m_db,
                          QStringLiteral("where ppgg like '%'||?||'%' or txm like '%'||?||'%'"
                                         " or lb like '%'||?||'%'"),
                          {text, text, text}, byName());
}

void ProductPicker::showCategory(const QString &category)
{
    {
        const QSignalBlocker quiet(m_frame->searchEdit());
        m_frame->searchEdit()->clear();
    }
    if (category.isEmpty())
        m_frame->grid()->load(m_db, {}, {}, byName());
    else
        m_frame->grid()->load(m_db, QStringLiteral("where lb = ?"), {category}, byName());
    m_frame->grid()->setFocus();
}

void ProductPicker::choose(qint64 id)
{
    std::optional<ProductRow> product;
    try {
        QSqlQuery q = Database::exec(m_db, QStringLiteral("select * from sp where id = ?"), {id});
        if (q.next())
            product = ProductRow::fromRecord(q.record());
    } catch (const DbError &e) {
        AppLog::write(QStringLiteral("product not read: ") + e.message());
    }
    if (!product) {
        // Deleted from another window meanwhile: show what is there now.
        m_frame->grid()->reload();
        return;
    }
    if (ProductLineTarget *document = attachedDocument())
        document->appendChosenProduct(*product);
    emit chosen(*product);
}

void ProductPicker::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
