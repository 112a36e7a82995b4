#pragma once

#include "list_filter.h"
#include "master_list_config.h"
#include "report.h"

#include <QSqlDatabase>
#include <QWidget>
#include <functional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QMenu;
class QTableView;
class QToolButton;
class RecordDialog;
class RowsModel;
class TitleSort;

// The frame every master-data list shares: the toolbar 导入 新增 修改 删除 查询
// 打印 导出 关闭, "记录数：" with the rows listed, the grid with its title-click
// sort, and the operations behind the buttons. Driven by a MasterListConfig;
// a list with more to it (a tree beside the grid, more commands, its own
// record form) adds a side widget and buttons or overrides the operations.
class MasterListFrame : public QWidget {
    Q_OBJECT
public:
    MasterListFrame(const MasterListConfig &config, QSqlDatabase db, QWidget *parent = nullptr);

    const MasterListConfig &config() const { return m_config; }
    QSqlDatabase database() const { return m_db; }

    // Runs the list's statement with this filter; on failure the list is closed.
    bool runFilter(const ListFilter &filter);
    // Runs the list's statement again, keeping the title sort and the current row.
    bool reload();
    bool isOpen() const;
    int rowCount() const;
    ListFilter filter() const { return m_filter; }

    QTableView *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    RowsModel *rows() const { return m_model; }
    TitleSort *titleSort() const { return m_sort; }
    QToolButton *button(const QString &objectName) const;
    QMenu *popupMenu() const { return m_popup; }

    // Room for what a list adds: a widget left of the grid, more toolbar buttons.
    void setSideWidget(QWidget *widget);
    QToolButton *addToolButton(const QString &objectName, const QString &caption, int position);
    void setImportHandler(std::function<void()> handler) { m_import = std::move(handler); }

    // The id of the grid's current row; 0 when none.
    qint64 currentId() const;
    // The printout of the rows listed, in the order shown.
    Report buildReport() const;
    QSize sizeHint() const override;

public slots:
    void importRecords();
    void addRecord();
    void modifyRecord();
    void deleteRecord();
    virtual void openQuery();
    void print();
    void exportGrid();
    void closeList();

protected:
    // Refuses with "数据表未打开，请先查询！" while the list is closed.
    bool requireOpen();
    // The current row's id, or 0 after the closed-list or no-row message.
    qint64 requireCurrent(const QString &noRowMessage);
    // The add (id 0) or modify form of a record, whose saves show in this list
    // and which is freed when it closes; nullptr when the record is gone.
    virtual QDialog *recordForm(qint64 id);
    void updateCount();
    // Shows a record the list's dialog wrote: a new row at the end, or the changed row.
    void showSaved(qint64 id, bool added);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool load(const ListFilter &filter, bool keepSort);
    QToolButton *makeButton(const QString &objectName, const QString &caption);

    MasterListConfig m_config;
    QSqlDatabase m_db;
    ListFilter m_filter;
    RowsModel *m_model = nullptr;
    TitleSort *m_sort = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QHBoxLayout *m_body = nullptr;
    QMenu *m_popup = nullptr;
    std::function<void()> m_import;
    bool m_placed = false;
};
