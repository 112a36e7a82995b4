/*
 * Runs each operator-store change through UseCase::run over the store's database, so the dialogs
 * get back an Outcome holding a database failure, a refusal from the store, or neither. The four
 * public methods differ only in the store call they hand to run.
 */
#include "operator_accounts.h"

// The qint64 that UseCase::run passes to its work is left unused here; only the store call's
// optional refusal is returned from the work.
OperatorAccounts::Result OperatorAccounts::run(const std::function<std::optional<OperatorStore::Refusal>()> &work) const
{
    return UseCase::run<OperatorStore::Refusal>(m_store.database(), [&](qint64 &) { return work(); });
}

OperatorAccounts::Result OperatorAccounts::add(const QString &name, const QString &password,
                                               const QString &confirmation) const
{
    return run([&] { return m_store.add(name, password, confirmation); });
}

OperatorAccounts::Result OperatorAccounts::changePassword(const QString &name, const QString &oldPassword,
                                                          const QString &newPassword) const
{
    return run([&] { return m_store.changePassword(name, oldPassword, newPassword); });
}

OperatorAccounts::Result OperatorAccounts::remove(const QString &name, const QString &loggedIn) const
{
    return run([&] { return m_store.remove(name, loggedIn); });
}

OperatorAccounts::Result OperatorAccounts::grant(const QString &name, const QSet<QString> &keys) const
{
    return run([&] { return m_store.grant(name, keys); });
}
