/*
 * Appends the driver's journal lines and reads them back after a kill. read pairs each result line
 * with the intent carrying the same op number, and nextOp continues after the last intent.
 */
#include "crash_journal.h"

#include <QJsonDocument>
#include <QMap>

bool CrashJournal::open()
{
    // Unbuffered, so each written line goes straight to the file instead of waiting in a process
    // buffer when the kill comes.
    return m_file.open(QIODevice::Append | QIODevice::Unbuffered);
}

bool CrashJournal::append(const QJsonObject &line)
{
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    // A short write counts as failure.
    return m_file.write(bytes) == bytes.size();
}

QList<CrashJournal::Entry> CrashJournal::read(const QString &path)
{
    QList<Entry> out;
    QMap<qint64, qsizetype> at;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        // A line cut short by the kill, or the empty piece after the last newline, is not a JSON
        // object and is skipped.
        if (!doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        const qint64 op = o.value(QLatin1String("op")).toInteger();
        if (o.contains(QLatin1String("result"))) {
            // A result with no earlier intent is dropped.
            if (at.contains(op)) {
                out[at[op]].result = o.value(QLatin1String("result")).toString();
                out[at[op]].why = o.value(QLatin1String("why")).toString();
            }
        } else {
            at[op] = out.size();
            out << Entry{o, QString(), QString()};
        }
    }
    return out;
}

qint64 CrashJournal::nextOp(const QString &path)
{
    const QList<Entry> entries = read(path);
    // For example, a last intent of op 41 gives 42; an empty or unreadable journal starts at 1.
    return entries.isEmpty() ? 1 : entries.last().intent.value(QLatin1String("op")).toInteger() + 1;
}
