#pragma once

#include "database_maintenance.h"

#include <QDate>
#include <QDialog>
#include <QSqlDatabase>

class DialogKeys;
class QLineEdit;
class QPushButton;
class QToolButton;
class WindowHost;

// The two dialogs around a backup file: 数据备份 writes one, 数据恢复 reads
// one back. They look alike and differ by their texts and their work.
class BackupFileDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Backup, Restore };

    // `host` holds the windows a restore closes first (none in tests).
    BackupFileDialog(Kind kind, QSqlDatabase db, WindowHost *host, QWidget *parent = nullptr,
                     const QString &folder = DatabaseMaintenance::backupFolder(),
                     const QDate &today = QDate::currentDate());

    QLineEdit *fileEdit() const { return m_file; }

signals:
    // The data were replaced by a backup's.
    void restored();

public slots:
    void browse();
    void run();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void backUp(const QString &file);
    void restore(const QString &file);

    Kind m_kind;
    QSqlDatabase m_db;
    WindowHost *m_host;
    QString m_folder;
    QDate m_today;
    QLineEdit *m_file;
    QToolButton *m_browse;
    QPushButton *m_run;
    QPushButton *m_cancel;
    DialogKeys *m_keys;
};
