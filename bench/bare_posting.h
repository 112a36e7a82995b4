#pragma once

#include <QByteArray>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One statement prepared once and run many times through the sqlite3 C API.
class BareStatement {
public:
    BareStatement(sqlite3 *db, const char *sql);
    ~BareStatement();
    BareStatement(const BareStatement &) = delete;
    BareStatement &operator=(const BareStatement &) = delete;

    BareStatement &text(int i, const QByteArray &v);
    BareStatement &number(int i, double v);
    BareStatement &integer(int i, qint64 v);
    // True while it gives a row.
    bool step();
    // Ready to run again with new values.
    void done();
    sqlite3_stmt *handle() const { return m_statement; }

private:
    sqlite3_stmt *m_statement = nullptr;
};

// The approval of a purchase document whose lines are staged, written with
// bare prepared statements in one transaction: what the program's posting
// writes (header, one ledger row per line, each product's stock at moving
// average, the lines committed, the payment), without the program around it.
class BarePurchasePosting {
public:
    struct Header {
        QByteArray dh, kdrq, rq, supplier, employee;
        double paid = 0;
    };

    explicit BarePurchasePosting(sqlite3 *db);
    void approve(const Header &h);

private:
    sqlite3 *m_db;
    BareStatement m_lines, m_header, m_ledger, m_find, m_update, m_commit, m_payment;
};
