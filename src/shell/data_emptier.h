#pragma once

#include "common/failure.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

// 数据清空: the five groups of tables the shop may empty at once. The shop
// record, the administrator and its rights always stay.
class DataEmptier {
public:
    struct Statement {
        QString sql;
        QVariantList values;
    };
    struct Group {
        QString box;        // the check box's object name, CB1..CB5
        QString caption;
        QList<Statement> statements;
        QStringList tables; // what open windows re-query afterwards
    };

    // The groups in the order they run.
    static const QList<Group> &groups();

    explicit DataEmptier(QSqlDatabase db) : m_db(std::move(db)) {}

    // Runs the chosen groups (indexes into groups()) in one transaction: all
    // of it or nothing. `tables` receives the tables that changed.
    bool empty(const QList<int> &chosen, QStringList *tables, Failure *failure = nullptr);

private:
    QSqlDatabase m_db;
};
