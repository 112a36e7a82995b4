/*
 * Checks and writes one record of the setup's table, with texts indexed like the setup's fields.
 * check refuses, in order, the first empty required field, a text TextRule refuses as a name in
 * the unique column's field, then the first Decimal2 text that is not a number or beyond
 * TypedFigure's limit. insert also refuses a value already in the unique column, then writes every
 * field's column. update writes every column of the row with that id without the uniqueness test.
 * Decimal2 fields are bound through StoredFigure and the others as trimmed text.
 */
#include "record_writer.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "common/money.h"
#include "common/text_rule.h"
#include "typed_figure.h"

#include <QSqlQuery>

std::optional<RecordWriter::Refusal> RecordWriter::check(const QStringList &texts) const
{
    // A text missing from the list reads as empty, and whitespace only counts as empty, so either
    // fails a required field.
    for (int i = 0; i < m_setup.fields.size(); ++i) {
        const RecordField &f = m_setup.fields[i];
        const QString text = texts.value(i);
        if (!f.requiredMessage.isEmpty() && text.trimmed().isEmpty())
            return Refusal{i, f.requiredMessage, false};
    }
    // Only the field whose column is uniqueColumn gets TextRule's name check, under its label;
    // none when uniqueField gives -1.
    const int name = uniqueField();
    if (name >= 0) {
        if (const std::optional<QString> refused = TextRule::nameRefusal(m_setup.fields[name].label, texts.value(name)))
            return Refusal{name, *refused, false};
    }
    for (int i = 0; i < m_setup.fields.size(); ++i) {
        const RecordField &f = m_setup.fields[i];
        if (f.kind != RecordField::Kind::Decimal2)
            continue;
        if (const std::optional<QString> refused = numberRefusal(f.label, texts.value(i)))
            return Refusal{i, *refused, false};
    }
    return std::nullopt;
}

bool RecordWriter::isNumberText(const QString &text)
{
    const QString t = text.trimmed();
    Money m;
    // Beyond parsing, the lone fragments ".", "-" and "-." are rejected.
    return Money::tryParse(t, &m) && t != QLatin1String(".") && t != QLatin1String("-")
        && t != QLatin1String("-.");
}

std::optional<QString> RecordWriter::numberRefusal(const QString &label, const QString &text)
{
    // A lone "." or pasted text would be written as a number it is not.
    if (!isNumberText(text))
        return notNumberMessage(label);
    // The parsed amount must also fit TypedFigure's range.
    if (!TypedFigure::fits(Money::parse(text)))
        return TypedFigure::limitMessage(label);
    return std::nullopt;
}

QString RecordWriter::roundedDecimalText(const QString &text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    Money m;
    // The text comes back unchanged when it has no point, at most two decimals, or does not parse.
    // For "3.456" the point is at 1 and 5 - 1 - 1 = 3 decimals, so it becomes toString2 of its
    // value.
    if (point < 0 || text.size() - point - 1 <= 2 || !Money::tryParse(text, &m))
        return text;
    return m.toString2();
}

int RecordWriter::uniqueField() const
{
    if (m_setup.uniqueColumn.isEmpty())
        return -1;
    // The first field mapped to the unique column wins.
    for (int i = 0; i < m_setup.fields.size(); ++i)
        if (m_setup.fields[i].column == m_setup.uniqueColumn)
            return i;
    return -1;
}

QVariant RecordWriter::valueFor(int field, const QString &text) const
{
    if (m_setup.fields[field].kind == RecordField::Kind::Decimal2)
        return StoredFigure::bind(Money::parse(text));
    return textValue(text);
}

QVariant RecordWriter::textValue(const QString &text)
{
    const QString t = text.trimmed();
    // A null text becomes an empty non-null string, so an empty input is bound as an empty string.
    return t.isNull() ? QString(QLatin1String("")) : t;
}

bool RecordWriter::isTaken(const QStringList &texts) const
{
    const int unique = uniqueField();
    // Compared against textValue, the same trimmed text insert binds for a text field.
    return unique >= 0
        && Database::exists(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                      .arg(m_setup.table, m_setup.uniqueColumn),
                            {textValue(texts.value(unique))});
}

std::optional<RecordWriter::Refusal> RecordWriter::insert(const QStringList &texts, qint64 *id) const
{
    // Uniqueness is tested only after check passes; its refusal is a warning focused on the unique
    // field.
    if (std::optional<Refusal> refused = check(texts))
        return refused;
    if (isTaken(texts))
        return Refusal{uniqueField(), m_setup.duplicateMessage, true};
    QStringList columns, marks;
    QVariantList values;
    // Every field gives a column, a placeholder and a value, all in field order.
    for (int i = 0; i < m_setup.fields.size(); ++i) {
        columns << m_setup.fields[i].column;
        marks << QStringLiteral("?");
        values << valueFor(i, texts.value(i));
    }
    const QSqlQuery q = Database::exec(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(m_setup.table, columns.join(QLatin1Char(',')),
                                                      marks.join(QLatin1Char(','))),
                                       values);
    // The new id is the driver's lastInsertId, stored only when the caller asks for it.
    if (id)
        *id = q.lastInsertId().toLongLong();
    return std::nullopt;
}

std::optional<RecordWriter::Refusal> RecordWriter::update(qint64 id, const QStringList &texts) const
{
    if (std::optional<Refusal> refused = check(texts))
        return refused;
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_setup.fields.size(); ++i) {
        sets << m_setup.fields[i].column + QStringLiteral(" = ?");
        values << valueFor(i, texts.value(i));
    }
    // The id is bound last, to match the WHERE placeholder after every SET.
    values << id;
    Database::exec(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                             .arg(m_setup.table, sets.join(QLatin1Char(','))),
                   values);
    return std::nullopt;
}

QSqlRecord RecordWriter::read(qint64 id) const
{
    QSqlQuery q = Database::exec(m_db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(m_setup.table),
                                 {id});
    // An empty QSqlRecord when no row has this id; startModify treats that as a record gone.
    return q.next() ? q.record() : QSqlRecord();
}

void RecordWriter::remove(const QSqlDatabase &db, const QString &table, qint64 id)
{
    // Deletes by id in any table, without a setup or any of its checks.
    Database::exec(db, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id});
}
