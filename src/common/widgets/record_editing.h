#pragma once

#include "record_writer.h"

// The record dialog's 保存, adding or modifying: each save is one transaction
// over the record writer's rules.
class RecordEditing {
public:
    RecordEditing(QSqlDatabase db, RecordFormSetup setup) : m_db(db), m_writer(db, std::move(setup)) {}

    const RecordWriter &writer() const { return m_writer; }

    RecordWriter::Result add(const QStringList &texts) const;
    RecordWriter::Result modify(qint64 id, const QStringList &texts) const;

private:
    QSqlDatabase m_db;
    RecordWriter m_writer;
};
