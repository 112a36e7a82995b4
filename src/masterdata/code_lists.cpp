/*
 * Builds the four list configurations through layered helpers. codeList fills in the table, window
 * object names and messages. productCodeList adds renaming and captions for categories and units.
 * pickOnlyList puts 选择 first for items and reasons. Each config is a function-local static, so the
 * references kept by windows, stores and dialogs stay valid. choose() runs a CodeListWindow in a
 * modal loop and returns a name only when the window was accepted.
 */
#include "masterdata/code_lists.h"

#include "common/widgets/modal_loop.h"
#include "masterdata/code_list_window.h"

namespace CodeLists {

namespace {

// What every list shares: its table, the names of its two windows, and
// messages made of its words.
CodeListConfig codeList(const QString &table, const QString &column, const QString &shortWord,
                        const QString &label)
{
    CodeListConfig c;
    c.table = table;
    c.nameColumn = column;
    // For table "dw" this gives "Fdw1" for the list and "Ftjdw1" for the dialog.
    c.listName = QStringLiteral("F") + table + QStringLiteral("1");
    c.dialogName = QStringLiteral("Ftj") + table + QStringLiteral("1");
    // With short word 单位 the message reads 没有单位可选择！.
    c.noneToChoose = QStringLiteral("没有%1可选择！").arg(shortWord);
    c.noneToDelete = QStringLiteral("没有%1可删除！").arg(shortWord);
    c.askDelete = QStringLiteral("确定要删除此%1么？").arg(shortWord);
    c.nameLabel = label;
    // With label 计量单位 this gives 计量单位不可为空！ and 计量单位不可重复！.
    c.emptyName = label + QStringLiteral("不可为空！");
    c.duplicateName = label + QStringLiteral("不可重复！");
    return c;
}

// Categories and units are twins told apart by their words; they can be renamed.
CodeListConfig productCodeList(const QString &table, const QString &word, const QString &shortWord,
                               const QString &title)
{
    // These lists name their column after their table, so the "lb" table's name column is also
    // "lb".
    CodeListConfig c = codeList(table, table, shortWord, word);
    c.listCaption = word + QStringLiteral("设置");
    c.nameTitle = title;
    c.canModify = true;
    // Only these lists set canModify, so only they need this message.
    c.noneToModify = QStringLiteral("没有%1可修改！").arg(shortWord);
    c.addCaption = QStringLiteral("新增") + word;
    c.modifyCaption = QStringLiteral("修改") + word;
    return c;
}

// Items and reasons are only added and deleted, and 选择 comes first.
CodeListConfig pickOnlyList(const QString &table, const QString &column, const QString &shortWord,
                            const QString &label, const QString &title)
{
    // canModify stays false and modifyCaption stays empty here, because these lists are never
    // renamed.
    CodeListConfig c = codeList(table, column, shortWord, label);
    c.chooseButtonFirst = true;
    c.nameTitle = title;
    // The caption comes from the title, e.g. 收支项目设置.
    c.listCaption = title + QStringLiteral("设置");
    c.addCaption = QStringLiteral("新增") + title;
    return c;
}

CodeListConfig makeUnits()
{
    CodeListConfig c = productCodeList(QStringLiteral("dw"), QStringLiteral("计量单位"), QStringLiteral("单位"),
                                       QStringLiteral("计量单位"));
    // Units turn off title sorting; categories keep the default, true.
    c.titleSort = false;
    return c;
}

CodeListConfig makeItems()
{
    CodeListConfig c = pickOnlyList(QStringLiteral("szxm"), QStringLiteral("xm"), QStringLiteral("项目"),
                                    QStringLiteral("项目"), QStringLiteral("收支项目"));
    // Items are the only list with a kind, so each name may appear once under 收入 and once under
    // 支出.
    c.kindColumn = QStringLiteral("lb");
    c.kinds = {QStringLiteral("收入"), QStringLiteral("支出")};
    c.kindTitle = QStringLiteral("类别");
    c.kindLabel = QStringLiteral("类别");
    c.kindWidth = 59;
    // The name column shrinks from 260 to 200 to leave room for the kind column.
    c.nameWidth = 200;
    return c;
}

} // namespace

// Built once, on first use.
const CodeListConfig &categories()
{
    // 商品类别 forms the captions, 类别 the messages and 类别 the column title and label.
    static const CodeListConfig c = productCodeList(QStringLiteral("lb"), QStringLiteral("商品类别"),
                                                    QStringLiteral("类别"), QStringLiteral("类别"));
    return c;
}

const CodeListConfig &units() { static const CodeListConfig c = makeUnits(); return c; }
const CodeListConfig &incomeExpenseItems() { static const CodeListConfig c = makeItems(); return c; }

const CodeListConfig &movementReasons()
{
    // Here the label and the title are both 异动原因.
    static const CodeListConfig c = pickOnlyList(QStringLiteral("rklx"), QStringLiteral("lx"), QStringLiteral("原因"),
                                                 QStringLiteral("异动原因"), QStringLiteral("异动原因"));
    return c;
}

std::optional<QString> choose(const CodeListConfig &config, QWidget *parent, const QSqlDatabase &db)
{
    CodeListWindow window(config, db, parent);
    // Closing with 关闭 or the window's close button gives nothing.
    if (ModalLoop::exec(window) != QDialog::Accepted)
        return std::nullopt;
    // In this code only choose() accepts the window, and it sets the name first.
    return window.chosen();
}

std::optional<QString> chooseCategory(QWidget *parent, const QSqlDatabase &db)
{
    return choose(categories(), parent, db);
}

std::optional<QString> chooseUnit(QWidget *parent, const QSqlDatabase &db)
{
    return choose(units(), parent, db);
}

std::optional<QString> chooseIncomeExpenseItem(QWidget *parent, const QSqlDatabase &db)
{
    return choose(incomeExpenseItems(), parent, db);
}

std::optional<QString> chooseMovementReason(QWidget *parent, const QSqlDatabase &db)
{
    return choose(movementReasons(), parent, db);
}

} // namespace CodeLists
