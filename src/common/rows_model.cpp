/*
 * Serves a list's rows to views page by page from a ListStatement. load reads the first page,
 * fetchMore reads later ones, and appendRow and refreshRow patch single rows by id. Grouped
 * statements are stored in a SQLite temp table before the first page. Ungrouped statements keyed
 * by id that have a filter or an order are stored there when a second page is first read. Later
 * pages are then rowid ranges of that table, not re-run OFFSETs. m_kept names the table, and
 * m_keptWhole says whether it holds whole rows or only ids. Withheld fields are removed from the
 * statement and from every record read.
 */
#include "rows_model.h"

#include "chinese_order.h"
#include "database.h"
#include "money.h"
#include "work_progress.h"

#include <QFont>
#include <QRegularExpression>
#include <QSqlQuery>
#include <utility>

RowsModel::RowsModel(const QList<ListColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

RowsModel::~RowsModel()
{
    // The temp table is dropped with the model.
    dropKept();
}

bool RowsModel::keepsOrder() const
{
    // Rows in an index's order with no condition are read by OFFSET at once;
    // a condition or another order would be sorted again for every page.
    return !m_statement.isGrouped() && m_statement.key == QLatin1String("id")
        && (!m_statement.filter.isEmpty() || !orderBy().isEmpty());
}

void RowsModel::keep(const QString &select, const QVariantList &values)
{
    // The counter is shared by all models, so every kept table on a connection gets its own name.
    static int made = 0;
    const QString name = QStringLiteral("jxc_kept_%1").arg(++made);
    // SQLite writes the rows of CREATE TABLE ... AS SELECT ... ORDER BY in
    // that order, each rowid one more than the row before: a row's rowid is
    // its position, and a page is a range of the table's own key.
    Database::exec(m_db, QStringLiteral("CREATE TEMP TABLE %1 AS ").arg(name) + select, values);
    m_kept = name;
    // With no rows, max(rowid) is NULL, so the count reads 0.
    m_keptCount = Database::scalar(m_db, QStringLiteral("SELECT max(rowid) FROM temp.%1").arg(name)).toLongLong();
    m_keptRead = 0;
}

void RowsModel::keepGrouped()
{
    // Grouping years of ledger takes seconds: the clerk sees it works.
    const BusyCursor busy;
    m_keptWhole = true;
    QVariantList values;
    keep(m_statement.ordered(orderBy(), &values), values);
}

void RowsModel::keepOrder()
{
    m_keptWhole = false;
    QVariantList values;
    keep(m_statement.orderedKeys(orderBy(), &values), values);
}

QString RowsModel::keptPage(qint64 after, int count, QVariantList *values) const
{
    if (m_keptWhole) {
        *values << after << after + count;
        // With after 100 and count 50, the page is rowids 101 to 150.
        return QStringLiteral("SELECT * FROM temp.%1 WHERE rowid > ? AND rowid <= ? ORDER BY rowid").arg(m_kept);
    }
    // Each kept id finds its row by the table's key; a row deleted meanwhile
    // is left out, a row changed meanwhile shows as it is now. The kept order
    // leads the join, so the rows come in it.
    QString sql = QStringLiteral("SELECT jxc_row.* FROM temp.%1 AS jxc_order CROSS JOIN (").arg(m_kept)
        + m_statement.body(values)
        + QStringLiteral(") AS jxc_row ON jxc_row.id = jxc_order.id"
                         " WHERE jxc_order.rowid > ? AND jxc_order.rowid <= ? ORDER BY jxc_order.rowid");
    *values << after << after + count;
    return sql;
}

void RowsModel::dropKept()
{
    if (m_kept.isEmpty())
        return;
    // The name is cleared before the drop, so the model counts as not keeping even when the drop
    // fails.
    const QString name = std::exchange(m_kept, QString());
    if (!m_db.isOpen())
        return;
    try {
        Database::exec(m_db, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(name));
    } catch (const DbError &) {
        // It goes with the connection at the latest; nothing the user must know.
    }
}

QString RowsModel::wholeStatement(QVariantList *values) const
{
    // Only a whole kept result can stand for the statement; a kept id order still needs the
    // statement.
    if (!m_kept.isEmpty() && m_keptWhole)
        return QStringLiteral("SELECT * FROM temp.%1 ORDER BY rowid").arg(m_kept);
    return m_statement.ordered(orderBy(), values);
}

bool RowsModel::readRows(int offset, int count, QList<QSqlRecord> *rows, bool *more, Failure *failure,
                         std::optional<QList<QVariant>> *carried)
{
    try {
        QVariantList values;
        QString sql;
        if (offset == 0 && m_statement.isGrouped()) {
            // The one grouping: the first page, its totals and every later page read its result.
            dropKept();
            keepGrouped();
        } else if (offset > 0 && m_kept.isEmpty() && keepsOrder()) {
            keepOrder();
            m_keptRead = offset;
        }
        if (!m_kept.isEmpty()) {
            sql = keptPage(offset == 0 ? 0 : m_keptRead, count, &values);
        } else {
            // One row more than asked is read only to learn whether more follow; it is removed
            // below.
            sql = m_statement.page(orderBy(), count + 1, offset, &values);
        }
        // Totals are read once, on the first page of a whole kept result, and only when the caller
        // asks for them.
        if (carried && offset == 0 && m_keptWhole && !m_kept.isEmpty() && !m_totalAggregates.isEmpty()) {
            // The totals over the kept result: no row counts 0, sums over nothing are NULL (shown as 0).
            QStringList columns{QStringLiteral("count(*)")};
            columns << m_totalAggregates;
            QSqlQuery totals = Database::exec(
                m_db, QStringLiteral("SELECT %1 FROM temp.%2").arg(columns.join(QStringLiteral(", ")), m_kept));
            if (totals.next()) {
                QList<QVariant> carriedValues;
                for (int i = 0; i < columns.size(); ++i)
                    carriedValues << totals.value(i);
                *carried = carriedValues;
            }
        }
        // Read whole and finished here: the statement ends before the rows are shown.
        QSqlQuery q = Database::exec(m_db, sql, values);
        while (q.next())
            *rows << withoutWithheld(q.record());
    } catch (const DbError &e) {
        // On failure nothing is counted, and the caller keeps its rows and state.
        if (failure)
            *failure = Failure::fromDbError(e);
        return false;
    }
    ++m_pagesRead;
    if (!m_kept.isEmpty()) {
        // m_keptRead grows by the page size, not by the rows read. With 250 kept rows and pages of
        // 100, it reaches 300 after the third page, and more turns false.
        m_keptRead = (offset == 0 ? 0 : m_keptRead) + count;
        *more = m_keptRead < m_keptCount;
    } else {
        *more = rows->size() > count;
        if (*more)
            rows->removeLast();
    }
    return true;
}

bool RowsModel::readFirst(int count, Failure *failure)
{
    dropKept();
    QList<QSqlRecord> rows;
    bool more = false;
    std::optional<QList<QVariant>> carried;
    // An invalid connection fails without a failure message, and the model then opens empty.
    const bool ok = m_db.isValid() && readRows(0, count, &rows, &more, failure, &carried);
    m_carried = ok ? carried : std::nullopt;
    beginResetModel();
    m_rows = ok ? rows : QList<QSqlRecord>();
    // m_read counts rows read by the statement and is the offset fetchMore goes on from.
    m_read = int(m_rows.size());
    m_appended.clear();
    m_more = ok && more;
    m_open = ok;
    endResetModel();
    return ok;
}

QSqlRecord RowsModel::withoutWithheld(QSqlRecord record) const
{
    for (const QString &field : std::as_const(m_withheld))
        if (const int at = record.indexOf(field); at >= 0)
            record.remove(at);
    return record;
}

ListStatement RowsModel::withoutWithheld(const ListStatement &statement) const
{
    static const QRegularExpression tableName(QStringLiteral("^\\w+$"));
    // Only SELECT * from a plain table name can be narrowed. Any other select, or an empty
    // withheld list, keeps the statement as it is.
    if (m_withheld.isEmpty() || statement.select != QLatin1String("*") || !tableName.match(statement.from).hasMatch())
        return statement;
    QStringList columns;
    QSqlQuery q = Database::exec(m_db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {statement.from});
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Withheld names match without regard to case, as SQLite column names do.
        if (!m_withheld.contains(name, Qt::CaseInsensitive))
            columns << name;
    }
    // When the catalogue gives no columns, for example for a view or an unknown name, the
    // statement stays as it is.
    if (columns.isEmpty())
        return statement;
    ListStatement s = statement;
    // Names the catalogue gave, of the program's own table.
    s.select = columns.join(QStringLiteral(", "));
    return s;
}

