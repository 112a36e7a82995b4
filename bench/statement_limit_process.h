#pragma once

#include <QProcess>
#include <QString>
#include <QVariantList>

// The limit of a statement measured by statement_limit, a process of its own
// beside bench_shop (see statement_limit.cpp): the statement run to its last
// row on the shop file, in a process with no Qt application and no other
// thread. The process starts with the first run and stays for the next ones.
class StatementLimit {
public:
    StatementLimit(const QString &shop, const QString &sql, const QVariantList &values);
    ~StatementLimit();
    StatementLimit(const StatementLimit &) = delete;
    StatementLimit &operator=(const StatementLimit &) = delete;

    // Milliseconds of one run, as the process timed it; ends the benchmark
    // run when the process fails.
    double run();

private:
    QStringList m_arguments;
    QProcess m_process;
};
