#pragma once

#include "database.h"
#include "common/failure.h"

#include <QSqlDatabase>
#include <functional>
#include <optional>

// What a use case (what one button does) hands back to the window that ran it:
// done (its one transaction committed), refused for a reason the window tells
// the user, or failed in the database. Refused or failed, nothing was written.
template <typename Refusal>
struct Outcome {
    std::optional<Refusal> refusal;
    Failure failure;        // the staff's message; the driver text is in the log
    qint64 id = 0;          // the row written, for a use case that adds one

    bool done() const { return !refusal && failure.isEmpty(); }
};

namespace UseCase {

// Runs one use case in one transaction. The work calls the stores, which run
// inside it, and returns a refusal (everything it wrote is rolled back) or
// nothing (committed). It may hand back the id of the row it added.
template <typename Refusal>
Outcome<Refusal> run(QSqlDatabase db, const std::function<std::optional<Refusal>(qint64 &id)> &work)
{
    Outcome<Refusal> o;
    qint64 id = 0;
    Database::commitIf(db, [&] {
        o.refusal = work(id);
        return !o.refusal;
    }, &o.failure);
    if (o.done())
        o.id = id;
    return o;
}

} // namespace UseCase