std::optional<QSqlRecord> RowsModel::readRow(qint64 id, Failure *failure)
{
    // Grouped rows have no single row to read again by id.
    if (!m_open || m_statement.isGrouped())
        return std::nullopt;
    try {
        QVariantList values;
        QSqlQuery q = Database::exec(m_db, m_statement.row(id, &values), values);
        if (q.next())
            return withoutWithheld(q.record());
    } catch (const DbError &e) {
        if (failure)
            *failure = Failure::fromDbError(e);
    }
    // A missing row gives nullopt without filling failure.
    return std::nullopt;
}

bool RowsModel::appendRow(qint64 id, Failure *failure)
{
    const std::optional<QSqlRecord> row = readRow(id, failure);
    if (!row)
        return false;
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows << *row;
    // The id is remembered so that fetchMore skips the same row when a later page reaches it.
    m_appended << id;
    endInsertRows();
    return true;
}

bool RowsModel::refreshRow(qint64 id, Failure *failure)
{
    const int at = rowOfId(id);
    // A row not among those shown is not refreshed.
    if (at < 0)
        return false;
    const std::optional<QSqlRecord> row = readRow(id, failure);
    if (!row)
        return false;
    m_rows[at] = *row;
    emit dataChanged(index(at, 0), index(at, columnCount() - 1));
    return true;
}

