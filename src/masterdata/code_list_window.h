#pragma once

#include "common/lists/list_grid.h"
#include "masterdata/code_list_config.h"
#include "masterdata/code_list_store.h"

#include <QDialog>
#include <QSqlDatabase>
#include <optional>

class CodeEntryDialog;

// A code list kept and chosen from in one window: 选择 returns the current
// name, 新增 opens the add dialog, 删除 deletes after a question, and (for
// lists that can be renamed) the grid's context menu offers 修改 and 删除.
class CodeListWindow : public QDialog {
    Q_OBJECT
public:
    CodeListWindow(const CodeListConfig &config, const QSqlDatabase &db, QWidget *parent = nullptr);

    // The name 选择 took; nothing before that.
    std::optional<QString> chosen() const { return m_chosen; }
    ListGrid *grid() const { return m_grid; }

public slots:
    void choose();
    void add();
    void modify();
    void remove();

private:
    void showSaved(qint64 id, bool added);
    // Reads the rows again; `currentId` (when not 0) becomes current.
    void reload(qint64 currentId, ListGrid::IfGone ifGone = ListGrid::IfGone::NoRow);
    QString currentName() const;
    void openEntryDialog(CodeEntryDialog *entry);

    const CodeListConfig &m_config;
    CodeListStore m_store;
    QSqlDatabase m_db;
    ListGrid *m_grid;
    std::optional<QString> m_chosen;
};
