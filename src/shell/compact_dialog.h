#pragma once

#include <QDialog>
#include <QSqlDatabase>

// 压缩数据: rebuilds the database file so it takes less room. The open
// windows stay: the rebuild keeps every row and id they hold.
class CompactDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompactDialog(QSqlDatabase db, QWidget *parent = nullptr);

public slots:
    void compact();

private:
    QSqlDatabase m_db;
};
