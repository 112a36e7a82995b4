#include "product_list.h"

#include "category_tree.h"
#include "common/chinese_order.h"
#include "common/dialogs.h"
#include "common/rows_model.h"
#include "product_form.h"
#include "product_query.h"
#include "product_store.h"

#include <QAction>
#include <QMenu>

namespace {

const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// Right-aligned columns are the number columns.
ListColumn column(const char *field, const char *title, int width, Qt::Alignment alignment = Left)
{
    return ListColumn::make(field, title, width, alignment, alignment == Right);
}

Reports::TableColumn printed(const char *title, const char *field, double widthMm, Qt::Alignment alignment = Left)
{
    return {QString::fromUtf8(title), QString::fromLatin1(field), widthMm, alignment};
}

} // namespace

MasterListConfig ProductList::config()
{
    MasterListConfig c;
    c.objectName = QStringLiteral("Fsp1");
    c.caption = QStringLiteral("商品资料");
    c.table = QStringLiteral("sp");
    c.orderBy = ChineseOrder::sortKey(QStringLiteral("ppgg"));
    c.columns = {
        column("txm", "编码", 90),
        column("ppgg", "商品名称", 160),
        column("dw", "单位", 50, Qt::AlignCenter),
        column("jj", "采购单价", 70, Right),
        column("xjpf", "批发单价", 70, Right),
        column("xjls", "零售单价", 70, Right),
        column("kcsl", "库存数量", 70, Right),
        column("kcjg", "库存单价", 70, Right),
        column("kcje", "库存金额", 80, Right),
        column("slt", "数量提成", 70, Right),
        column("jet", "金额提成", 70, Right),
        column("ms", "商品描述", 150),
        column("bz", "备注", 120),
        column("lb", "类别", 80),
    };
    c.buttonOrder = {QStringLiteral("SB44"), QStringLiteral("SB55"), QStringLiteral("SB66"),
                     QStringLiteral("SB77"), QStringLiteral("SB88"), QStringLiteral("SB99"),
                     QStringLiteral("SB33"), QStringLiteral("SB100")};
    c.deleteItemName = QStringLiteral("N1");
    c.noModifyMessage = QStringLiteral("没有商品可修改！");
    c.noDeleteMessage = QStringLiteral("没有商品可删除！");
    c.confirmDeleteMessage = QStringLiteral("确定要删除此商品么？\n\n一旦删除，对应的库存资料也会删除");
    // The list's own form writes the rows; the frame only reads them back.
    c.record.table = c.table;
    c.query = ProductQuery::form();
    c.printTitle = QStringLiteral("商品资料表");
    // Purchase prices and stock figures stay off paper.
    c.printColumns = {
        printed("类别", "lb", 25),
        printed("编码", "txm", 30),
        printed("商品名称", "ppgg", 60),
        printed("单位", "dw", 15, Qt::AlignCenter),
        printed("批发单价", "xjpf", 25, Right),
        printed("零售单价", "xjls", 25, Right),
    };
    return c;
}

ProductList::ProductList(QSqlDatabase db, QWidget *parent) : MasterListFrame(config(), db, parent)
{
    m_tree = new CategoryTree(this);
    m_tree->setFixedWidth(150);
    m_tree->reload(db);
    setSideWidget(m_tree);
    connect(m_tree, &CategoryTree::categoryClicked, this, &ProductList::showCategory);

    QAction *codes = popupMenu()->addAction(QStringLiteral("批量生成拼音码"));
    codes->setObjectName(QStringLiteral("N2"));
    connect(codes, &QAction::triggered, this, &ProductList::makeCodes);
}

void ProductList::showCategory(const QString &category)
{
    ListFilter filter;
    if (!category.isEmpty())
        filter.addEquals(QStringLiteral("lb"), category);
    runFilter(filter);
}

void ProductList::makeCodes()
{
    if (!requireOpen())
        return;
    // By id, so a sorted grid neither skips nor repeats a row while codes change.
    QList<qint64> ids;
    for (int r = 0; r < rows()->rowCount(); ++r)
        ids << rows()->idAt(r);
    QString error;
    if (!ProductStore(database()).makeCodes(ids, &error)) {
        Dialogs::instance().error(this, error);
        return;
    }
    reload();
}

QDialog *ProductList::recordForm(qint64 id)
{
    auto *form = new ProductForm(database(), this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (id != 0 && !form->startModify(id)) {
        delete form;
        return nullptr;
    }
    connect(form, &ProductForm::productSaved, this, &ProductList::showSaved);
    // Categories added from the form show in the tree at once.
    connect(form, &QDialog::finished, this, [this] {
        const QTreeWidgetItem *current = m_tree->currentItem();
        const QString shown = current ? current->text(0) : QString();
        m_tree->reload(database());
        const QList<QTreeWidgetItem *> same = m_tree->findItems(shown, Qt::MatchExactly | Qt::MatchRecursive);
        if (!same.isEmpty())
            m_tree->setCurrentItem(same.first());
    });
    return form;
}
