#pragma once

#include "import_target.h"

#include <QDialog>
#include <QSqlDatabase>

class ListWindow;
class QLineEdit;
class QPushButton;
class QToolButton;
class WindowHost;

// The import dialog `Fdr1`: step one opens the template in the desktop's
// spreadsheet program, step two chooses the filled workbook, 导入 loads it.
// After an import it closes and tells the window host which table changed.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(QSqlDatabase db, const ImportTarget &target, WindowHost *host, QWidget *parent = nullptr);

    const ImportTarget &target() const { return m_target; }
    QLineEdit *templateEdit() const { return m_template; }
    QLineEdit *sourceEdit() const { return m_source; }

    // The 导入 of a master-data list of `table`: this dialog; after an
    // import the list shows all its rows again.
    static void openFor(ListWindow &list, const QString &table);

public slots:
    void openTemplate();
    void chooseSource();
    void importSource();

signals:
    void imported(const QString &table);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSqlDatabase m_db;
    ImportTarget m_target;
    WindowHost *m_host;
    QLineEdit *m_template = nullptr;
    QLineEdit *m_source = nullptr;
};