bool RowsModel::load(const QSqlDatabase &db, const ListStatement &statement, Failure *failure)
{
    m_db = db;
    try {
        m_statement = withoutWithheld(statement);
    } catch (const DbError &e) {
        if (failure)
            *failure = Failure::fromDbError(e);
        // When the lookup of columns fails, the model closes, and the statement is kept without
        // narrowing.
        m_statement = statement;
        close();
        return false;
    }
    m_pagesRead = 0;
    return readFirst(m_pageSize, failure);
}

bool RowsModel::reload(Failure *failure)
{
    // At least as many rows as are shown are read again, so the rows reached so far stay in view
    // after a re-sort.
    return readFirst(qMax(m_pageSize, int(m_rows.size())), failure);
}

bool RowsModel::readFirstPageAgain(Failure *failure)
{
    return readFirst(m_pageSize, failure);
}

void RowsModel::close()
{
    dropKept();
    beginResetModel();
    m_rows.clear();
    m_read = 0;
    m_appended.clear();
    m_carried.reset();
    m_open = false;
    m_more = false;
    endResetModel();
}

QString RowsModel::orderBy() const
{
    if (m_sortColumn < 0 || m_sortColumn >= m_columns.size())
        return {};
    const ListColumn &c = m_columns.at(m_sortColumn);
    QString expression = c.sortExpression;
    if (expression.isEmpty())
        expression = c.isNumber() ? c.field : ChineseOrder::sortKey(c.field);
    return expression + (m_sortOrder == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

bool RowsModel::toggleSort(int column, Failure *failure)
{
    if (!m_open || column < 0 || column >= m_columns.size())
        return false;
    // Clicking a column that is sorted ascending turns it descending; any other click sorts
    // ascending. Three clicks on one column give ascending, descending, ascending.
    m_sortOrder = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                             : Qt::AscendingOrder;
    m_sortColumn = column;
    const int old = m_bold;
    m_bold = column;
    // The old bold header is repainted too, so that it loses its bold.
    if (old >= 0 && old != column)
        emit headerDataChanged(Qt::Horizontal, old, old);
    emit headerDataChanged(Qt::Horizontal, column, column);
    return reload(failure);
}

void RowsModel::dropSort()
{
    // Nothing is read again here; the next load or reload uses no order.
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
}

int RowsModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field == field)
            return i;
    return -1;
}

