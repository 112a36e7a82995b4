#include "picker_grid.h"

#include "common/money.h"
#include "common/title_sort.h"

#include <QColor>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>

namespace {

// Read-only rows with the picker's colours and alignment; numbers read from
// REAL columns show as the shortest decimal text.
class PickerModel : public QSqlQueryModel {
public:
    PickerModel(const QList<PickerColumn> &columns, QObject *parent)
        : QSqlQueryModel(parent), m_columns(columns) {}

    QColor firstColumnColor, cellColor;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole) {
            const QColor &c = index.column() == 0 ? firstColumnColor : cellColor;
            return c.isValid() ? QVariant(c) : QVariant();
        }
        if (role == Qt::TextAlignmentRole) {
            if (index.column() < m_columns.size() && m_columns.at(index.column()).centred)
                return int(Qt::AlignCenter);
            if (QSqlQueryModel::data(index, Qt::EditRole).typeId() == QMetaType::Double)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        const QVariant value = QSqlQueryModel::data(index, role == Qt::DisplayRole ? Qt::EditRole : role);
        if (role == Qt::DisplayRole && value.typeId() == QMetaType::Double)
            return Money::fromVariant(value).toShortString();
        return value;
    }

private:
    QList<PickerColumn> m_columns;
};

} // namespace

PickerGrid::PickerGrid(const QString &table, const QList<PickerColumn> &columns, QWidget *parent)
    : QTableView(parent), m_table(table), m_columns(columns)
{
    m_model = new PickerModel(columns, this);
    m_sort = new TitleSort(this, m_model);
    m_sort->setSortRole(Qt::EditRole);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
}

void PickerGrid::setColors(const QColor &first, const QColor &cells, const QColor &empty)
{
    auto *model = static_cast<PickerModel *>(m_model);
    model->firstColumnColor = first;
    model->cellColor = cells;
    QPalette p = palette();
    p.setColor(QPalette::Base, empty);
    setPalette(p);
    viewport()->update();
}

bool PickerGrid::load(const QSqlDatabase &db, const QString &where, const QVariantList &values,
                      const QString &orderBy)
{
    m_db = db;
    m_where = where;
    m_values = values;
    m_orderBy = orderBy;
    QStringList fields;
    for (const PickerColumn &c : m_columns)
        fields << c.field;
    fields << QStringLiteral("id");
    QString sql = QStringLiteral("select %1 from %2").arg(fields.join(QLatin1String(", ")), m_table);
    if (!where.isEmpty())
        sql += QLatin1Char(' ') + where;
    sql += QStringLiteral(" order by ") + orderBy;

    QSqlQuery query(db);
    bool ok = query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    ok = ok && query.exec();
    if (!ok)
        qWarning("picker statement failed: %s", qPrintable(query.lastError().text()));
    m_model->setQuery(std::move(query));
    while (m_model->canFetchMore())
        m_model->fetchMore();
    m_sort->dropSort();
    const bool firstLoad = m_model->headerData(0, Qt::Horizontal).toString() != m_columns.value(0).title;
    for (int i = 0; i < m_columns.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, m_columns.at(i).title);
    if (firstLoad) {
        for (int i = 0; i < m_columns.size(); ++i)
            setColumnWidth(i, m_columns.at(i).width);
    }
    setColumnHidden(m_columns.size(), true);
    if (rowCount() > 0)
        setCurrentIndex(model()->index(0, 0));
    return ok;
}

bool PickerGrid::reload()
{
    return load(m_db, m_where, m_values, m_orderBy);
}

int PickerGrid::rowCount() const
{
    return model()->rowCount();
}

std::optional<qint64> PickerGrid::currentId() const
{
    if (rowCount() == 0)
        return std::nullopt;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    return model()->index(row, m_columns.size()).data(Qt::EditRole).toLongLong();
}

bool PickerGrid::selectId(qint64 id)
{
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex index = model()->index(row, m_columns.size());
        if (index.data(Qt::EditRole).toLongLong() == id) {
            setCurrentIndex(model()->index(row, 0));
            scrollTo(currentIndex());
            return true;
        }
    }
    return false;
}

int PickerGrid::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).field == field)
            return i;
    }
    return -1;
}

void PickerGrid::selectNewest()
{
    qint64 newest = -1;
    for (int row = 0; row < rowCount(); ++row)
        newest = qMax(newest, model()->index(row, m_columns.size()).data(Qt::EditRole).toLongLong());
    if (newest >= 0)
        selectId(newest);
}
