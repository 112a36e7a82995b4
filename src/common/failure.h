#pragma once

#include <QString>

class DbError;

// Why an operation did not happen: a Chinese sentence for the shop's staff
// that says what to do, and the driver's text with the statement for the log.
// Every use case reports database failures as one of these; windows show
// `message` and never `detail`.
struct Failure {
    QString message;
    QString detail;

    bool isEmpty() const { return message.isEmpty(); }

    // A refusal the program itself decided (no driver text behind it).
    static Failure refusal(const QString &message) { return {message, QString()}; }
    // A failed statement, translated by what the driver said: read-only file,
    // busy or locked database, full disk, damaged file, or a general failure.
    // The detail is written to the log.
    static Failure fromDriver(const QString &driverText);
    // A DbError: the staff message it carries, or its driver text translated as above.
    static Failure fromDbError(const DbError &error);
    // A failed statement that only read (a list's rows, its totals): nothing
    // was to be saved, so the sentence says what could not be read, `what`
    // ("数据", "总计"), instead.
    static Failure fromReadingDriver(const QString &driverText, const QString &what);
    static Failure fromReading(const DbError &error, const QString &what);
    // True when the driver says the file (or its folder) cannot be written.
    static bool meansReadOnly(const QString &driverText);
    // True when the driver says another program holds the database's lock.
    static bool meansBusy(const QString &driverText);
};

// The program's log: standard error and jxc.log beside the executable.
namespace AppLog {
void write(const QString &text);
}
