#pragma once

#include "common/database/outcome.h"
#include "operator_store.h"

// What the operator windows' buttons do, each in one transaction over the
// operator store: adding an operator, changing a password, deleting an
// operator and granting rights.
class OperatorAccounts {
public:
    using Result = Outcome<OperatorStore::Refusal>;

    explicit OperatorAccounts(QSqlDatabase db) : m_store(std::move(db)) {}

    Result add(const QString &name, const QString &password, const QString &confirmation) const;
    Result changePassword(const QString &name, const QString &oldPassword, const QString &newPassword) const;
    Result remove(const QString &name, const QString &loggedIn) const;
    Result grant(const QString &name, const QSet<QString> &keys) const;

private:
    Result run(const std::function<std::optional<OperatorStore::Refusal>()> &work) const;

    OperatorStore m_store;
};
