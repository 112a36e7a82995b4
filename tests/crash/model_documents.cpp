/*
 * Applies the journal's document operations to the expected shop. Lines live in m_shop.lines under
 * the upper-cased number and carry a mark: dz while staged, yz once saved, ds when a saved line is
 * marked for deletion. save turns the remaining lines into saved ones and drops the ds lines;
 * abandon drops staged lines and restores ds ones. Headers live in m_shop.documents. Approving
 * calls post, which moves stock through ModelStock and writes ledger and payment rows; unapprove
 * and remove take those rows back.
 */
#include "model_documents.h"

#include "documents/document_kind.h"
#include "expected_stock.h"
#include "journal_values.h"
#include "model_kinds.h"
#include "model_stock.h"

using namespace JournalValues;

namespace {

// Header states compared against shbj; the three marks below are the lines' bj values.
const QString Approved = QStringLiteral("已审核");
const QString Pending = QStringLiteral("未审核");
const QString Staged = QStringLiteral("dz");
const QString Saved = QStringLiteral("yz");
const QString Removed = QStringLiteral("ds");

// Quantity and price at two decimals, the amount theirs, and for sales the
// cost amount at the line's unit cost and the margin.
void figure(LineState &l, Quantity sl, Money jg, bool cost)
{
    // Quantity and price are rounded to cents first, so the amount is the product of the rounded
    // figures: sl 1.005 and jg 2.00 give sl 1.01 and je 2.02.
    l.sl = ExpectedStock::cents(sl);
    l.jg = ExpectedStock::cents(jg);
    l.je = ExpectedStock::cents(ExpectedStock::times(l.sl, l.jg));
    if (cost) {
        // Uses the cbjg already on the line at the rounded quantity; the margin is the amount
        // minus the cost, both already at cents.
        l.cbje = ExpectedStock::cents(ExpectedStock::times(l.sl, l.cbjg));
        l.maoli = ExpectedStock::minus(l.je, l.cbje);
    }
}

bool isCost(const QString &dh)
{
    // A number of no known kind counts as carrying no cost.
    const ModelKinds::Rule *r = ModelKinds::of(dh);
    return r && r->kind->linesCarryCost;
}

void setMoney(DocumentState &d, Money yhe, Money paid)
{
    d.yhe = ExpectedStock::cents(yhe);
    // Needs hjje already summed. With hjje 100.00, yhe 5.00 and paid 60.00, payable is 95.00 and
    // qk is 35.00.
    d.payable = ExpectedStock::minus(d.hjje, d.yhe);
    d.settled = ExpectedStock::cents(paid);
    d.qk = ExpectedStock::minus(d.payable, d.settled);
}

} // namespace

qsizetype ModelDocuments::lineOf(const QJsonObject &op)
{
    const QJsonObject o = object(op, "line");
    const LineState named{text(op, "dh"),    text(o, "bj"),    text(o, "txm"),   text(o, "ppgg"),
                          text(o, "dw"),     number(o, "sl"),  number(o, "jg"),  number(o, "je"),
                          number(o, "cbjg"), number(o, "cbje"), number(o, "maoli")};
    // Of several lines equal in mark and figures, the first in entry order is returned.
    const QList<LineState> &lines = m_shop.lines[named.dh.toUpper()];
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].bj == named.bj && lines[i].sameLine(named))
            return i;
    return -1;
}

bool ModelDocuments::addLine(const QJsonObject &op, QString *problem)
{
    const QString dh = text(op, "dh");
    if (!ModelKinds::of(dh))
        return fail(problem, QStringLiteral("%1 is no number of a kind").arg(dh));
    LineState l{dh, Staged, text(op, "txm"), text(op, "ppgg"), text(op, "dw"), {}, {}, {}, number(op, "cbjg"), {}, {}};
    const bool cost = isCost(dh);
    // Only kinds whose lines carry cost keep a unit cost, rounded to cents before figure computes
    // the cost amount from it.
    l.cbjg = cost ? ExpectedStock::cents(l.cbjg) : Money();
    figure(l, number(op, "sl"), number(op, "jg"), cost);
    m_shop.lines[dh.toUpper()] << l;
    return true;
}

