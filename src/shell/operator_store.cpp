#include "operator_store.h"

#include "common/database.h"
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
    QSqlQuery q = Database::exec(m_db, QStringLiteral("SELECT yhmm FROM yhsz WHERE yhmc = ? ORDER BY rowid"),
                                 {name});
    if (!q.next())
        return Check::NoSuchOperator;
    return q.value(0).toString() == password ? Check::Ok : Check::WrongPassword;
}

OperatorStore::Added OperatorStore::add(const QString &name, const QString &password,
                                        const QString &confirmation)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Added::EmptyName;
    if (password.trimmed() != confirmation.trimmed())
        return Added::PasswordsDiffer;
    bool duplicate = false;
    const bool ok = Database::transaction(m_db, [&] {
        duplicate = Database::exists(m_db, QStringLiteral("SELECT yhmc FROM yhsz WHERE yhmc = ?"), {trimmed});
        if (!duplicate)
            Database::exec(m_db, QStringLiteral("INSERT INTO yhsz (yhmc, yhmm) VALUES (?, ?)"),
                           {trimmed, password.trimmed()});
    }, &m_error);
    if (!ok)
        return Added::Failed;
    return duplicate ? Added::Duplicate : Added::Ok;
}

OperatorStore::Changed OperatorStore::changePassword(const QString &name, const QString &oldPassword,
                                                     const QString &newPassword)
{
    Check found = Check::NoSuchOperator;
    const bool ok = Database::transaction(m_db, [&] {
        found = check(name, oldPassword);
        if (found == Check::Ok)
            Database::exec(m_db, QStringLiteral("UPDATE yhsz SET yhmm = ? WHERE yhmc = ?"),
                           {newPassword, name});
    }, &m_error);
    if (!ok)
        return Changed::Failed;
    return found == Check::Ok ? Changed::Ok : Changed::WrongPassword;
}

OperatorStore::Deleted OperatorStore::mayRemove(const QString &name, const QString &loggedIn)
{
    if (name == Session::Administrator)
        return Deleted::Administrator;
    // Names compare without case in the table, so here too.
    if (name.compare(loggedIn, Qt::CaseInsensitive) == 0)
        return Deleted::LoggedIn;
    return Deleted::Ok;
}

OperatorStore::Deleted OperatorStore::remove(const QString &name, const QString &loggedIn)
{
    if (const Deleted refused = mayRemove(name, loggedIn); refused != Deleted::Ok)
        return refused;
    const bool ok = Database::transaction(m_db, [&] {
        Database::exec(m_db, QStringLiteral("DELETE FROM quanxian WHERE yh = ?"), {name});
        Database::exec(m_db, QStringLiteral("DELETE FROM yhsz WHERE yhmc = ?"), {name});
    }, &m_error);
    return ok ? Deleted::Ok : Deleted::Failed;
}

OperatorStore::Granted OperatorStore::grant(const QString &name, const QSet<QString> &keys)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Granted::EmptyName;
    if (trimmed == Session::Administrator)
        return Granted::Administrator;
    const bool ok = Database::transaction(m_db, [&] {
        Database::exec(m_db, QStringLiteral("DELETE FROM quanxian WHERE yh = ?"), {trimmed});
        for (const QString &key : PermissionKeys::all()) {
            if (keys.contains(key))
                Database::exec(m_db, QStringLiteral("INSERT INTO quanxian (yh, qx) VALUES (?, ?)"),
                               {trimmed, key});
        }
    }, &m_error);
    return ok ? Granted::Ok : Granted::Failed;
}
