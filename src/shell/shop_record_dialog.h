#pragma once

#include "common/database/shop_record.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>

class QLineEdit;

// 填写店铺信息: the shop's one record, printed on reports and named in the
// main window's caption.
class ShopRecordDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShopRecordDialog(QSqlDatabase db, QWidget *parent = nullptr);

    QLineEdit *edit(int field) const { return m_edits.value(field); }

public slots:
    void save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSqlDatabase m_db;
    // As read: its name and print header are written back as they were,
    // whatever their read-only fields come to show.
    ShopRecord m_loaded;
    QList<QLineEdit *> m_edits;
};
