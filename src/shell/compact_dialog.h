#pragma once

#include <QDialog>
#include <QSqlDatabase>

class WindowHost;

// 压缩数据: rebuilds the database file so it takes less room.
class CompactDialog : public QDialog {
    Q_OBJECT
public:
    // `host` holds the windows closed first (none in tests).
    CompactDialog(QSqlDatabase db, WindowHost *host, QWidget *parent = nullptr);

public slots:
    void compact();

private:
    QSqlDatabase m_db;
    WindowHost *m_host;
};
