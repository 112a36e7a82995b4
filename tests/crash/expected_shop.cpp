/*
 * Reads the model's view of the shop from a database into ExpectedShop, then state lays it out as
 * a ShopState for comparison. read takes products keyed by id, and the headers, lines and ledger
 * rows of each header table keyed by the upper-cased document number. It also reads payments,
 * income rows, both recipe tables, and the remaining tables through ShopState::readOthers. state
 * turns each map back into table rows, reports numbers that no ModelKinds rule owns as strays, and
 * sorts the result.
 */
#include "expected_shop.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "documents/document_kind.h"
#include "model_kinds.h"

#include <QSqlQuery>

namespace {

Money money(const QSqlQuery &q, int column) { return StoredFigure::tryRead(q.value(column)).value(); }
std::optional<Money> price(const QSqlQuery &q, int column)
{
    // NULL stays an empty price, as a row made by a stock change holds. Any other value is read as
    // a figure.
    return q.value(column).isNull() ? std::nullopt : std::optional<Money>(money(q, column));
}
QString text(const QSqlQuery &q, int column) { return q.value(column).toString(); }

// The three header tables (wholesale and retail share theirs).
const QList<const DocumentKind *> &tableKinds()
{
    // Wholesale stands for retail as well, since both share one header table, so these three kinds
    // cover each header table once.
    static const QList<const DocumentKind *> kinds{&DocumentKind::purchase(), &DocumentKind::wholesale(),
                                                   &DocumentKind::movement()};
    return kinds;
}

QString costColumns(const DocumentKind &kind)
{
    return kind.linesCarryCost ? QStringLiteral(", cbjg, cbje, maoli") : QString();
}

// The line columns from `first` on, as costColumns and "txm, ppgg, dw, sl, jg, je" list them.
void readFigures(const QSqlQuery &q, int first, bool cost, LineState *l)
{
    l->txm = text(q, first);
    l->ppgg = text(q, first + 1);
    l->dw = text(q, first + 2);
    l->sl = money(q, first + 3);
    l->jg = money(q, first + 4);
    l->je = money(q, first + 5);
    if (cost) {
        l->cbjg = money(q, first + 6);
        l->cbje = money(q, first + 7);
        l->maoli = money(q, first + 8);
    }
}

void readDocuments(const QSqlDatabase &db, const DocumentKind &kind, ExpectedShop &s)
{
    // Money kinds add yhe, their own payable and paid columns, and qk, which are read as columns
    // 10 to 13.
    const QString moneyColumns = kind.hasMoney()
        ? QStringLiteral(", yhe, %1, %2, qk").arg(kind.payableColumn, kind.paidColumn)
        : QString();
    QSqlQuery h = Database::exec(db, QStringLiteral("select dh, shbj, zhidan, kdrq, rq, %1, jsr, bz, hjsl, hjje%2 from %3")
                                         .arg(kind.partyColumn, moneyColumns, kind.headerTable));
    while (h.next()) {
        DocumentState d{text(h, 0), text(h, 1), text(h, 2), text(h, 3), text(h, 4), text(h, 5), text(h, 6),
                        text(h, 7), money(h, 8), money(h, 9), {}, {}, {}, {}};
        if (kind.hasMoney()) {
            d.yhe = money(h, 10);
            d.payable = money(h, 11);
            d.settled = money(h, 12);
            d.qk = money(h, 13);
        }
        // The key is the upper-cased number, so numbers that differ only in case share one key and
        // a later row replaces an earlier one.
        s.documents.insert(d.dh.toUpper(), d);
    }
    const bool cost = kind.linesCarryCost;
    QSqlQuery l = Database::exec(db, QStringLiteral("select dh, bj, txm, ppgg, dw, sl, jg, je%1 from %2 order by id")
                                         .arg(costColumns(kind), kind.lineTable));
    while (l.next()) {
        // Lines are grouped under their document's number in id order. readFigures starts at
        // column 2, after dh and bj.
        LineState line{text(l, 0), text(l, 1), {}, {}, {}, {}, {}, {}, {}, {}, {}};
        readFigures(l, 2, cost, &line);
        s.lines[line.dh.toUpper()] << line;
    }
    // The ledger's party column follows the figures: it is column 6 without cost columns and
    // column 9 with them, followed by jsr, dh and rq.
    const int after = cost ? 9 : 6;
    QSqlQuery f = Database::exec(db, QStringLiteral("select txm, ppgg, dw, sl, jg, je%1, %2, jsr, dh, rq from %3 order by id")
                                         .arg(costColumns(kind), kind.partyColumn, kind.ledgerTable));
    while (f.next()) {
        LedgerState row;
        readFigures(f, 0, cost, &row.line);
        row.party = text(f, after);
        row.jsr = text(f, after + 1);
        row.line.dh = text(f, after + 2);
        row.rq = text(f, after + 3);
        s.ledger[row.line.dh.toUpper()] << row;
    }
}

} // namespace

