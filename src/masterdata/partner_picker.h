#pragma once

#include "picker_frame.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <optional>

// The modal pickers of suppliers `Fghs2`, customers `Fkh2` and employees
// `Fyg2`: one window driven by the table it lists. 选择 returns the chosen
// row's values; the caller writes its own fields from them.
class PartnerPicker : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Supplier, Customer, Employee };

    PartnerPicker(Kind kind, const QSqlDatabase &db, QWidget *owner);

    // Shows the picker modally; the chosen row (every column of the table), or
    // nothing when it was closed.
    static std::optional<QSqlRecord> choose(Kind kind, const QSqlDatabase &db, QWidget *owner);
    // What 新增 opens for this kind, for every picker made afterwards (the add form).
    static void setDefaultAddHandler(Kind kind, PickerFrame::AddHandler handler);

    void setAddHandler(PickerFrame::AddHandler handler) { m_frame->setAddHandler(std::move(handler)); }
    PickerFrame *frame() const { return m_frame; }
    std::optional<QSqlRecord> chosenRecord() const { return m_chosen; }

private:
    void search(const QString &text);
    void take(qint64 id);

    struct Setup;
    static const Setup &setup(Kind kind);

    const Setup &m_setup;
    QSqlDatabase m_db;
    PickerFrame *m_frame;
    std::optional<QSqlRecord> m_chosen;
};
