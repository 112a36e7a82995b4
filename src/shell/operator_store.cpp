/*
 * Reads and changes the yhsz operator table and the quanxian rights table with single statements
 * through Database. Each change method first checks its input and returns a Refusal instead of
 * touching the tables. add and grant trim the name, while check, changePassword and remove use it
 * as given.
 */
#include "operator_store.h"

#include "common/text_rule.h"

#include "common/database/database.h"
#include "common/permission_keys.h"
#include "common/session.h"

#include <QSqlQuery>

QStringList OperatorStore::names() const
{
    QStringList out;
    for (const Operator &o : all())
        out << o.name;
    return out;
}

QList<OperatorStore::Operator> OperatorStore::all() const
{
    QList<Operator> out;
    // Rows come in rowid order, the order operators were added, and names follows the same order.
    QSqlQuery q = Database::exec(m_db, QStringLiteral("SELECT yhmc, yhmm FROM yhsz ORDER BY rowid"));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QSet<QString> OperatorStore::grantedKeys(const QString &name) const
{
    return Session::load(m_db, name).keys();
}

OperatorStore::Check OperatorStore::check(const QString &name, const QString &password) const
{
    // With several rows of one name only the first by rowid is compared; the password comparison
    // is exact and case-sensitive.
    QSqlQuery q = Database::exec(m_db, QStringLiteral("SELECT yhmm FROM yhsz WHERE yhmc = ? ORDER BY rowid"),
                                 {name});
    if (!q.next())
        return Check::NoSuchOperator;
    return q.value(0).toString() == password ? Check::Ok : Check::WrongPassword;
}

std::optional<OperatorStore::Refusal> OperatorStore::add(const QString &name, const QString &password,
                                                        const QString &confirmation) const
{
    // The checks run in order, so an empty name is reported even when the passwords also differ.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Refusal::EmptyName;
    if (TextRule::hasControlCharacter(trimmed))
        return Refusal::ControlCharacter;
    // Both passwords are trimmed before comparing and the trimmed one is stored: " 12 " with
    // confirmation "12" passes and saves "12".
    if (password.trimmed() != confirmation.trimmed())
        return Refusal::PasswordsDiffer;
    if (Database::exists(m_db, QStringLiteral("SELECT yhmc FROM yhsz WHERE yhmc = ?"), {trimmed}))
        return Refusal::Duplicate;
    Database::exec(m_db, QStringLiteral("INSERT INTO yhsz (yhmc, yhmm) VALUES (?, ?)"), {trimmed, password.trimmed()});
    return std::nullopt;
}

std::optional<OperatorStore::Refusal> OperatorStore::changePassword(const QString &name, const QString &oldPassword,
                                                                   const QString &newPassword) const
{
    if (check(name, oldPassword) != Check::Ok)
        return Refusal::WrongPassword;
    // Updates every row carrying the name, not only the one check compared.
    Database::exec(m_db, QStringLiteral("UPDATE yhsz SET yhmm = ? WHERE yhmc = ?"), {newPassword, name});
    return std::nullopt;
}

std::optional<OperatorStore::Refusal> OperatorStore::mayRemove(const QString &name, const QString &loggedIn)
{
    // The administrator test is exact, while the logged-in test ignores case: name "li" with
    // loggedIn "Li" is refused.
    if (name == Session::Administrator)
        return Refusal::Administrator;
    // Names compare without case in the table, so here too.
    if (name.compare(loggedIn, Qt::CaseInsensitive) == 0)
        return Refusal::LoggedIn;
    return std::nullopt;
}

std::optional<OperatorStore::Refusal> OperatorStore::remove(const QString &name, const QString &loggedIn) const
{
    if (std::optional<Refusal> refused = mayRemove(name, loggedIn))
        return refused;
    // The operator's rights rows go together with the operator row.
    Database::exec(m_db, QStringLiteral("DELETE FROM quanxian WHERE yh = ?"), {name});
    Database::exec(m_db, QStringLiteral("DELETE FROM yhsz WHERE yhmc = ?"), {name});
    return std::nullopt;
}

std::optional<OperatorStore::Refusal> OperatorStore::grant(const QString &name, const QSet<QString> &keys) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Refusal::EmptyName;
    if (trimmed == Session::Administrator)
        return Refusal::Administrator;
    // Replaces rather than adds: all existing rights are deleted, then only keys that also appear
    // in PermissionKeys::all() are inserted. An empty set leaves the operator without rights, and
    // unknown keys are dropped.
    Database::exec(m_db, QStringLiteral("DELETE FROM quanxian WHERE yh = ?"), {trimmed});
    for (const QString &key : PermissionKeys::all()) {
        if (keys.contains(key))
            Database::exec(m_db, QStringLiteral("INSERT INTO quanxian (yh, qx) VALUES (?, ?)"), {trimmed, key});
    }
    return std::nullopt;
}
