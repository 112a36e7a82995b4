#include "common/session.h"

#include "database.h"

#include <QSqlQuery>

// Session is a value at the root of common; reading it from the shop's
// permission rows is database work, so it is defined here.
Session Session::load(const QSqlDatabase &db, const QString &operatorName)
{
    QSet<QString> keys;
    QSqlQuery q = Database::exec(db, QStringLiteral("SELECT qx FROM quanxian WHERE yh = ?"),
                                 {operatorName});
    while (q.next())
        keys.insert(q.value(0).toString());
    return Session(operatorName, keys);
}
