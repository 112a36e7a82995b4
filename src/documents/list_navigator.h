#pragma once

#include "common/lists/list_statement.h"
#include "document_navigator.h"

#include <QSqlDatabase>

// The documents a list shows, in the order it shows them, for the viewer the
// list opens: each step reads the one number it needs, so a list of many
// thousand documents opens its viewer at once. The count is taken when the
// viewer is opened.
class ListNavigator : public DocumentNavigator {
public:
    ListNavigator(const QSqlDatabase &db, const ListStatement &statement, const QString &orderBy);

    int count() const override { return m_count; }
    // The number at that place; empty when it cannot be read.
    QString numberAt(int index) const override;

private:
    QSqlDatabase m_db;
    ListStatement m_statement;
    QString m_orderBy;
    int m_count = 0;
};