// A saved line changed in place stays changed even when the document is
// then left unsaved, and its pending header follows it at once.
bool ModelDocuments::updateLine(const QJsonObject &op, QString *problem)
{
    const QString dh = text(op, "dh").toUpper();
    const qsizetype at = lineOf(op);
    // A line marked for deletion can no longer be changed.
    if (at < 0 || m_shop.lines[dh][at].bj == Removed)
        return fail(problem, QStringLiteral("no line of %1 to change").arg(dh));
    LineState &l = m_shop.lines[dh][at];
    figure(l, number(op, "sl"), number(op, "jg"), isCost(dh));
    // Only a saved line moves the header now; a staged one counts once the document is saved.
    if (l.bj == Saved)
        followStoredLines(dh);
    return true;
}

void ModelDocuments::followStoredLines(const QString &dh)
{
    const auto d = m_shop.documents.find(dh);
    // An approved header keeps the totals it was posted with, and a number without a header has
    // nothing to follow.
    if (d == m_shop.documents.end() || d->shbj != Pending)
        return;
    d->hjsl = Quantity();
    d->hjje = Money();
    for (const LineState &l : std::as_const(m_shop.lines[dh]))
        if (l.bj != Staged) {
            d->hjsl = ExpectedStock::plus(d->hjsl, l.sl);
            d->hjje = ExpectedStock::plus(d->hjje, l.je);
        }
    if (!ModelKinds::of(dh)->kind->hasMoney())
        return;
    // The payable follows the total, and the amount paid it, as a resume shows them.
    if (d->payable != ExpectedStock::minus(d->hjje, d->yhe)) {
        d->payable = ExpectedStock::minus(d->hjje, d->yhe);
        d->settled = d->payable;
    }
    d->qk = ExpectedStock::minus(d->payable, d->settled);
}

// A staged line goes at once; a saved one is marked until the document is saved.
bool ModelDocuments::deleteLine(const QJsonObject &op, QString *problem)
{
    const QString dh = text(op, "dh").toUpper();
    const qsizetype at = lineOf(op);
    QList<LineState> &lines = m_shop.lines[dh];
    if (at < 0 || lines[at].bj == Removed)
        return fail(problem, QStringLiteral("no line of %1 to delete").arg(dh));
    // The ds mark keeps the line so abandon can restore it and save can drop it.
    if (lines[at].bj == Saved)
        lines[at].bj = Removed;
    else
        lines.removeAt(at);
    return true;
}

// Additions dropped, removals undone.
bool ModelDocuments::abandon(const QJsonObject &op, QString *)
{
    QList<LineState> &lines = m_shop.lines[text(op, "dh").toUpper()];
    lines.removeIf([](const LineState &l) { return l.bj == Staged; });
    for (LineState &l : lines)
        if (l.bj == Removed)
            l.bj = Saved;
    return true;
}

bool ModelDocuments::discardLeftovers(const QJsonObject &op, QString *problem)
{
    const QString prefix = text(op, "kind");
    if (!ModelKinds::byPrefix(prefix))
        return fail(problem, QStringLiteral("no kind %1").arg(prefix));
    // Every number under the kind's prefix is abandoned, whether or not it has a header yet.
    for (auto l = m_shop.lines.begin(); l != m_shop.lines.end(); ++l)
        if (l.key().startsWith(prefix.toUpper()))
            abandon(QJsonObject{{"dh", l.key()}}, problem);
    return true;
}

bool ModelDocuments::save(const QJsonObject &op, bool approve, bool resumed, QString *problem)
{
    const QString dh = text(op, "dh");
    const QString key = dh.toUpper();
    const ModelKinds::Rule *rule = ModelKinds::of(dh);
    if (!rule)
        return fail(problem, QStringLiteral("%1 is no number of a kind").arg(dh));
    const auto found = m_shop.documents.find(key);
    // Adding needs a number without a header; resuming needs a header that is still pending, so an
    // approved document cannot be resumed.
    if (resumed != (found != m_shop.documents.end()) || (resumed && found->shbj != Pending))
        return fail(problem, QStringLiteral("%1 cannot be %2").arg(dh, resumed ? "resumed" : "added"));
    // A new document saves its staged lines; a resumed one its saved and staged ones.
    QList<LineState> &lines = m_shop.lines[key];
    QList<LineState> saved;
    // A new document counts only its dz lines. A resumed one counts dz and yz lines, so a resumed
    // document with one saved line and one staged line totals both. A ds line is counted in
    // neither case.
    for (const LineState &l : std::as_const(lines))
        if (l.bj == Staged || (resumed && l.bj == Saved))
            saved << l;
    if (saved.isEmpty())
        return fail(problem, QStringLiteral("%1 has no lines to save").arg(dh));

    // A resumed header keeps its number and kdrq; a new one takes them from the entry.
    DocumentState d = resumed ? *found : DocumentState{};
    if (!resumed) {
        d.dh = dh;
        d.kdrq = text(op, "today");
    }
    d.shbj = approve ? Approved : Pending;
    d.zhidan = text(op, "operator");
    d.rq = text(op, "rq");
    d.party = text(op, "party");
    d.jsr = text(op, "jsr");
    d.bz = text(op, "bz");
    d.hjsl = Quantity();
    d.hjje = Money();
    for (const LineState &l : std::as_const(saved)) {
        d.hjsl = ExpectedStock::plus(d.hjsl, l.sl);
        d.hjje = ExpectedStock::plus(d.hjje, l.je);
    }
    // setMoney relies on hjje being summed just above.
    if (rule->kind->hasMoney())
        setMoney(d, number(op, "yhe"), number(op, "paid"));
    m_shop.documents.insert(key, d);
    // Posting uses the lines gathered before the marks change, so ds lines are never posted.
    if (approve)
        post(d, saved);
    // After the header is written, ds lines leave and every remaining line, staged ones included,
    // becomes saved.
    lines.removeIf([](const LineState &l) { return l.bj == Removed; });
    for (LineState &l : lines)
        l.bj = Saved;
    return true;
}

