#include "shop_state.h"

#include "common/database.h"
#include "documents/document_kind.h"

#include <QSqlQuery>

namespace {

// The three header tables (wholesale and retail share theirs).
const QList<const DocumentKind *> &headerKinds()
{
    static const QList<const DocumentKind *> kinds{&DocumentKind::purchase(), &DocumentKind::wholesale(),
                                                   &DocumentKind::movement()};
    return kinds;
}

Money money(const QSqlQuery &q, int column) { return Money::fromVariant(q.value(column)); }
QString text(const QSqlQuery &q, int column) { return q.value(column).toString(); }

// The line columns from `first` on, as rowColumns lists them.
QString rowKey(const QSqlQuery &q, int first, bool cost)
{
    const Money cbjg = cost ? money(q, first + 6) : Money();
    const Money cbje = cost ? money(q, first + 7) : Money();
    const Money maoli = cost ? money(q, first + 8) : Money();
    return ShopState::lineKey(text(q, first), text(q, first + 1), text(q, first + 2), money(q, first + 3),
                              money(q, first + 4), money(q, first + 5), cost ? &cbjg : nullptr,
                              cost ? &cbje : nullptr, cost ? &maoli : nullptr);
}

QString rowColumns(bool cost)
{
    return cost ? QStringLiteral("txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli")
                : QStringLiteral("txm, ppgg, dw, sl, jg, je");
}

// What one list has that the other lacks, counting repeats.
QStringList multisetDifferences(const QString &what, QStringList expected, QStringList actual)
{
    QStringList out;
    for (const QString &e : std::as_const(expected)) {
        if (!actual.removeOne(e))
            out << QStringLiteral("%1: expected %2, missing").arg(what, e);
    }
    for (const QString &a : std::as_const(actual))
        out << QStringLiteral("%1: unexpected %2").arg(what, a);
    return out;
}

QString figures(const ProductState &p)
{
    return QStringLiteral("%1/%2/%3").arg(p.kcsl.toShortString(), p.kcjg.toString2(), p.kcje.toString2());
}

void readDocuments(const QSqlDatabase &db, const DocumentKind &kind, ShopState &s)
{
    const QString moneyColumns = kind.hasMoney()
        ? QStringLiteral(", yhe, %1, %2, qk").arg(kind.payableColumn, kind.paidColumn)
        : QString();
    QSqlQuery h = Database::exec(db, QStringLiteral("select dh, shbj, zhidan, kdrq, rq, %1, jsr, bz, hjsl, hjje%2 from %3")
                                         .arg(kind.partyColumn, moneyColumns, kind.headerTable));
    while (h.next()) {
        DocumentState d;
        QString *const texts[] = {&d.dh, &d.shbj, &d.zhidan, &d.kdrq, &d.rq, &d.party, &d.jsr, &d.bz};
        for (int i = 0; i < 8; ++i)
            *texts[i] = text(h, i);
        d.hjsl = money(h, 8);
        d.hjje = money(h, 9);
        if (kind.hasMoney()) {
            d.yhe = money(h, 10);
            d.payable = money(h, 11);
            d.settled = money(h, 12);
            d.qk = money(h, 13);
        }
        const QString dh = d.dh.toUpper();
        if (s.documents.contains(dh))
            s.strays << QStringLiteral("%1: two headers %2").arg(kind.headerTable, dh);
        s.documents.insert(dh, d);
    }

    const bool cost = kind.linesCarryCost;
    QSqlQuery l = Database::exec(db, QStringLiteral("select dh, bj, %1 from %2").arg(rowColumns(cost), kind.lineTable));
    while (l.next()) {
        const QString dh = text(l, 0).toUpper();
        const QString bj = text(l, 1);
        const auto doc = s.documents.find(dh);
        if (bj == QLatin1String("dz")) {
            // Lines staged by a form that never saved stay until the form
            // opens again; under a saved number they would be posted twice.
            if (doc != s.documents.end())
                s.strays << QStringLiteral("%1: staged line under the saved number %2").arg(kind.lineTable, dh);
        } else if (doc == s.documents.end()) {
            s.strays << QStringLiteral("%1: line of no document %2").arg(kind.lineTable, dh);
        } else {
            doc->lines << rowKey(l, 2, cost);
        }
    }

    const int after = cost ? 10 : 7;
    QSqlQuery f = Database::exec(db, QStringLiteral("select dh, %1, %2, jsr, rq from %3")
                                         .arg(rowColumns(cost), kind.partyColumn, kind.ledgerTable));
    while (f.next()) {
        const QString dh = text(f, 0);
        const auto doc = s.documents.find(dh.toUpper());
        if (doc == s.documents.end())
            s.strays << QStringLiteral("%1: ledger row of no document %2").arg(kind.ledgerTable, dh);
        else
            doc->ledger << ShopState::ledgerKey(rowKey(f, 1, cost), text(f, after), text(f, after + 1), dh,
                                                text(f, after + 2));
    }
}

} // namespace

