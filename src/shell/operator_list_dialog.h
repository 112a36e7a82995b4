#pragma once

#include "operator_store.h"

#include <QDialog>
#include <QSqlDatabase>

class ListGrid;
class QPushButton;

// The operators with their passwords (shown, as the shop keeps them in plain
// text); adds operators, changes passwords, deletes, opens the permission editor.
class OperatorListDialog : public QDialog {
    Q_OBJECT
public:
    OperatorListDialog(QSqlDatabase db, const QString &loggedIn, QWidget *parent = nullptr);

    // The operator on the current row; empty when there is none.
    QString currentName() const;
    void setCurrentName(const QString &name);

public slots:
    void reload();
    void addOperator();
    void modifyOperator();
    void deleteOperator();
    void editPermissions();

private:
    void openChild(QDialog *child);

    QSqlDatabase m_db;
    OperatorStore m_store;
    QString m_loggedIn;
    ListGrid *m_grid;
};
