/*
 * Runs each add or modify as one UseCase::run over the database, with the writer's Refusal as the
 * result's refusal type.
 */
#include "record_editing.h"

RecordWriter::Result RecordEditing::add(const QStringList &texts) const
{
    return UseCase::run<RecordWriter::Refusal>(m_db, [&](qint64 &id) { return m_writer.insert(texts, &id); });
}

RecordWriter::Result RecordEditing::modify(qint64 id, const QStringList &texts) const
{
    return UseCase::run<RecordWriter::Refusal>(m_db, [&](qint64 &written) {
        // A modify reports the record's own id as the written id.
        written = id;
        return m_writer.update(id, texts);
    });
}