void RowsModel::setColumnTitle(int column, const QString &title)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

qint64 RowsModel::idAt(int row) const
{
    // Gives 0 for a row out of range or a row without an id.
    return m_rows.value(row).value(QStringLiteral("id")).toLongLong();
}

int RowsModel::rowOfId(qint64 id, bool readOn)
{
    for (int i = 0;; ++i) {
        if (i == m_rows.size()) {
            // Without readOn, only the rows already read are searched. With it, pages are fetched
            // until the id is found or a fetch adds no rows.
            if (!readOn || !canFetchMore())
                return -1;
            fetchMore();
            if (i == m_rows.size())
                return -1;
        }
        if (idAt(i) == id)
            return i;
    }
}

QString RowsModel::cellText(const ListColumn &column, const QVariant &value)
{
    // A NULL shows as empty in every format, not as 0.
    if (value.isNull())
        return {};
    switch (column.format) {
    case ListColumn::Format::Number: return Money::fromVariant(value).toShortString();
    case ListColumn::Format::Fixed2: return Money::fromVariant(value).toString2();
    case ListColumn::Format::Text: break;
    }
    return value.toString();
}

QString RowsModel::textAt(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const ListColumn &c = m_columns.at(column);
    return cellText(c, m_rows.value(row).value(c.field));
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    // A closed list still shows its titles (and the totals under them).
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const ListColumn &column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return textAt(index.row(), index.column());
    case Qt::EditRole:
        return m_rows.at(index.row()).value(column.field);
    case Qt::TextAlignmentRole:
        return int(column.alignment);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        const RowColours row = m_colours ? m_colours(m_rows.at(index.row())) : RowColours();
        if (role == Qt::ForegroundRole)
            return row.text.isValid() ? QVariant(row.text) : QVariant(QColor(Qt::black));
        if (row.background.isValid())
            return row.background;
        return column.background.isValid() ? column.background : QColor(Qt::white);
    }
    default:
        return {};
    }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row indicator carries no number.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (section < 0 || section >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole: return m_columns.at(section).title;
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::FontRole: {
        if (section != m_bold)
            return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    default: return {};
    }
}

bool RowsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_open && m_more;
}

bool RowsModel::readAll()
{
    while (canFetchMore()) {
        const int before = int(m_rows.size());
        fetchMore();
        // A fetch that adds no rows ends the loop. The answer is then true only when no more rows
        // remain, which also follows a read failure because fetchMore clears m_more.
        if (m_rows.size() == before)
            return !m_more;
    }
    return true;
}

void RowsModel::setReadValues(const QVariantMap &values)
{
    if (m_rows.isEmpty())
        return;
    for (QSqlRecord &r : m_rows)
        for (auto it = values.begin(); it != values.end(); ++it)
            r.setValue(it.key(), it.value());
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
}

void RowsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QList<QSqlRecord> rows;
    bool more = false;
    Failure failure;
    if (!readRows(m_read, m_pageSize, &rows, &more, &failure)) {
        m_more = false;
        emit readFailed(failure);
        return;
    }
    m_more = more;
    // m_read also counts rows dropped below, so the next offset stays in step with the statement.
    m_read += int(rows.size());
    // An appended row stays where it was shown.
    if (!m_appended.isEmpty())
        rows.removeIf([this](const QSqlRecord &r) {
            return m_appended.contains(r.value(QStringLiteral("id")).toLongLong());
        });
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows << rows;
    endInsertRows();
}
