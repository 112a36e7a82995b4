#pragma once

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The operators (yhsz) and their granted keys (quanxian). Passwords are plain
// text and compare exactly: case and blanks count. Every statement binds its
// values; reads throw DbError, writes run in one transaction each.
class OperatorStore {
public:
    struct Operator {
        QString name;
        QString password;
    };

    enum class Check { Ok, WrongPassword, NoSuchOperator };
    enum class Added { Ok, EmptyName, PasswordsDiffer, Duplicate, Failed };
    enum class Changed { Ok, WrongPassword, Failed };
    enum class Deleted { Ok, Administrator, LoggedIn, Failed };
    enum class Granted { Ok, EmptyName, Administrator, Failed };

    explicit OperatorStore(QSqlDatabase db) : m_db(std::move(db)) {}

    QStringList names() const;
    QList<Operator> all() const;
    QSet<QString> grantedKeys(const QString &name) const;

    // Whether the password typed for this operator is its stored one.
    Check check(const QString &name, const QString &password) const;

    // A new operator: name and password are stored trimmed; the two passwords
    // must agree once trimmed; a name already taken is refused.
    Added add(const QString &name, const QString &password, const QString &confirmation);
    // Stores the new password as typed when the old one matches exactly.
    Changed changePassword(const QString &name, const QString &oldPassword, const QString &newPassword);
    // Whether the operator may be removed: neither the administrator nor the
    // operator who is logged in may go (the lock screen needs its row).
    static Deleted mayRemove(const QString &name, const QString &loggedIn);
    // Removes the operator and its permission rows.
    Deleted remove(const QString &name, const QString &loggedIn);
    // Replaces the operator's keys by the given ones, written in the editor's order.
    Granted grant(const QString &name, const QSet<QString> &keys);

    // The driver's text of the last write that failed.
    QString lastError() const { return m_error; }

private:
    QSqlDatabase m_db;
    QString m_error;
};
