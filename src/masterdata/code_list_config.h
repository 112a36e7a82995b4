#pragma once

#include <QString>
#include <QStringList>

// One short list of names to keep and choose from (categories, units,
// income/expense items, movement reasons): its table, its windows' names and
// captions, and every message it shows.
struct CodeListConfig {
    // Table and columns. A list with kinds (the items) keeps each name once per kind.
    QString table;
    QString nameColumn;
    QString kindColumn;   // empty: the list has no kind
    QStringList kinds;    // the kind drop-down's fixed items

    // The list and picker.
    QString listName;     // objectName
    QString listCaption;
    QString nameTitle;
    int nameWidth = 260;
    QString kindTitle;
    int kindWidth = 59;
    bool chooseButtonFirst = false; // 选择 left of 新增, or right of 关闭
    bool titleSort = true;
    bool canModify = false;         // the grid's context menu 修改 / 删除
    QString noneToChoose;
    QString noneToDelete;
    QString noneToModify;
    QString askDelete;

    // The add/modify dialog.
    QString dialogName;   // objectName
    QString addCaption;
    QString modifyCaption;
    QString nameLabel;
    QString kindLabel;
    QString emptyName;
    QString duplicateName;

    bool hasKind() const { return !kindColumn.isEmpty(); }
};
