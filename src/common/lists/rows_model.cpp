/*
 * A table model that reads a list statement page by page through m_pages and keeps the records in
 * m_rows; m_shown holds their ids when the list is keyed by id. load sets the statement and reads
 * the first page. fetchMore, readAll and rowOfId read later pages, and when m_pages reports writes
 * from elsewhere the rows are read again from the start so that none are skipped. Single rows can
 * be added or refreshed by id. A figure StoredFigure cannot read shows as OutOfRangeText, and the
 * first such column in a read is reported once through unshowableFigure.
 */
#include "rows_model.h"

#include "common/database/chinese_order.h"
#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "common/money.h"

#include <QFont>
#include <QRegularExpression>
#include <QSqlQuery>
#include <utility>

RowsModel::RowsModel(const QList<ListColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

RowsModel::~RowsModel() = default;

bool RowsModel::readFirst(int count, Failure *failure)
{
    QList<QSqlRecord> rows;
    bool more = false;
    std::optional<QList<QVariant>> carried;
    // Replaces every row in one model reset. On failure the model is left empty and closed, with
    // m_more false, and m_pagesRead counts only pages that were read.
    const bool ok = database().isValid() && m_pages.first(orderBy(), count, &rows, &more, &carried, failure);
    if (ok)
        ++m_pagesRead;
    m_carried = ok ? carried : std::nullopt;
    // Clearing the flag lets this read report an unshowable figure again.
    m_toldUnshowable = false;
    beginResetModel();
    m_rows.clear();
    m_shown.clear();
    m_more = ok && more;
    m_open = ok;
    if (ok)
        append(rows);
    endResetModel();
    tellUnshowable();
    return ok;
}

void RowsModel::append(const QList<QSqlRecord> &rows)
{
    const bool byId = keyedById();
    for (const QSqlRecord &r : rows) {
        if (byId)
            m_shown.insert(r.value(QStringLiteral("id")).toLongLong());
        m_rows << withoutWithheld(r);
        checkFigures(m_rows.last());
    }
}

void RowsModel::checkFigures(const QSqlRecord &row)
{
    // Only the first unshowable column is kept until tellUnshowable sends it. After a report, no
    // checks run until readFirst clears the flag. Null values and Text columns are never checked.
    if (m_toldUnshowable || !m_unshowable.isEmpty())
        return;
    for (const ListColumn &c : std::as_const(m_columns)) {
        if (c.format == ListColumn::Format::Text)
            continue;
        const QVariant value = row.value(c.field);
        if (!value.isNull() && !StoredFigure::tryRead(value)) {
            m_unshowable = c.title;
            return;
        }
    }
}

void RowsModel::tellUnshowable()
{
    if (m_unshowable.isEmpty())
        return;
    m_toldUnshowable = true;
    // The title is cleared as it is taken, so each pending title is emitted once.
    const QString title = std::exchange(m_unshowable, QString());
    emit unshowableFigure(Failure::refusal(
        QStringLiteral("“%1”列有超出范围的数值，无法显示！请检查并改正该数据。").arg(title)));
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
    // Only a plain SELECT * from one bare table name is narrowed. Any other statement, or a table
    // whose catalogue gives no columns, is kept as it is. For example, with cost withheld, SELECT
    // * over columns id, name, cost becomes SELECT id, name.
    if (m_withheld.isEmpty() || statement.select != QLatin1String("*") || !tableName.match(statement.from).hasMatch())
        return statement;
    QStringList columns;
    QSqlQuery q = Database::exec(database(), QStringLiteral("SELECT name FROM pragma_table_info(?)"), {statement.from});
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!m_withheld.contains(name, Qt::CaseInsensitive))
            columns << name;
    }
    if (columns.isEmpty())
        return statement;
    ListStatement s = statement;
    // Names the catalogue gave, of the program's own table.
    s.select = columns.join(QStringLiteral(", "));
    return s;
}

std::optional<QSqlRecord> RowsModel::readRow(qint64 id, Failure *failure)
{
    // A closed model or a grouped statement reads no single row.
    if (!m_open || statement().isGrouped())
        return std::nullopt;
    try {
        QVariantList values;
        // statement().row builds the one-row statement for the id and fills the values to bind.
        // When no row is found, nothing is returned and failure is left untouched.
        QSqlQuery q = Database::exec(database(), statement().row(id, &values), values);
        if (q.next())
            return withoutWithheld(q.record());
    } catch (const DbError &e) {
        if (failure)
            *failure = Failure::fromReading(e, QStringLiteral("数据"));
    }
    return std::nullopt;
}

