#pragma once

#include "common/database/database.h"

// Fills the sales ledger xsfx with `rows` made-up posted lines in one
// transaction: 500 products (a hundred lines in a row of each, so the
// product index grows in runs), 50 customers, 7 employees, ten lines a
// document, a thousand lines a day from 2020-01-01, and lines of quantity -2
// and -1 (returns) among those of 0 to 9.
// False when the rows could not be written.
inline bool fillSalesLedger(const QSqlDatabase &db, int rows)
{
    return Database::transaction(db, [&] {
        Database::exec(db,
                       QStringLiteral(
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                           "INSERT INTO xsfx (txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli, kh, jsr, dh, rq) "
                           "SELECT 'P' || (i / 100 % 500), '灯 ' || (i / 100 % 500) || ' 号', '个', (i % 12) - 2, 10.5, "
                           "((i % 12) - 2) * 10.5, 8, ((i % 12) - 2) * 8, ((i % 12) - 2) * 2.5, "
                           "'客户' || (i % 50), '员工' || (i % 7), 'XSD' || printf('%08d', i / 10), "
                           "date('2020-01-01', '+' || (i / 1000) || ' days') FROM n"),
                       {rows});
    }, static_cast<Failure *>(nullptr));
}