QString ShopState::lineKey(const QString &txm, const QString &ppgg, const QString &dw, Quantity sl, Money jg,
                           Money je, const Money *cbjg, const Money *cbje, const Money *maoli)
{
    QString key = QStringList{txm.toLower(), ppgg.toLower(), dw.toLower(), sl.toShortString(), jg.toShortString(),
                              je.toShortString()}
                      .join(QLatin1Char('|'));
    if (cbjg)
        key += QStringLiteral("|%1|%2|%3").arg(cbjg->toShortString(), cbje->toShortString(), maoli->toShortString());
    return key;
}

QString ShopState::ledgerKey(const QString &lineKey, const QString &party, const QString &jsr, const QString &dh,
                             const QString &rq)
{
    return QStringList{lineKey, party, jsr, dh, rq}.join(QLatin1Char('|'));
}

QString ShopState::paymentKey(const PaymentRow &r)
{
    return QStringList{r.table, r.dh, r.party, r.rq, r.je.toShortString(), r.jsr, r.bz, r.shbj}.join(QLatin1Char('|'));
}

ShopState ShopState::read(const QSqlDatabase &db)
{
    ShopState s;
    QSqlQuery p = Database::exec(db, QStringLiteral("select id, txm, ppgg, dw, kcsl, kcjg, kcje from sp"));
    while (p.next())
        s.products.insert(p.value(0).toLongLong(),
                          {text(p, 1), text(p, 2), text(p, 3), money(p, 4), money(p, 5), money(p, 6)});

    for (const DocumentKind *kind : headerKinds())
        readDocuments(db, *kind, s);
    for (DocumentState &d : s.documents) {
        d.lines.sort();
        d.ledger.sort();
    }

    for (const char *table : {"fkfx", "skfx"}) {
        const QString party = QLatin1String(table) == QLatin1String("fkfx") ? QStringLiteral("ghs") : QStringLiteral("kh");
        QSqlQuery r = Database::exec(db, QStringLiteral("select dh, %1, rq, je, jsr, bz, shbj from %2")
                                             .arg(party, QLatin1String(table)));
        while (r.next())
            s.payments << paymentKey({QLatin1String(table), text(r, 0), text(r, 1), text(r, 2), money(r, 3),
                                      text(r, 4), text(r, 5), text(r, 6)});
    }
    s.payments.sort();
    return s;
}

QStringList ShopState::differences(const ShopState &actual) const
{
    QStringList out;
    for (auto e = products.cbegin(); e != products.cend(); ++e) {
        const auto a = actual.products.constFind(e.key());
        if (a == actual.products.cend()) {
            out << QStringLiteral("product %1 (%2) missing").arg(e.key()).arg(e->ppgg);
            continue;
        }
        if (a->kcsl != e->kcsl || a->kcjg != e->kcjg || a->kcje != e->kcje)
            out << QStringLiteral("product %1 (%2 %3): stock %4, expected %5")
                       .arg(e.key()).arg(e->ppgg, e->dw, figures(*a), figures(*e));
    }
    for (auto a = actual.products.cbegin(); a != actual.products.cend(); ++a)
        if (!products.contains(a.key()))
            out << QStringLiteral("product %1 (%2) unexpected").arg(a.key()).arg(a->ppgg);

    for (auto e = documents.cbegin(); e != documents.cend(); ++e) {
        const auto a = actual.documents.constFind(e.key());
        if (a == actual.documents.cend()) {
            out << QStringLiteral("document %1 missing").arg(e.key());
            continue;
        }
        const QString dh = e.key();
        auto field = [&](const char *name, const QString &expected, const QString &got) {
            if (expected != got)
                out << QStringLiteral("document %1: %2 %3, expected %4").arg(dh, QLatin1String(name), got, expected);
        };
        field("dh", e->dh, a->dh);
        field("status", e->shbj, a->shbj);
        field("zhidan", e->zhidan, a->zhidan);
        field("kdrq", e->kdrq, a->kdrq);
        field("rq", e->rq, a->rq);
        field("party", e->party, a->party);
        field("jsr", e->jsr, a->jsr);
        field("bz", e->bz, a->bz);
        field("hjsl", e->hjsl.toShortString(), a->hjsl.toShortString());
        field("hjje", e->hjje.toShortString(), a->hjje.toShortString());
        field("yhe", e->yhe.toShortString(), a->yhe.toShortString());
        field("payable", e->payable.toShortString(), a->payable.toShortString());
        field("settled", e->settled.toShortString(), a->settled.toShortString());
        field("qk", e->qk.toShortString(), a->qk.toShortString());
        out << multisetDifferences(QStringLiteral("document %1 line").arg(dh), e->lines, a->lines);
        out << multisetDifferences(QStringLiteral("document %1 ledger row").arg(dh), e->ledger, a->ledger);
    }
    for (auto a = actual.documents.cbegin(); a != actual.documents.cend(); ++a)
        if (!documents.contains(a.key()))
            out << QStringLiteral("document %1 unexpected").arg(a.key());

    out << multisetDifferences(QStringLiteral("payment row"), payments, actual.payments);
    out << actual.strays;
    return out;
}
