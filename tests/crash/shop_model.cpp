#include "shop_model.h"

#include "common/database.h"
#include "documents/document_kind.h"
#include "expected_stock.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace {

const QString Approved = QStringLiteral("已审核");
const QString Pending = QStringLiteral("未审核");

// How each kind of document moves stock when it is approved, and the remark
// of the payment or receipt row written with it: the model's own table, so a
// kind wired to the wrong rule in the program shows.
enum class Posting { Receive, Issue, Move };
struct KindRule {
    const DocumentKind *kind;
    Posting posting;
    const char *remark;
};

const QList<KindRule> &kindRules()
{
    static const QList<KindRule> rules{{&DocumentKind::purchase(), Posting::Receive, "采购业务"},
                                       {&DocumentKind::wholesale(), Posting::Issue, "批发业务"},
                                       {&DocumentKind::retail(), Posting::Issue, "零售业务"},
                                       {&DocumentKind::movement(), Posting::Move, ""}};
    return rules;
}

const KindRule *ruleOf(const QString &dh)
{
    for (const KindRule &r : kindRules())
        if (dh.startsWith(r.kind->prefix, Qt::CaseInsensitive))
            return &r;
    return nullptr;
}

const DocumentKind *kindOf(const QString &dh)
{
    const KindRule *r = ruleOf(dh);
    return r ? r->kind : nullptr;
}

// A payment or receipt row as the journal names it.
PaymentRow paymentOf(const QJsonObject &o, const QString &shbj)
{
    return {o.value(QLatin1String("table")).toString(), o.value(QLatin1String("dh")).toString(),
            o.value(QLatin1String("party")).toString(), o.value(QLatin1String("rq")).toString(),
            Money::parse(o.value(QLatin1String("je")).toString()), o.value(QLatin1String("jsr")).toString(),
            o.value(QLatin1String("bz")).toString(), shbj};
}

Money number(const QJsonObject &o, const char *key) { return Money::parse(o.value(QLatin1String(key)).toString()); }
QString text(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); }

bool fail(QString *problem, const QString &why)
{
    *problem = why;
    return false;
}

} // namespace

