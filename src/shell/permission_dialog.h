#pragma once

#include "operator_store.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;

// Shows and replaces an operator's permission keys. The rights of the
// administrator are shown but cannot be changed.
class PermissionDialog : public QDialog {
    Q_OBJECT
public:
    explicit PermissionDialog(QSqlDatabase db, QWidget *parent = nullptr);

    // The keys whose boxes are checked, in the editor's order.
    QSet<QString> checkedKeys() const;

public slots:
    void showRights();
    void grant();
    void checkAll(bool checked);

private:
    OperatorStore m_store;
    QComboBox *m_operators;
    QList<QCheckBox *> m_boxes;
};
