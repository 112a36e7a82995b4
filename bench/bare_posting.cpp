/*
 * Posts a staged purchase document through the sqlite3 C API alone, as a baseline. BareStatement
 * holds one prepared statement: bind values with the chaining setters, step it, then call done()
 * before the next run. BarePurchasePosting prepares its seven statements once. approve() runs them
 * in one transaction in a fixed order: it reads the staged lines, writes the header with their
 * totals, then a ledger row and a stock update per line, marks the lines committed and adds the
 * payment.
 */
#include "bare_posting.h"

#include <sqlite3.h>

BareStatement::BareStatement(sqlite3 *db, const char *sql)
{
    // Length -1 reads the SQL up to its terminating NUL. A statement that cannot be prepared stops
    // the program at construction rather than mid-run.
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

BareStatement::~BareStatement()
{
    sqlite3_finalize(m_statement);
}

BareStatement &BareStatement::text(int i, const QByteArray &v)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass temporaries such as
    // toUtf8() results.
    sqlite3_bind_text(m_statement, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    return *this;
}

BareStatement &BareStatement::number(int i, double v)
{
    sqlite3_bind_double(m_statement, i, v);
    return *this;
}

BareStatement &BareStatement::integer(int i, qint64 v)
{
    sqlite3_bind_int64(m_statement, i, v);
    return *this;
}

bool BareStatement::step()
{
    // Inserts and updates finish without a row, so they return false here.
    return sqlite3_step(m_statement) == SQLITE_ROW;
}

void BareStatement::done()
{
    sqlite3_reset(m_statement);
    // Reset alone keeps the old values bound; clearing sets every parameter back to NULL before
    // the next run.
    sqlite3_clear_bindings(m_statement);
}

BarePurchasePosting::BarePurchasePosting(sqlite3 *db)
    : m_db(db),
      m_lines(db, "select txm, ppgg, dw, sl, jg, je from cgglc where dh = ? and bj = 'dz' order by id"),
      m_header(db, "insert into cgglz (shbj, zhidan, kdrq, dh, rq, ghs, hjsl, hjje, yhe, yfe, sfe, qk, jsr, bz) "
                   "values ('已审核', '系统管理员', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, '')"),
      m_ledger(db, "insert into cgfx (txm, ppgg, dw, sl, jg, je, ghs, jsr, dh, rq) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      m_find(db, "select id, kcsl, kcjg, kcje from sp where ppgg = ? and txm = ? and dw = ? order by id limit 1"),
      m_update(db, "update sp set kcsl = ?, kcjg = ?, kcje = ? where id = ?"),
      m_commit(db, "update cgglc set bj = 'yz' where dh = ? and bj = 'dz'"),
      m_payment(db, "insert into fkfx (shbj, rq, dh, ghs, je, jsr, bz) values ('已审核', ?, ?, ?, ?, ?, '采购业务')")
{
}

void BarePurchasePosting::approve(const Header &h)
{
    sqlite3_exec(m_db, "begin", nullptr, nullptr, nullptr);
    struct Line {
        QByteArray txm, ppgg, dw;
        double sl, jg, je;
    };
    // All lines are read and summed first because the header insert needs their totals.
    std::vector<Line> rows;
    double hjsl = 0, hjje = 0;
    m_lines.text(1, h.dh);
    while (m_lines.step()) {
        sqlite3_stmt *s = m_lines.handle();
        auto column = [s](int i) { return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, i))); };
        rows.push_back({column(0), column(1), column(2), sqlite3_column_double(s, 3), sqlite3_column_double(s, 4),
                        sqlite3_column_double(s, 5)});
        hjsl += rows.back().sl;
        hjje += rows.back().je;
    }
    m_lines.done();
    m_header.text(1, h.kdrq).text(2, h.dh).text(3, h.rq).text(4, h.supplier).number(5, hjsl).number(6, hjje)
        .number(7, hjje).number(8, h.paid).number(9, hjje - h.paid).text(10, h.employee);
    m_header.step();
    m_header.done();
    for (const Line &r : rows) {
        m_ledger.text(1, r.txm).text(2, r.ppgg).text(3, r.dw).number(4, r.sl).number(5, r.jg).number(6, r.je)
            .text(7, h.supplier).text(8, h.employee).text(9, h.dh).text(10, h.rq);
        m_ledger.step();
        m_ledger.done();
        m_find.text(1, r.ppgg).text(2, r.txm).text(3, r.dw);
        if (m_find.step()) {
            sqlite3_stmt *s = m_find.handle();
            const qint64 id = sqlite3_column_int64(s, 0);
            // Moving average: stock of 100 worth 1000, plus a line of 3 worth 37.5, gives 103
            // worth 1037.5 at a price of 1037.5 / 103 ≈ 10.07.
            const double kcsl = sqlite3_column_double(s, 1) + r.sl;
            const double kcje = sqlite3_column_double(s, 3) + r.je;
            // The find statement is reset before sp is written. A line with no matching product
            // leaves the stock unchanged.
            m_find.done();
            m_update.number(1, kcsl).number(2, kcje / kcsl).number(3, kcje).integer(4, id);
            m_update.step();
            m_update.done();
        } else {
            m_find.done();
        }
    }
    // This runs only after the lines were read, since that read selects only bj = 'dz'.
    m_commit.text(1, h.dh);
    m_commit.step();
    m_commit.done();
    m_payment.text(1, h.rq).text(2, h.dh).text(3, h.supplier).number(4, h.paid).text(5, h.employee);
    m_payment.step();
    m_payment.done();
    sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr);
}
