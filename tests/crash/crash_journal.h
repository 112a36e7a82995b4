#pragma once

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QString>

// The driver's journal: one JSON object a line. Before an operation runs, its
// intent (number "op", what it does and with what); after it returned, its
// result ("op" and "result": "done", "refused" or "failed"). A line is
// written whole with one write, so a kill leaves at most a last line cut short.
class CrashJournal {
public:
    struct Entry {
        QJsonObject intent;
        QString result;     // empty: the driver was killed before it could say
        QString why;
    };

    explicit CrashJournal(const QString &path) : m_file(path) {}
    bool open();
    bool append(const QJsonObject &line);

    // The operations in the order they were begun; a line cut short is left out.
    static QList<Entry> read(const QString &path);
    // The number the next operation takes.
    static qint64 nextOp(const QString &path);

private:
    QFile m_file;
};
