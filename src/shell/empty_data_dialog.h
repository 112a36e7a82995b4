#pragma once

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

class QCheckBox;
class WindowHost;

// 数据清空: the shop empties whole groups of its tables.
class EmptyDataDialog : public QDialog {
    Q_OBJECT
public:
    // `host` closes the open documents first and is told which tables were
    // emptied, so open lists re-query.
    EmptyDataDialog(QSqlDatabase db, WindowHost *host, QWidget *parent = nullptr);

public slots:
    void empty();

private:
    QSqlDatabase m_db;
    WindowHost *m_host;
    QList<QCheckBox *> m_boxes;
};
