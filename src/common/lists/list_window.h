#pragma once

#include "common/app_context.h"
#include "condition_inputs.h"
#include "excel_export.h"
#include "common/failure.h"
#include "list_grid.h"
#include "list_spec.h"
#include "common/printing/report.h"

#include <QPointer>
#include <QSqlRecord>
#include <QWidget>
#include <optional>

class ListTotals;
class ListTotalsBar;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

// The one list window of the program, driven by a ListSpec (see list_spec.h
// for how to add a list): toolbar, grid of lazily read rows with title-click
// sort and row colours, totals under their columns, condition dialog,
// printout, export, and a re-query when the window host says that a table
// the list shows has changed: its first page at once when it is in front
// (once the sender has gone back to the event loop), else when it comes to
// the front.
class ListWindow : public QWidget {
    Q_OBJECT
public:
    ListWindow(const ListSpec &spec, const AppContext &context, QWidget *parent = nullptr);
    // Without a host and with nobody logged in (tests, pickers).
    ListWindow(const ListSpec &spec, const QSqlDatabase &db, QWidget *parent = nullptr);

    const ListSpec &spec() const { return m_spec; }
    QSqlDatabase database() const { return m_context.db; }
    const Session &session() const { return m_context.session; }
    const AppContext &context() const { return m_context; }

    // A new statement: its rows in its own order, its totals. On failure the
    // list is closed (empty, its commands refuse) and the error is shown.
    bool run(const ListStatement &statement);
    // The spec's statement under this filter.
    bool runFilter(const ListFilter &filter);
    // The same statement again, in the same order, its first page, keeping
    // the current row when it is there; else no row is current.
    bool reload();
    // Whether the list waits to re-query until it comes to the front.
    bool isStale() const { return m_stale; }
    // Empties the list and closes it (a statistics before 统计).
    void closeRows();
    bool isOpen() const;
    const ListStatement &statement() const;
    // The values of the last condition dialog run.
    QueryValues lastQuery() const { return m_lastQuery; }

    ListGrid *grid() const { return m_grid; }
    // The current row; nothing when the list is empty or no row is current.
    std::optional<QSqlRecord> currentRecord() const;
    // Its id; 0 when there is none.
    qint64 currentId() const;
    // The id of a row read: a command asks about a row, then acts on that
    // one, whatever the list read again while the question was up.
    static qint64 idOf(const QSqlRecord &row) { return row.value(QStringLiteral("id")).toLongLong(); }
    // Rows the statement gives (not only those read so far), from the totals statement.
    int shownCount() const;
    // The text of the total under this column.
    QString totalText(const QString &field) const;
    // Every shown row, in the order shown, read in one pass.
    bool forEachShownRow(const std::function<void(const QSqlRecord &)> &visit, Failure *failure = nullptr) const;
    QList<qint64> shownIds() const;

    // The checks of every command: the closed-list message / the no-row message.
    bool requireOpen();
    std::optional<QSqlRecord> requireCurrent(const QString &noRowMessage);

    QToolButton *button(const QString &objectName) const;
    QToolButton *firstButton() const;
    QMenu *popupMenu() const { return m_popup; }
    ListTotalsBar *totalsBar() const { return m_totalsBar; }
    QWidget *sideWidget() const { return m_side; }
    // For lists whose columns follow their conditions (a statistics' group column).
    void setColumnHidden(const QString &field, bool hidden);
    void setColumnTitle(const QString &field, const QString &title);

    // The printout of the shown rows as they are ordered, with the totals (ListPrintout).
    Report buildReport() const;
    Report buildReport(const ListPrint &print) const;
    // The shown columns and rows as the export writes them (ListSheet).
    ExcelExport::Sheet buildSheet() const;
    // The same written into the workbook file `path`, a row at a time
    // (`rowWritten` after each); false when it failed.
    bool writeWorkbook(const QString &path, const std::function<void()> &rowWritten = {}) const;

    // After this list's own command wrote rows: this list re-reads its first
    // page, and every other open list that shows these tables re-queries.
    void notifyWritten(const QStringList &tables);
    // The same after its own command deleted the current row: the row that
    // took its place becomes current.
    void notifyRemoved(const QStringList &tables);
    // After its own command added the row `id` to these tables: the row
    // shows after the rows read, current, and stays in view whatever the
    // filter; the list is not read again. The other lists are told.
    void showAdded(qint64 id, const QStringList &tables);
    // After its own command changed the row `id`: that row is read again where it stands.
    void showChanged(qint64 id, const QStringList &tables);
    // After this list's own command wrote `values` into every row it shows
    // (read whole first with readAllRows): the rows show them where they
    // stand, each total reads `total`, and the other open lists of these
    // tables re-query; this one does not, so rows its statement would no
    // longer find stay in view.
    bool readAllRows();
    void showWrittenInPlace(const QVariantMap &values, const QString &total, const QStringList &tables);

    QSize sizeHint() const override { return m_spec.size; }

public slots:
    void openQuery();
    void print();
    void exportShown();
    void closeWindow();
    void tablesChanged(const QStringList &tables, const QWidget *source = nullptr);

signals:
    // A condition dialog's values were run (the rows are shown).
    void queried(const QueryValues &values);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void buildConditionsOnWindow(QHBoxLayout *into, QWidget *panel);
    bool runConditions(const QueryValues &values);
    QToolButton *makeButton(const ListAction &action);
    void trigger(const ListAction &action);
    void showFailure(const Failure &failure);
    // After showAdded/showChanged read the row (`shown`) or could not: the
    // totals follow, or the list reads again, or the failure is shown; the
    // other lists are told.
    void rowWritten(bool shown, const Failure &failure, const QStringList &tables);
    bool shows(const QStringList &tables) const;
    bool readAgain(ListGrid::IfGone ifGone);
    void cameToFront();

    ListSpec m_spec;
    AppContext m_context;
    ListGrid *m_grid = nullptr;
    ListTotalsBar *m_totalsBar = nullptr;
    ListTotals *m_totals = nullptr;
    QLabel *m_countLabel = nullptr;
    QMenu *m_popup = nullptr;
    QWidget *m_side = nullptr;
    QHBoxLayout *m_body = nullptr;
    QueryValues m_lastQuery;
    std::optional<ConditionInputs> m_onWindow;
    // Tables it shows changed while it was behind.
    bool m_stale = false;
    // A re-read is due once the sender has returned to the event loop.
    bool m_rereadDue = false;
};