bool RowsModel::appendRow(qint64 id, Failure *failure)
{
    // An id already shown is refreshed in place rather than added twice.
    if (m_shown.contains(id))
        return refreshRow(id, failure);
    const std::optional<QSqlRecord> row = readRow(id, failure);
    if (!row)
        return false;
    // The new row always goes at the end, whatever the sort order.
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows << *row;
    m_shown.insert(id);
    checkFigures(*row);
    endInsertRows();
    tellUnshowable();
    return true;
}

bool RowsModel::refreshRow(qint64 id, Failure *failure)
{
    // When the id is not among the rows, false is returned without reading.
    const int at = rowOfId(id);
    if (at < 0)
        return false;
    const std::optional<QSqlRecord> row = readRow(id, failure);
    if (!row)
        return false;
    m_rows[at] = *row;
    checkFigures(*row);
    emit dataChanged(index(at, 0), index(at, columnCount() - 1));
    tellUnshowable();
    return true;
}

bool RowsModel::load(const QSqlDatabase &db, const ListStatement &statement, Failure *failure)
{
    m_pages.setDatabase(db);
    m_pagesRead = 0;
    try {
        // If narrowing throws, the unnarrowed statement is still set before the model closes.
        m_pages.setStatement(withoutWithheld(statement));
    } catch (const DbError &e) {
        if (failure)
            *failure = Failure::fromReading(e, QStringLiteral("数据"));
        m_pages.setStatement(statement);
        close();
        return false;
    }
    return readFirst(m_pageSize, failure);
}

bool RowsModel::reload(Failure *failure)
{
    // At least as many rows are read as are shown, so the view keeps its length. For example, with
    // a page size of 100 and 250 rows shown, 250 rows are read.
    return readFirst(qMax(m_pageSize, int(m_rows.size())), failure);
}

bool RowsModel::readFirstPageAgain(Failure *failure)
{
    return readFirst(m_pageSize, failure);
}

void RowsModel::close()
{
    // Only the rows are dropped. The columns stay, so the titles still show.
    m_pages.reset();
    beginResetModel();
    m_rows.clear();
    m_shown.clear();
    m_carried.reset();
    m_open = false;
    m_more = false;
    endResetModel();
}

QString RowsModel::orderBy() const
{
    // An out-of-range sort column gives no ORDER BY. Without a sortExpression, number columns sort
    // by the field and others by ChineseOrder::sortKey of it; an ascending sort on name gives
    // sortKey(name) followed by " ASC".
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
    // A second click on an ascending column turns it descending, and any other click sorts
    // ascending. Clicking column 2 three times gives ASC, DESC, ASC.
    m_sortOrder = m_sortColumn == column && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                             : Qt::AscendingOrder;
    m_sortColumn = column;
    // The bold title moves to the clicked column, and both the old and new headers are repainted.
    const int old = m_bold;
    m_bold = column;
    if (old >= 0 && old != column)
        emit headerDataChanged(Qt::Horizontal, old, old);
    emit headerDataChanged(Qt::Horizontal, column, column);
    return reload(failure);
}

void RowsModel::dropSort()
{
    // This takes effect at the next read; the bold title is left unchanged.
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
    // An out-of-range row gives an empty record and therefore id 0.
    return m_rows.value(row).value(QStringLiteral("id")).toLongLong();
}

namespace {

// The values of `fields` in `record`; nothing when one is missing.
std::optional<QVariantList> keyOf(const QSqlRecord &record, const QStringList &fields)
{
    QVariantList key;
    for (const QString &field : fields) {
        const int at = record.indexOf(field);
        if (at < 0)
            return std::nullopt;
        key << record.value(at);
    }
    return key;
}

} // namespace

