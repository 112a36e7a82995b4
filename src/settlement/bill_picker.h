#pragma once

#include "common/list_statement.h"
#include "settlement_book.h"
#include "settlement_kind.h"

#include <QDate>
#include <QDialog>
#include <QSqlDatabase>
#include <optional>

class ListGrid;
class QCheckBox;
class QDateEdit;
class QLineEdit;

// `Fxzyf1` / `Fxzys1`: the approved bills with arrears of one side, narrowed
// by the partner's name and an optional date range, oldest first. 选择
// answers the chosen bill. It reads the bills itself.
class BillPicker : public QDialog {
    Q_OBJECT
public:
    BillPicker(const SettlementKind &kind, const QSqlDatabase &db, const QString &party, QWidget *parent);

    // Shows the picker modally; the chosen bill, or nothing when it was closed.
    static std::optional<OpenBill> choose(const SettlementKind &kind, const QSqlDatabase &db, const QString &party,
                                          QWidget *parent);
    // The bills it lists: the partner contains `party` (an empty text: any),
    // dated within the range when one is given.
    static ListStatement statement(const SettlementKind &kind, const QString &party,
                                   const std::optional<QDate> &from = {}, const std::optional<QDate> &to = {});

    void query();          // 查询
    void choose();         // 选择
    std::optional<OpenBill> chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const SettlementKind &m_kind;
    QSqlDatabase m_db;
    std::optional<OpenBill> m_chosen;
    QLineEdit *m_party;
    QCheckBox *m_useDates;
    QDateEdit *m_from, *m_to;
    ListGrid *m_grid;
};
