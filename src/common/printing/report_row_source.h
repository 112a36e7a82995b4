#pragma once

#include "common/failure.h"

#include <QList>
#include <QVariantMap>

// A report's rows in print order, produced a piece at a time: a printout of
// ten years of ledger starts showing its first page while the rest is read.
// A produced row can be read again by its position, as a page needs it.
class ReportRowSource {
public:
    virtual ~ReportRowSource() = default;

    // How many rows the source expects to give in all; -1 when it cannot
    // tell before the end.
    virtual qint64 expected() const = 0;
    // Reads on, at most `max` rows more. `done` says every row is produced;
    // false on a failure, which `failure` names.
    virtual bool produce(int max, bool *done, Failure *failure) = 0;
    virtual qint64 produced() const = 0;
    // Produced rows from `first` (0-based) on, at most `count` of them, as
    // field -> printed text; fewer when they could not be read.
    virtual QList<QVariantMap> rows(qint64 first, int count) const = 0;
};

// The rows of a small report, held in memory: all produced at once.
class MemoryRowSource : public ReportRowSource {
public:
    explicit MemoryRowSource(const QList<QVariantMap> &rows) : m_rows(rows) {}

    qint64 expected() const override { return m_rows.size(); }
    bool produce(int, bool *done, Failure *) override
    {
        *done = true;
        return true;
    }
    qint64 produced() const override { return m_rows.size(); }
    QList<QVariantMap> rows(qint64 first, int count) const override { return m_rows.mid(first, count); }

private:
    QList<QVariantMap> m_rows;
};