QStringList RowsModel::keyFields() const
{
    // The key is a comma-separated field list, so "code, batch" gives code and batch.
    QStringList fields = statement().key.split(QLatin1Char(','));
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

std::optional<QVariantList> RowsModel::keyAt(int row) const
{
    return keyOf(m_rows.value(row), keyFields());
}

int RowsModel::rowOfKey(const QVariantList &key) const
{
    // The key's fields once, not once a row: a list may hold many rows read.
    const QStringList fields = keyFields();
    for (int i = 0; i < m_rows.size(); ++i)
        if (keyOf(m_rows.at(i), fields) == key)
            return i;
    return -1;
}

int RowsModel::rowOfId(qint64 id, bool readOn)
{
    // Scans the rows read and, with readOn, fetches further pages when it runs out. If a fetch
    // read again from the start, the scan restarts at 0.
    for (int i = 0;; ++i) {
        if (i == m_rows.size()) {
            if (!readOn || !canFetchMore())
                return -1;
            const int readsFromStart = m_readsFromStart;
            fetchMore();
            // Read again from the start: the rows looked at may have moved.
            if (m_readsFromStart != readsFromStart)
                i = 0;
            // A fetch that added no row ends the search.
            if (i == m_rows.size())
                return -1;
        }
        if (idAt(i) == id)
            return i;
    }
}

QString RowsModel::cellText(const ListColumn &column, const QVariant &value)
{
    // Text columns and nulls show as stored. Number columns use the short form, and other figure
    // columns use toString2.
    if (value.isNull() || column.format == ListColumn::Format::Text)
        return value.toString();
    const std::optional<Money> figure = StoredFigure::tryRead(value);
    if (!figure)
        return OutOfRangeText;
    return column.format == ListColumn::Format::Number ? figure->toShortString() : figure->toString2();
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
        // The colour rule runs again for each role asked; nothing is cached.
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
        // Only the column last sorted by toggleSort is bold.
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
    // Fetches until no pages remain. It stops early when a fetch neither added rows nor read from
    // the start, and then returns whether the end was reached.
    while (canFetchMore()) {
        const int before = int(m_rows.size());
        const int readsFromStart = m_readsFromStart;
        fetchMore();
        // Read again from the start, as many rows may stand as before.
        if (m_rows.size() == before && m_readsFromStart == readsFromStart)
            return !m_more;
    }
    return true;
}

void RowsModel::setReadValues(const QVariantMap &values)
{
    // An empty list returns early, since the dataChanged range would end at row -1. Otherwise the
    // fields are set on every row read, in memory only.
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
    // Another program wrote since the first page: a row it moved before the
    // rows read would never show, and the count would not be the rows'.
    if (m_pages.writtenElsewhere())
        readAgainFromStart(true);
    else
        readNextPage();
    // It wrote while the page was read: the same, and no later fetch may
    // come to notice it (the page was the last).
    if (m_open && m_pages.writtenElsewhere())
        readAgainFromStart(false);
}

void RowsModel::readAgainFromStart(bool thenNextPage)
{
    // The two signals bracket the read. m_readsFromStart rises even on failure, so rowOfId and
    // readAll restart their scans, and readFailed comes after readFromStart.
    emit readingFromStart();
    Failure failure;
    const bool read = readFirst(qMax(m_pageSize, int(m_rows.size())), &failure);
    ++m_readsFromStart;
    if (read && thenNextPage)
        readNextPage();
    emit readFromStart();
    if (!read)
        emit readFailed(failure);
}

void RowsModel::readNextPage()
{
    // Rows shown already (added or moved by the list's own change) are left
    // out; a page of nothing but those reads on, so a fetch shows something
    // new unless the end is reached.
    while (canFetchMore()) {
        QList<QSqlRecord> rows;
        bool more = false;
        Failure failure;
        // A failed page ends fetching: m_more becomes false, readFailed is emitted and nothing is
        // inserted.
        if (!m_pages.next(m_pageSize, &rows, &more, &failure)) {
            m_more = false;
            emit readFailed(failure);
            return;
        }
        ++m_pagesRead;
        m_more = more;
        if (keyedById())
            rows.removeIf([this](const QSqlRecord &r) { return m_shown.contains(r.value(QStringLiteral("id")).toLongLong()); });
        if (rows.isEmpty())
            continue;
        // The page's remaining rows are inserted as one block after the last row.
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
        append(rows);
        endInsertRows();
        tellUnshowable();
        return;
    }
}
