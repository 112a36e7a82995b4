#pragma once

#include "common/database/outcome.h"
#include "record_form_setup.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <optional>

// The rules of the records a record dialog writes: the checks before a save,
// the unique column, trimmed text and two-decimal numbers, the insert, update
// and delete. Writes run inside the caller's transaction and throw DbError
// when a statement fails; refusals are return values.
class RecordWriter {
public:
    // Why a save was refused: which field to put the focus in and the message.
    struct Refusal {
        int field = -1;
        QString text;
        bool warning = false;   // "警告" rather than "提示"
    };
    using Result = Outcome<Refusal>;

    RecordWriter(QSqlDatabase db, RecordFormSetup setup) : m_db(db), m_setup(std::move(setup)) {}

    // The checks that need no database: required fields and numbers.
    std::optional<Refusal> check(const QStringList &texts) const;
    // Whether a record with the same trimmed unique value is there.
    bool isTaken(const QStringList &texts) const;
    // Adds a record, refused when the checks fail or the unique value is taken.
    std::optional<Refusal> insert(const QStringList &texts, qint64 *id) const;
    // Changes the record with this id; no uniqueness test.
    std::optional<Refusal> update(qint64 id, const QStringList &texts) const;

    QSqlRecord read(qint64 id) const;
    static void remove(const QSqlDatabase &db, const QString &table, qint64 id);

    // Text as a text column stores it: trimmed, and '' rather than NULL when empty.
    static QVariant textValue(const QString &text);
    // A typed decimal with more than two decimals, rewritten "0.00"; other text as it is.
    static QString roundedDecimalText(const QString &text);
    // True when the typed text (blanks around ignored) is a whole number; a lone
    // "." or "-" and pasted words are not, though typing may pass through them.
    static bool isNumberText(const QString &text);
    // Why a typed number cannot be written: it is not one ("…必须是数字！"),
    // or it has more digits than a field takes (TypedFigure::fits).
    static std::optional<QString> numberRefusal(const QString &label, const QString &text);
    // "…必须是数字！" for the field `label`.
    static QString notNumberMessage(const QString &label) { return label + QStringLiteral("必须是数字！"); }

private:
    int uniqueField() const;
    QVariant valueFor(int field, const QString &text) const;

    QSqlDatabase m_db;
    RecordFormSetup m_setup;
};
