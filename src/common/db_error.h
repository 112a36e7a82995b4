#pragma once

#include <QString>
#include <stdexcept>

// A statement that failed; carries the driver's text for the log. A stored
// value the program cannot work with unwinds the same way, with the staff's
// sentence beside the detail: the operation stops whole as for a failed
// statement.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    DbError(const QString &message, const QString &staffMessage)
        : DbError(message) { m_staffMessage = staffMessage; }
    QString message() const { return m_message; }
    // Empty for a failed statement, whose message comes from the driver's text.
    QString staffMessage() const { return m_staffMessage; }
private:
    QString m_message;
    QString m_staffMessage;
};
