/*
 * Builds the product list window: config() gathers the sp table, its columns, paper layout,
 * messages, query dialog, import and product form into a MasterListConfig, and spec() turns that
 * into a ListSpec with the pinyin code command and the category tree beside the grid. The tree and
 * the product form share refreshTree, which reloads the categories and puts the tree back on the
 * node it showed. makeCodes writes codes through ProductEditing for the ids the grid now shows,
 * then reports sp as written.
 */
#include "product_list.h"

#include "import_dialog.h"

#include "category_tree.h"
#include "common/database/chinese_order.h"
#include "common/widgets/dialogs.h"
#include "common/lists/list_window.h"
#include "common/lists/master_list.h"
#include "common/widgets/window_host.h"
#include "common/widgets/work_progress.h"
#include "product_form.h"
#include "product_query.h"
#include "product_editing.h"

namespace {

const Qt::Alignment Centred = Qt::AlignCenter;

// Shorthands for the ListColumn builders; text columns default to left-aligned and vertically
// centred.
ListColumn text(const char *field, const char *title, int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ListColumn::text(field, title, width, alignment);
}

ListColumn number(const char *field, const char *title, int width)
{
    return ListColumn::number(field, title, width);
}

// The tree rebuilt from the categories as they are now, on the node it showed.
void refreshTree(ListWindow &list)
{
    CategoryTree *tree = ProductList::categoryTree(list);
    // Any side widget that is not a CategoryTree, or no side widget at all, leaves nothing to
    // refresh.
    if (!tree)
        return;
    const QTreeWidgetItem *current = tree->currentItem();
    // The node is remembered by its text before the reload; afterwards the first exact match at
    // any depth becomes current, and a category that no longer exists leaves the tree as reload
    // left it.
    const QString shown = current ? current->text(0) : QString();
    tree->reload(list.database());
    const QList<QTreeWidgetItem *> same = tree->findItems(shown, Qt::MatchExactly | Qt::MatchRecursive);
    if (!same.isEmpty())
        tree->setCurrentItem(same.first());
}

QDialog *productForm(ListWindow &list, qint64 id)
{
    auto *form = new ProductForm(list.database(), &list);
    // Id 0 gives an add form; a modify id whose product is gone gives no dialog at all, and the
    // form built for it is deleted here.
    if (id != 0 && !form->startModify(id)) {
        delete form;
        return nullptr;
    }
    // Both connections use the list as their context, so they end when the list is destroyed and
    // the captured reference is not called after that.
    QObject::connect(form, &ProductForm::productSaved, &list,
                     [&list](qint64 saved, bool added) { MasterList::saved(list, QStringLiteral("sp"), saved, added); });
    // Categories added from the form show in the tree at once.
    QObject::connect(form, &QDialog::finished, &list, [&list] { refreshTree(list); });
    return form;
}

} // namespace

namespace ProductList {

MasterListConfig config()
{
    MasterListConfig c;
    c.objectName = QStringLiteral("Fsp1");
    c.caption = QStringLiteral("商品资料");
    c.table = QStringLiteral("sp");
    // Rows are sorted by the name's Chinese sort key, the same order the product picker uses.
    c.orderBy = ChineseOrder::sortKey(QStringLiteral("ppgg"));
    c.size = QSize(960, 520);
    // Purchase prices and stock figures stay off paper.
    c.columns = {
        text("txm", "编码", 110).printed(30),
        text("ppgg", "商品名称", 200).printed(60),
        text("dw", "单位", 50, Centred).printed(15),
        number("jj", "采购单价", 70),
        number("xjpf", "批发单价", 70).printed(25),
        number("xjls", "零售单价", 70).printed(25),
        number("kcsl", "库存数量", 70),
        number("kcjg", "库存单价", 70),
        number("kcje", "库存金额", 80),
        number("slt", "数量提成", 70),
        number("jet", "金额提成", 70),
        text("ms", "商品描述", 150),
        text("bz", "备注", 120),
        text("lb", "类别", 80).printed(25),
    };
    c.buttonOrder = {QStringLiteral("SB44"), QStringLiteral("SB55"), QStringLiteral("SB66"),
                     QStringLiteral("SB77"), QStringLiteral("SB88"), QStringLiteral("SB99"),
                     QStringLiteral("SB33"), QStringLiteral("SB100")};
    c.deleteItemName = QStringLiteral("N1");
    c.noModifyMessage = QStringLiteral("没有商品可修改！");
    c.noDeleteMessage = QStringLiteral("没有商品可删除！");
    c.confirmDeleteMessage = QStringLiteral("确定要删除此商品么？\n\n一旦删除，对应的库存资料也会删除");
    c.record.table = c.table;
    c.query = ProductQuery::form();
    c.printTitle = QStringLiteral("商品资料表");
    c.printOrder = {QStringLiteral("lb"), QStringLiteral("txm"), QStringLiteral("ppgg"), QStringLiteral("dw"),
                    QStringLiteral("xjpf"), QStringLiteral("xjls")};
    // productForm above builds the dialog, giving an add form for id 0 and a modify form
    // otherwise.
    c.recordForm = productForm;
    c.importRecords = [](ListWindow &list) { ImportDialog::openFor(list, QStringLiteral("sp")); };
    return c;
}

ListSpec spec()
{
    ListSpec s = MasterList::spec(config());
    // The code command appears only in the grid's popup menu, not among the buttons.
    s.actions << ListAction::custom("N2", "批量生成拼音码", makeCodes).popupOnly().inPopup("N2");
    s.side = categorySide;
    return s;
}

QWidget *categorySide(ListWindow &list)
{
    auto *tree = new CategoryTree(&list);
    tree->setFixedWidth(150);
    tree->reload(list.database());
    // A click on a node runs the category filter on this list's grid.
    QObject::connect(tree, &CategoryTree::categoryClicked, &list,
                     [&list](const QString &category) { showCategory(list, category); });
    // Categories emptied or restored elsewhere leave the tree too.
    if (WindowHost *host = list.context().host)
        QObject::connect(host, &WindowHost::dataChanged, tree, [&list](const QStringList &tables) {
            // Only notices that include the category table lb rebuild the tree; other table
            // changes leave it as it is.
            if (tables.contains(QStringLiteral("lb")))
                refreshTree(list);
        });
    return tree;
}

ListWindow *create(const AppContext &context, QWidget *parent)
{
    return new ListWindow(spec(), context, parent);
}

CategoryTree *categoryTree(const ListWindow &list)
{
    // Null when the side widget is missing or of another kind, which callers such as refreshTree
    // check.
    return qobject_cast<CategoryTree *>(list.sideWidget());
}

void showCategory(ListWindow &list, const QString &category)
{
    ListFilter filter;
    // An empty category adds no condition, so the whole table is listed.
    if (!category.isEmpty())
        filter.addEquals(QStringLiteral("lb"), category);
    list.runFilter(filter);
}

void makeCodes(ListWindow &list)
{
    // Nothing is written unless the list reports itself open.
    if (!list.requireOpen())
        return;
    Failure failure;
    bool done = false;
    {
        // Twenty thousand products take seconds: the clerk sees it works.
        const BusyCursor busy;
        // False means nothing was reported written and failure holds what the dialog shows.
        done = ProductEditing(list.database()).makeCodes(list.shownIds(), &failure);
    }
    if (!done) {
        Dialogs::instance().failure(&list, failure);
        return;
    }
    // Only a successful run announces sp as changed.
    list.notifyWritten({QStringLiteral("sp")});
}

} // namespace ProductList