ShopModel ShopModel::read(const QSqlDatabase &pristine)
{
    ShopModel m;
    m.m_state = ShopState::read(pristine);
    for (const DocumentKind *kind : {&DocumentKind::purchase(), &DocumentKind::wholesale(), &DocumentKind::movement()}) {
        const bool cost = kind->linesCarryCost;
        QSqlQuery q = Database::exec(
            pristine, QStringLiteral("select dh, txm, ppgg, dw, sl, jg, je%1 from %2 where bj <> 'dz' order by id")
                          .arg(cost ? QStringLiteral(", cbjg, cbje, maoli") : QString(), kind->lineTable));
        while (q.next()) {
            Line l;
            l.product = m.productOf(q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
            l.sl = Money::fromVariant(q.value(4));
            l.jg = Money::fromVariant(q.value(5));
            l.je = Money::fromVariant(q.value(6));
            if (cost) {
                l.cbjg = Money::fromVariant(q.value(7));
                l.cbje = Money::fromVariant(q.value(8));
                l.maoli = Money::fromVariant(q.value(9));
            }
            m.m_lines[q.value(0).toString().toUpper()] << l;
        }
    }
    const QString tables[2] = {QStringLiteral("zu"), QStringLiteral("chai")};
    for (int k = 0; k < 2; ++k) {
        QSqlQuery r = Database::exec(pristine, QStringLiteral("select spid1, spid2, xs from %1 order by rowid").arg(tables[k]));
        while (r.next())
            m.m_recipes[k][r.value(0).toLongLong()] << RecipeRow{r.value(1).toLongLong(), Money::fromVariant(r.value(2))};
    }
    return m;
}

qint64 ShopModel::productOf(const QString &txm, const QString &ppgg, const QString &dw) const
{
    for (auto p = m_state.products.cbegin(); p != m_state.products.cend(); ++p)
        if (p->txm.compare(txm, Qt::CaseInsensitive) == 0 && p->ppgg.compare(ppgg, Qt::CaseInsensitive) == 0
            && p->dw.compare(dw, Qt::CaseInsensitive) == 0)
            return p.key();
    return 0;
}

QString ShopModel::lineKey(const QString &dh, const Line &l) const
{
    const ProductState &p = m_state.products[l.product];
    const bool cost = kindOf(dh)->linesCarryCost;
    return ShopState::lineKey(p.txm, p.ppgg, p.dw, l.sl, l.jg, l.je, cost ? &l.cbjg : nullptr,
                              cost ? &l.cbje : nullptr, cost ? &l.maoli : nullptr);
}

void ShopModel::adjust(qint64 id, Quantity change)
{
    ProductState &p = m_state.products[id];
    ExpectedStock::setQuantity(p, p.kcsl + change);
}

void ShopModel::setMoney(DocumentState &d, Money paid) const
{
    d.payable = d.hjje - d.yhe;
    d.settled = paid;
    d.qk = d.payable - d.settled;
}

bool ShopModel::apply(const QJsonObject &op, const QSqlDatabase &db, QString *problem)
{
    const QString what = text(op, "do");
    if (what == QLatin1String("approve") || what == QLatin1String("hold"))
        return addDocument(op, what == QLatin1String("approve"), problem);
    if (what == QLatin1String("approvePending"))
        return approvePending(op, problem);
    if (what == QLatin1String("unapprove"))
        return unapprove(op, problem);
    if (what == QLatin1String("delete"))
        return remove(op, problem);
    if (what == QLatin1String("settle"))
        return settle(op, problem);
    if (what == QLatin1String("unsettle"))
        return unsettle(op, problem);
    if (what == QLatin1String("removeSettlement"))
        return removeSettlement(op, problem);
    if (what == QLatin1String("assemble") || what == QLatin1String("split"))
        return assemble(op, what == QLatin1String("assemble"), problem);
    if (what == QLatin1String("convert"))
        return convert(op, problem);
    if (what == QLatin1String("zero"))
        return zero(op, problem);
    if (what == QLatin1String("import"))
        return import(op, db, problem);
    return fail(problem, QStringLiteral("unknown operation %1").arg(what));
}

// Each line's stock by its kind's rule; the ledger rows; the payment or receipt
// row of what was paid at the posting.
bool ShopModel::post(const QString &dh, int direction, QString *problem)
{
    const KindRule *rule = ruleOf(dh);
    DocumentState &d = m_state.documents[dh];
    for (const Line &l : std::as_const(m_lines[dh])) {
        const ProductState &named = m_state.products[l.product];
        const qint64 id = productOf(named.txm, named.ppgg, named.dw);
        if (!id)
            return fail(problem, QStringLiteral("%1: product %2 not there").arg(dh).arg(l.product));
        ProductState &p = m_state.products[id];
        const Quantity sl = direction > 0 ? l.sl : -l.sl;
        switch (rule->posting) {
        case Posting::Receive:
            ExpectedStock::receive(p, sl, direction > 0 ? l.je : -l.je);
            break;
        case Posting::Issue:
            ExpectedStock::setQuantity(p, p.kcsl - sl);
            break;
        case Posting::Move:
            ExpectedStock::setQuantity(p, p.kcsl + sl);
            break;
        }
    }
    d.ledger.clear();
    if (direction > 0) {
        for (const Line &l : std::as_const(m_lines[dh]))
            d.ledger << ShopState::ledgerKey(lineKey(dh, l), d.party, d.jsr, d.dh, d.rq);
        d.ledger.sort();
    }
    if (direction > 0 && rule->kind->hasMoney() && !d.settled.isZero())
        m_state.payments << ShopState::paymentKey({rule->kind->settlementTable, d.dh, d.party, d.rq, d.settled, d.jsr,
                                                   QString::fromUtf8(rule->remark), Approved});
    m_state.payments.sort();
    return true;
}

bool ShopModel::addDocument(const QJsonObject &op, bool approve, QString *problem)
{
    const QString dh = text(op, "dh").toUpper();
    const DocumentKind *kind = kindOf(dh);
    if (!kind || m_state.documents.contains(dh))
        return fail(problem, QStringLiteral("%1 cannot be added").arg(dh));
    DocumentState d;
    d.dh = text(op, "dh");
    d.shbj = approve ? Approved : Pending;
    d.zhidan = text(op, "operator");
    d.kdrq = text(op, "today");
    d.rq = text(op, "rq");
    d.party = text(op, "party");
    d.jsr = text(op, "jsr");
    d.bz = text(op, "bz");
    QList<Line> lines;
    for (const QJsonValue &v : op.value(QLatin1String("lines")).toArray()) {
        const QJsonObject o = v.toObject();
        Line l;
        l.product = o.value(QLatin1String("p")).toInteger();
        if (!m_state.products.contains(l.product))
            return fail(problem, QStringLiteral("%1: no product %2").arg(dh).arg(l.product));
        l.sl = number(o, "sl");
        l.jg = number(o, "jg");
        l.je = ExpectedStock::cents(ExpectedStock::times(l.sl, l.jg));
        if (kind->linesCarryCost) {
            l.cbjg = number(o, "cbjg");
            l.cbje = ExpectedStock::cents(ExpectedStock::times(l.sl, l.cbjg));
            l.maoli = l.je - l.cbje;
        }
        d.hjsl += l.sl;
        d.hjje += l.je;
        lines << l;
    }
    m_lines[dh] = lines;
    for (const Line &l : lines)
        d.lines << lineKey(dh, l);
    d.lines.sort();
    if (kind->hasMoney()) {
        d.yhe = number(op, "yhe");
        setMoney(d, number(op, "paid"));
    }
    m_state.documents.insert(dh, d);
    return !approve || post(dh, 1, problem);
}

bool ShopModel::approvePending(const QJsonObject &op, QString *problem)
{
    const QString dh = text(op, "dh").toUpper();
    const auto d = m_state.documents.find(dh);
    if (d == m_state.documents.end() || d->shbj != Pending)
        return fail(problem, QStringLiteral("%1 is not pending").arg(dh));
    d->shbj = Approved;
    d->zhidan = text(op, "operator");
    if (kindOf(dh)->hasMoney())
        setMoney(*d, number(op, "paid"));
    return post(dh, 1, problem);
}

// Stock back by the mirror of each line's rule, ledger rows and the payment
// rows of the document (its number and its party) gone; the header keeps its
// amounts, paid and arrears.
bool ShopModel::unapprove(const QJsonObject &op, QString *problem)
{
    const QString dh = text(op, "dh").toUpper();
    const auto d = m_state.documents.find(dh);
    if (d == m_state.documents.end() || d->shbj != Approved)
        return fail(problem, QStringLiteral("%1 is not approved").arg(dh));
    d->shbj = Pending;
    const QString table = kindOf(dh)->settlementTable;
    // The key begins with the table, the number and the party.
    const QString prefix = ShopState::paymentKey({table, d->dh, d->party, {}, {}, {}, {}, {}}).section(QLatin1Char('|'), 0, 2)
        + QLatin1Char('|');
    m_state.payments.removeIf([&](const QString &key) { return !table.isEmpty() && key.startsWith(prefix); });
    return post(dh, -1, problem);
}

// Header, lines and ledger rows gone; stock and payment rows stay.
bool ShopModel::remove(const QJsonObject &op, QString *problem)
{
    const QString dh = text(op, "dh").toUpper();
    if (!m_state.documents.remove(dh))
        return fail(problem, QStringLiteral("%1 is not there").arg(dh));
    m_lines.remove(dh);
    return true;
}

// A payment settles its bill only when the bill is the row's: the same
// number and the same party.
DocumentState *ShopModel::billOf(const PaymentRow &row)
{
    const auto d = m_state.documents.find(row.dh.toUpper());
    return d != m_state.documents.end() && d->party == row.party ? &*d : nullptr;
}

bool ShopModel::settle(const QJsonObject &op, QString *problem)
{
    const PaymentRow row = paymentOf(op, Approved);
    DocumentState *d = billOf(row);
    if (!d || d->shbj != Approved)
        return fail(problem, QStringLiteral("%1 is no approved bill of %2").arg(row.dh, row.party));
    d->settled += row.je;
    d->qk = d->payable - d->settled;
    m_state.payments << ShopState::paymentKey(row);
    m_state.payments.sort();
    return true;
}

bool ShopModel::unsettle(const QJsonObject &op, QString *problem)
{
    PaymentRow row = paymentOf(op, Approved);
    const int at = int(m_state.payments.indexOf(ShopState::paymentKey(row)));
    if (at < 0)
        return fail(problem, QStringLiteral("no payment row %1").arg(ShopState::paymentKey(row)));
    row.shbj = Pending;
    m_state.payments[at] = ShopState::paymentKey(row);
    m_state.payments.sort();
    // A bill deleted meanwhile has nothing to take the amount off.
    if (DocumentState *d = billOf(row)) {
        d->settled -= row.je;
        d->qk = d->payable - d->settled;
    }
    return true;
}

bool ShopModel::removeSettlement(const QJsonObject &op, QString *problem)
{
    const QString key = ShopState::paymentKey(paymentOf(op, text(op, "shbj")));
    if (!m_state.payments.removeOne(key))
        return fail(problem, QStringLiteral("no payment row %1").arg(key));
    return true;
}

bool ShopModel::assemble(const QJsonObject &op, bool assembly, QString *problem)
{
    const qint64 whole = op.value(QLatin1String("whole")).toInteger();
    const Quantity quantity = number(op, "qty");
    const QList<RecipeRow> parts = m_recipes[assembly ? 0 : 1].value(whole);
    if (parts.isEmpty() || !m_state.products.contains(whole))
        return fail(problem, QStringLiteral("no recipe of %1").arg(whole));
    adjust(whole, assembly ? quantity : -quantity);
    for (const RecipeRow &r : parts) {
        const Quantity sl = ExpectedStock::times(r.xs, quantity);
        if (m_state.products.contains(r.part))
            adjust(r.part, assembly ? -sl : sl);
    }
    return true;
}

bool ShopModel::convert(const QJsonObject &op, QString *problem)
{
    const qint64 source = op.value(QLatin1String("source")).toInteger();
    const qint64 target = op.value(QLatin1String("target")).toInteger();
    if (!m_state.products.contains(source) || !m_state.products.contains(target))
        return fail(problem, QStringLiteral("conversion %1 -> %2: no such product").arg(source).arg(target));
    const Quantity quantity = number(op, "qty");
    adjust(source, -quantity);
    adjust(target, ExpectedStock::cents(ExpectedStock::times(number(op, "factor"), quantity)));
    return true;
}

// No stock and no value; the unit cost stays.
bool ShopModel::zero(const QJsonObject &op, QString *problem)
{
    for (const QJsonValue &v : op.value(QLatin1String("ids")).toArray()) {
        const auto p = m_state.products.find(v.toInteger());
        if (p == m_state.products.end())
            return fail(problem, QStringLiteral("no product %1 to zero").arg(v.toInteger()));
        p->kcsl = Quantity();
        p->kcje = Money();
    }
    return true;
}

bool ShopModel::import(const QJsonObject &op, const QSqlDatabase &db, QString *problem)
{
    for (const QJsonValue &v : op.value(QLatin1String("products")).toArray()) {
        const QJsonObject o = v.toObject();
        ProductState p{text(o, "txm"), text(o, "ppgg"), text(o, "dw"), number(o, "kcsl"), number(o, "kcjg"), Money()};
        p.kcje = ExpectedStock::cents(ExpectedStock::times(p.kcsl, p.kcjg));
        const QVariant id = Database::scalar(db, QStringLiteral("select id from sp where txm = ? and ppgg = ? and dw = ?"),
                                             {p.txm, p.ppgg, p.dw});
        if (!id.isValid())
            return fail(problem, QStringLiteral("imported product %1 not in the database").arg(p.ppgg));
        if (m_state.products.contains(id.toLongLong()))
            return fail(problem, QStringLiteral("imported product %1 took the id of another").arg(p.ppgg));
        m_state.products.insert(id.toLongLong(), p);
    }
    return true;
}
