#pragma once

#include "common/failure.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// One business operation in one transaction that may refuse: the work returns
// an empty text to commit, or the refusal the staff are told (all it did is
// rolled back). On false, `failure` holds the refusal or the database failure.
bool commitUnlessRefused(const QSqlDatabase &db, const std::function<QString()> &work, Failure *failure);

class QWidget;

// Tells the staff why: a refusal as a warning ("警告"), a database failure as
// an error with its Chinese message.
void tellFailure(QWidget *parent, const Failure &failure);
