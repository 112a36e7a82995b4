#pragma once

#include "common/lists/list_column.h"
#include "common/lists/list_statement.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <functional>
#include <optional>

class ListGrid;
class QCheckBox;
class QDateEdit;
class QLineEdit;

// A modal picker over document headers: a grid of one query narrowed by the
// partner's name and an optional date range, with 查询, 选择 and 关闭.
// Which headers, which columns and its wording come from a Spec: the pending
// documents of an entry form, the open bills of a payment or receipt.
class DocumentPicker : public QDialog {
    Q_OBJECT
public:
    struct Spec {
        QString name;                // objectName
        QString caption;
        QSize size;
        QList<ListColumn> columns;   // the rows must carry dh
        QString partyEditName;       // the name box, and its label
        QString partyLabel;
        // The name box stands after the dates (movements), not before them.
        bool partyAfterDates = false;
        QString emptyMessage;        // 选择 with no row
        // The rows for a name text (empty: any) and a range (both ends or none).
        std::function<ListStatement(const QString &party, const std::optional<QDate> &from,
                                    const std::optional<QDate> &to)>
            statement;
    };

    DocumentPicker(const Spec &spec, const QSqlDatabase &db, const QString &party, QWidget *parent);

    // Shows the picker modally; the chosen row, or nothing when it was closed.
    static std::optional<QSqlRecord> choose(const Spec &spec, const QSqlDatabase &db, const QString &party,
                                            QWidget *parent);

    void query();          // 查询
    void choose();         // 选择
    std::optional<QSqlRecord> chosen() const { return m_chosen; }
    // The chosen row's document number; "" when none was chosen.
    QString chosenNumber() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Spec m_spec;
    QSqlDatabase m_db;
    std::optional<QSqlRecord> m_chosen;
    QLineEdit *m_party;
    QCheckBox *m_useDates;
    QDateEdit *m_from, *m_to;
    ListGrid *m_grid;
};