ExpectedShop ExpectedShop::read(const QSqlDatabase &db)
{
    ExpectedShop s;
    QSqlQuery p = Database::exec(db, QStringLiteral("select id, lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje, "
                                                    "slt, jet, ms, bz from sp"));
    while (p.next()) {
        s.products.insert(p.value(0).toLongLong(),
                          {text(p, 1), text(p, 2), text(p, 3), text(p, 4), price(p, 5), price(p, 6), price(p, 7),
                           money(p, 8), money(p, 9), money(p, 10), price(p, 11), price(p, 12), text(p, 13),
                           text(p, 14)});
        // The next id is one past the highest id present. When sqlite_sequence has a row for sp,
        // it is also at least one past that seq, so an id taken by a deleted product still counts
        // as used.
        s.nextProductId = qMax(s.nextProductId, p.value(0).toLongLong() + 1);
    }
    const QVariant seq = Database::scalar(db, QStringLiteral("select seq from sqlite_sequence where name = 'sp'"));
    if (seq.isValid())
        s.nextProductId = qMax(s.nextProductId, seq.toLongLong() + 1);

    for (const DocumentKind *kind : tableKinds())
        readDocuments(db, *kind, s);

    for (const char *table : {"fkfx", "skfx"}) {
        // fkfx names its party in ghs and skfx in kh.
        const QString party = QLatin1String(table) == QLatin1String("fkfx") ? QStringLiteral("ghs") : QStringLiteral("kh");
        QSqlQuery r = Database::exec(db, QStringLiteral("select dh, %1, rq, je, jsr, bz, shbj from %2 order by id")
                                             .arg(party, QLatin1String(table)));
        while (r.next())
            s.payments << PaymentRow{QLatin1String(table), text(r, 0), text(r, 1), text(r, 2), money(r, 3),
                                     text(r, 4), text(r, 5), text(r, 6)};
    }
    QSqlQuery i = Database::exec(db, QStringLiteral("select rq, lb, xm, se, ze, jsr, bz from szfx order by id"));
    while (i.next())
        s.incomes << IncomeRow{text(i, 0), text(i, 1), text(i, 2), money(i, 3), money(i, 4), text(i, 5), text(i, 6)};
    for (int k = 0; k < 2; ++k) {
        // Both recipe tables are read in rowid order, with indexes 0 and 1 naming them through
        // recipeTable.
        QSqlQuery r = Database::exec(db, QStringLiteral("select spid1, spid2, xs, sl from %1 order by rowid").arg(recipeTable(k)));
        while (r.next())
            s.recipes[k] << RecipeRow{r.value(0).toLongLong(), r.value(1).toLongLong(), money(r, 2), money(r, 3)};
    }
    s.others = ShopState::readOthers(db);
    return s;
}

ShopState ExpectedShop::state() const
{
    ShopState s;
    for (auto p = products.cbegin(); p != products.cend(); ++p)
        s.setKeyed(QStringLiteral("sp"), QString::number(p.key()), p->cells());
    // A number no kind owns has no table to be in.
    auto kindOf = [&s](const QString &dh) {
        // Each lookup of a number with no rule adds a stray, so such a number is reported once for
        // each map that holds it.
        const ModelKinds::Rule *r = ModelKinds::of(dh);
        if (!r)
            s.strays << QStringLiteral("the model holds rows of %1, a number of no kind").arg(dh);
        return r ? r->kind : nullptr;
    };
    for (auto d = documents.cbegin(); d != documents.cend(); ++d)
        if (const DocumentKind *kind = kindOf(d.key()))
            s.setKeyed(kind->headerTable, d.key(), d->cells(kind->hasMoney()));
    for (auto l = lines.cbegin(); l != lines.cend(); ++l)
        if (const DocumentKind *kind = kindOf(l.key()))
            for (const LineState &line : *l)
                s.addRow(kind->lineTable, line.cells(kind->linesCarryCost));
    for (auto f = ledger.cbegin(); f != ledger.cend(); ++f)
        if (const DocumentKind *kind = kindOf(f.key()))
            for (const LedgerState &row : *f)
                s.addRow(kind->ledgerTable, row.cells(kind->linesCarryCost));
    for (const PaymentRow &p : payments)
        s.addRow(p.table, p.cells());
    for (const IncomeRow &i : incomes)
        s.addRow(QStringLiteral("szfx"), i.cells());
    for (int k = 0; k < 2; ++k)
        for (const RecipeRow &r : recipes[k])
            s.addRow(recipeTable(k), r.cells());
    // The other tables are merged in as they were read, before sorting.
    s.rows.insert(others);
    s.sort();
    return s;
}
