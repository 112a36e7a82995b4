/*
 * Runs refusable work in one transaction and tells the staff why an operation failed.
 */
#include "refusable_work.h"

#include "common/database/database.h"
#include "common/widgets/dialogs.h"

bool commitUnlessRefused(const QSqlDatabase &db, const std::function<QString()> &work, Failure *failure)
{
    QString refusal;
    Failure dbFailure;
    if (Database::commitIf(db, [&] {
            refusal = work();
            return refusal.isEmpty();
        }, &dbFailure))
        return true;
    // An empty dbFailure means the work itself refused, e.g. "没有收支可修改！" becomes Failure::refusal.
    if (failure)
        *failure = dbFailure.isEmpty() ? Failure::refusal(refusal) : dbFailure;
    return false;
}

void tellFailure(QWidget *parent, const Failure &failure)
{
    // A refusal carries no detail, so it is shown as a plain warning.
    if (failure.detail.isEmpty())
        Dialogs::instance().warning(parent, failure.message);
    else
        Dialogs::instance().failure(parent, failure);
}
