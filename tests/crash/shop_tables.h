#pragma once

#include "common/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The tables the crash test compares and every column of each but the row
// id, in the order both the database reader and the model give a row's cells.
// Products are compared by id, document headers by number, every other row
// as a whole among the rows of its table.
namespace ShopTables {

struct Column {
    QString name;
    bool figure = false;   // a number, compared at four decimals; NULL stays apart from 0
};

struct Table {
    enum class Key { Id, Number, None };
    QString name;
    QList<Column> columns;
    Key key = Key::None;
};

const QList<Table> &all();
const Table &table(const QString &name);

// A stored value as the comparison shows it.
QString cell(const QVariant &value, bool figure);
QString figure(Money value);
QString figure(const std::optional<Money> &value);

} // namespace ShopTables
