#pragma once

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The operators (yhsz) and their granted keys (quanxian). Passwords are plain
// text and compare exactly: case and blanks count. Every statement binds its
// values. Writes run inside the caller's transaction; a failed statement
// throws DbError, a refusal is a return value.
class OperatorStore {
public:
    struct Operator {
        QString name;
        QString password;
    };

    enum class Check { Ok, WrongPassword, NoSuchOperator };
    enum class Refusal {
        EmptyName, ControlCharacter,          // no name after trimming
        PasswordsDiffer,    // the two typed passwords disagree
        Duplicate,          // the name is taken
        WrongPassword,      // the old password is not the stored one
        Administrator,      // the administrator keeps its row and rights
        LoggedIn,           // the operator who is working keeps its row
    };

    explicit OperatorStore(QSqlDatabase db) : m_db(std::move(db)) {}

    QSqlDatabase database() const { return m_db; }
    QStringList names() const;
    QList<Operator> all() const;
    QSet<QString> grantedKeys(const QString &name) const;

    // Whether the password typed for this operator is its stored one.
    Check check(const QString &name, const QString &password) const;

    // A new operator: name and password are stored trimmed; the two passwords
    // must agree once trimmed; a name already taken is refused.
    std::optional<Refusal> add(const QString &name, const QString &password, const QString &confirmation) const;
    // Stores the new password as typed when the old one matches exactly.
    std::optional<Refusal> changePassword(const QString &name, const QString &oldPassword,
                                          const QString &newPassword) const;
    // Whether the operator may be removed: neither the administrator nor the
    // operator who is logged in may go (the lock screen needs its row).
    static std::optional<Refusal> mayRemove(const QString &name, const QString &loggedIn);
    // Removes the operator and its permission rows.
    std::optional<Refusal> remove(const QString &name, const QString &loggedIn) const;
    // Replaces the operator's keys by the given ones, written in the editor's order.
    std::optional<Refusal> grant(const QString &name, const QSet<QString> &keys) const;

private:
    QSqlDatabase m_db;
};