// Each line's stock by its kind's rule, in the order entered; a ledger row
// per line; the payment or receipt row of what was paid.
void ModelDocuments::post(const DocumentState &d, const QList<LineState> &lines)
{
    const ModelKinds::Rule *rule = ModelKinds::of(d.dh);
    ModelStock stock(m_shop);
    QList<LedgerState> &ledger = m_shop.ledger[d.dh.toUpper()];
    for (LineState l : lines) {
        // Lines are posted one at a time in entry order with direction 1.
        stock.post(rule->posting, l, 1);
        // The ledger row carries the header's number as written, not the upper-cased key.
        l.dh = d.dh;
        ledger << LedgerState{l, d.party, d.jsr, d.rq};
    }
    // A payment row is written only for kinds with money and a non-zero paid amount.
    if (rule->kind->hasMoney() && !d.settled.isZero())
        m_shop.payments << PaymentRow{rule->kind->settlementTable, d.dh, d.party, d.rq, d.settled, d.jsr,
                                      QString::fromUtf8(rule->remark), Approved};
}

void ModelDocuments::removePosted(const DocumentState &d, bool payments)
{
    // Number and party are matched without ASCII case, as the NOCASE columns do; rows under the
    // same number but another party stay.
    m_shop.ledger[d.dh.toUpper()].removeIf([&](const LedgerState &r) {
        return sameNoCase(r.line.dh, d.dh) && sameNoCase(r.party, d.party);
    });
    const QString table = ModelKinds::of(d.dh)->kind->settlementTable;
    // A kind whose settlement table is empty has no payment rows to match.
    if (payments && !table.isEmpty())
        m_shop.payments.removeIf([&](const PaymentRow &p) {
            return p.table == table && sameNoCase(p.dh, d.dh) && sameNoCase(p.party, d.party);
        });
}

// Stock back by the mirror of each line's rule; the ledger rows and the
// payment or receipt rows of the number and its party gone; the header keeps
// its amounts, paid and arrears.
bool ModelDocuments::unapprove(const QJsonObject &op, QString *problem)
{
    const QString dh = text(op, "dh");
    const auto d = m_shop.documents.find(dh.toUpper());
    if (d == m_shop.documents.end() || d->shbj == Pending)
        return fail(problem, QStringLiteral("%1 is not approved").arg(dh));
    ModelStock stock(m_shop);
    // Every line under the number is reversed in list order with direction -1.
    for (const LineState &l : std::as_const(m_shop.lines[dh.toUpper()]))
        stock.post(ModelKinds::of(dh)->posting, l, -1);
    removePosted(*d, true);
    d->shbj = Pending;
    return true;
}

// Header, lines and ledger rows gone; stock and payment rows stay.
bool ModelDocuments::remove(const QJsonObject &op, QString *problem)
{
    const QString dh = text(op, "dh");
    const auto d = m_shop.documents.find(dh.toUpper());
    if (d == m_shop.documents.end())
        return fail(problem, QStringLiteral("%1 is not there").arg(dh));
    m_shop.lines.remove(dh.toUpper());
    // removePosted reads the header, so it runs before erase invalidates the iterator.
    removePosted(*d, false);
    m_shop.documents.erase(d);
    return true;
}
