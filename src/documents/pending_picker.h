#pragma once

#include "document_kind.h"
#include "pending_documents.h"

#include <QDialog>
#include <QSqlDatabase>
#include <optional>

class ListGrid;
class QCheckBox;
class QDateEdit;
class QLineEdit;

// `Fxzcg1` / `Fxzxs1`: lists the pending documents of one kind, filtered by
// the party's name and an optional date range; 选择 answers the chosen
// document's number, which the entry form then resumes.
class PendingPicker : public QDialog {
    Q_OBJECT
public:
    PendingPicker(const DocumentKind &kind, const QSqlDatabase &db, const QString &party, QWidget *parent);

    // Shows the picker modally; the chosen number, or nothing when it was closed.
    static std::optional<QString> choose(const DocumentKind &kind, const QSqlDatabase &db, const QString &party,
                                         QWidget *parent);

    void query();          // 查询
    void choose();         // 选择
    QString chosenNumber() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const DocumentKind &m_kind;
    QSqlDatabase m_db;
    QString m_chosen;
    QLineEdit *m_party;
    QCheckBox *m_useDates;
    QDateEdit *m_from, *m_to;
    ListGrid *m_grid;
};
