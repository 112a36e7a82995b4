#pragma once

#include "record_form_setup.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <functional>
#include <optional>

// Writes the records of a record dialog: the checks before a save, the
// insert or update in one transaction, and the delete of a list row.
class RecordWriter {
public:
    // Why a save was refused: which field to put the focus in and the message.
    struct Refusal {
        int field = -1;
        QString text;
        bool warning = false;   // "警告" rather than "提示"
    };
    struct Result {
        bool saved = false;
        qint64 id = 0;
        std::optional<Refusal> refusal;
        QString error;          // a database failure
    };

    RecordWriter(QSqlDatabase db, RecordFormSetup setup) : m_db(db), m_setup(std::move(setup)) {}

    // The checks that need no database: required fields and numbers.
    std::optional<Refusal> check(const QStringList &texts) const;
    // Adds a record (refused when the unique column's trimmed value is taken).
    Result add(const QStringList &texts) const;
    // Changes the record with this id; no uniqueness test.
    Result update(qint64 id, const QStringList &texts) const;

    QSqlRecord read(qint64 id) const;
    static void remove(const QSqlDatabase &db, const QString &table, qint64 id);

    // A typed decimal with more than two decimals, rewritten "0.00"; other text as it is.
    static QString roundedDecimalText(const QString &text);
    // True when the typed text (blanks around ignored) is a whole number; a lone
    // "." or "-" and pasted words are not, though typing may pass through them.
    static bool isNumberText(const QString &text);

private:
    int uniqueField() const;
    QVariant valueFor(int field, const QString &text) const;
    Result write(const QStringList &texts, const std::function<qint64()> &statement) const;

    QSqlDatabase m_db;
    RecordFormSetup m_setup;
};
