/*
 * Checks a record form's texts and writes them to its table, one text per RecordField in field
 * order. Both add and update go through write, which runs check first and then the given statement
 * inside Database::commitIf. The id the statement answers decides whether its work is kept. Values
 * are bound as parameters: Decimal2 fields as Money's SQL value, every other field as trimmed
 * text.
 */
#include "record_writer.h"

#include "database.h"
#include "money.h"

#include <QSqlQuery>

// Required fields are checked across all fields before any number is checked. An empty required
// field therefore wins over a bad number in an earlier field.
std::optional<RecordWriter::Refusal> RecordWriter::check(const QStringList &texts) const
{
    for (int i = 0; i < m_setup.fields.size(); ++i) {
        const RecordField &f = m_setup.fields[i];
        const QString text = texts.value(i);
        if (!f.requiredMessage.isEmpty() && text.trimmed().isEmpty())
            return Refusal{i, f.requiredMessage, false};
    }
    for (int i = 0; i < m_setup.fields.size(); ++i) {
        const RecordField &f = m_setup.fields[i];
        // A lone "." or pasted text would be written as a number it is not.
        if (f.kind == RecordField::Kind::Decimal2 && !isNumberText(texts.value(i)))
            return Refusal{i, f.label + QStringLiteral("必须是数字！"), false};
    }
    return std::nullopt;
}

bool RecordWriter::isNumberText(const QString &text)
{
    const QString t = text.trimmed();
    Money m;
    // Money::tryParse decides first; ".", "-" and "-." are refused whatever it answers.
    return Money::tryParse(t, &m) && t != QLatin1String(".") && t != QLatin1String("-")
        && t != QLatin1String("-.");
}

QString RecordWriter::roundedDecimalText(const QString &text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    Money m;
    // For "1.234" there are three digits after the point, so it is parsed and rewritten. "1.23",
    // "12" and text Money cannot parse come back unchanged.
    if (point < 0 || text.size() - point - 1 <= 2 || !Money::tryParse(text, &m))
        return text;
    return m.toString2();
}

// Gives -1 when there is no unique column, or when that column belongs to none of the fields; add
// then makes no duplicate test.
int RecordWriter::uniqueField() const
{
    if (m_setup.uniqueColumn.isEmpty())
        return -1;
    for (int i = 0; i < m_setup.fields.size(); ++i)
        if (m_setup.fields[i].column == m_setup.uniqueColumn)
            return i;
    return -1;
}

QVariant RecordWriter::valueFor(int field, const QString &text) const
{
    if (m_setup.fields[field].kind == RecordField::Kind::Decimal2)
        return Money::parse(text).toSqlValue();
    return text.trimmed();
}

RecordWriter::Result RecordWriter::write(const QStringList &texts,
                                         const std::function<qint64()> &statement) const
{
    Result r;
    // A refusal from check returns before any database work, with saved still false.
    if ((r.refusal = check(texts)))
        return r;
    qint64 id = 0;
    Failure failure;
    // A statement that answers 0 refused the record: nothing stays written.
    r.saved = Database::commitIf(m_db, [&] { id = statement(); return id != 0; }, &failure);
    r.error = failure.message;
    if (r.saved)
        r.id = id;
    return r;
}

RecordWriter::Result RecordWriter::add(const QStringList &texts) const
{
    bool duplicate = false;
    // The duplicate test runs inside the same transaction as the insert.
    Result r = write(texts, [&]() -> qint64 {
        const int unique = uniqueField();
        if (unique >= 0
            && Database::exists(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                          .arg(m_setup.table, m_setup.uniqueColumn),
                                {texts.value(unique).trimmed()})) {
            duplicate = true;
            // Answering 0 makes commitIf keep nothing; the flag tells this refusal apart from a
            // failed insert.
            return 0;
        }
        QStringList columns, marks;
        QVariantList values;
        for (int i = 0; i < m_setup.fields.size(); ++i) {
            columns << m_setup.fields[i].column;
            marks << QStringLiteral("?");
            values << valueFor(i, texts.value(i));
        }
        QSqlQuery q = Database::exec(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(m_setup.table, columns.join(QLatin1Char(',')),
                                                    marks.join(QLatin1Char(','))),
                                     values);
        return q.lastInsertId().toLongLong();
    });
    if (duplicate) {
        // A duplicate comes back as a warning refusal on the unique field with no database error,
        // so the caller shows the setup's message.
        r.error.clear();
        r.refusal = Refusal{uniqueField(), m_setup.duplicateMessage, true};
    }
    return r;
}

RecordWriter::Result RecordWriter::update(qint64 id, const QStringList &texts) const
{
    return write(texts, [&]() -> qint64 {
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < m_setup.fields.size(); ++i) {
            sets << m_setup.fields[i].column + QStringLiteral(" = ?");
            values << valueFor(i, texts.value(i));
        }
        // The id is bound last because the WHERE placeholder follows all the SET placeholders.
        values << id;
        Database::exec(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                                 .arg(m_setup.table, sets.join(QLatin1Char(','))),
                       values);
        return id;
    });
}

QSqlRecord RecordWriter::read(qint64 id) const
{
    QSqlQuery q = Database::exec(m_db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(m_setup.table),
                                 {id});
    // Gives an empty record when no row has this id.
    return q.next() ? q.record() : QSqlRecord();
}

void RecordWriter::remove(const QSqlDatabase &db, const QString &table, qint64 id)
{
    Database::exec(db, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id});
}
