/*
 * Drives the crash test's document operations through DocumentSession, DocumentDeletion and
 * DocumentUnapprove, with each step wrapped in the context's run so it is journaled before and
 * after it executes. enter and resume build a session, add and edit lines through addLine and
 * editLines, and then either save it or drop it through abandon. A step that is not done leads to
 * abandon, so staged lines do not outlive their session. change deletes or un-approves a stored
 * document, and discardLeftovers clears the staged lines a killed form left behind. Every random
 * choice comes from the shared context.
 */
#include "document_work.h"

#include "common/database/stored_figure.h"
#include "documents/document_kind.h"
#include "documents/document_session.h"
#include "reports/document_deletion.h"
#include "reports/document_unapprove.h"

#include <QJsonObject>

namespace {

const QString Operator = QStringLiteral("系统管理员");
const QStringList Reasons{QStringLiteral("盘盈"), QStringLiteral("报损"), QStringLiteral("领用")};

// why gets the failure message followed by the error text, even when the document was saved. A
// saved outcome gives done, the Failed status gives failed, and every other status gives refused.
QString outcomeOf(const DocumentSession::SaveOutcome &out, QString *why)
{
    *why = out.failure.message + out.error;
    if (out.saved())
        return QStringLiteral("done");
    return out.status == DocumentSession::SaveOutcome::Status::Failed ? QStringLiteral("failed")
                                                                      : QStringLiteral("refused");
}

// A line as the database holds it: the model finds it by every column.
QJsonObject lineJson(const DocumentLine &l)
{
    return {{"bj", l.bj},
            {"txm", l.txm},
            {"ppgg", l.ppgg},
            {"dw", l.dw},
            {"sl", l.sl.toShortString()},
            {"jg", l.jg.toShortString()},
            {"je", l.je.toShortString()},
            {"cbjg", l.cbjg.toShortString()},
            {"cbje", l.cbje.toShortString()},
            {"maoli", l.maoli.toShortString()}};
}

// The first text after every text that starts with `prefix` (an ASCII prefix).
QString prefixEnd(const QString &prefix)
{
    // Raises the last character by one. For a prefix AB the end is AC, so dh >= AB and dh < AC
    // holds exactly for the numbers that start with AB.
    QString end = prefix;
    end.back() = QChar(end.back().unicode() + 1);
    return end;
}

} // namespace

// Looks first for lines that have no number, or that carry the dz or ds mark inside this kind's
// prefix range. When there are none, nothing is journaled and nothing runs.
void DocumentWork::discardLeftovers(const DocumentKind &kind)
{
    // Only what writes is an operation: the mark tells a committed one.
    if (!m_c.exists(QStringLiteral("select 1 from %1 where dh is null or dh = '' "
                                   "or (bj in ('dz', 'ds') and dh >= ? and dh < ?)").arg(kind.lineTable),
                    {kind.prefix, prefixEnd(kind.prefix)}))
        return;
    m_c.run(QJsonObject{{"do", "discard"}, {"kind", kind.prefix}}, [&](QString *) {
        DocumentSession::discardLeftovers(m_c.db(), kind);
        return QStringLiteral("done");
    });
}

QString DocumentWork::party(const DocumentKind &kind)
{
    if (kind.partyColumn == QLatin1String("ghs"))
        return m_c.pick(m_c.suppliers());
    return kind.partyColumn == QLatin1String("kh") ? m_c.pick(m_c.customers()) : m_c.pick(Reasons);
}

bool DocumentWork::addLine(DocumentSession &session)
{
    // Every product is read on each call, in id order, so the same seed picks the same product.
    // With no products the method returns false and the callers abandon the session.
    const QList<QVariantList> products = m_c.rows(QStringLiteral("select txm, ppgg, dw, kcjg from sp order by id"));
    if (products.isEmpty())
        return false;
    const QVariantList &p = m_c.pick(products);
    // Movements go out as well as in; purchases and sales stay above zero.
    Quantity sl = m_c.quantity();
    if (!session.kind().hasMoney() && m_c.oneIn(2))
        sl = -sl;
    // The price is 0.01 to 200.00 in whole cents. The cost is read from the product's kcjg column
    // as stored.
    const LineInput in{p[0].toString(), p[1].toString(), p[2].toString(), sl, m_c.cents(1, 20000),
                       StoredFigure::tryRead(p[3]).value()};   // the unit cost the code look-up shows
    // The intent is journaled before the session is touched, so a kill during addLine still leaves
    // the attempted line in the journal. The method returns true only when the session accepted
    // the line.
    return m_c.run(QJsonObject{{"do", "addLine"},
                               {"dh", session.number()},
                               {"txm", in.txm},
                               {"ppgg", in.ppgg},
                               {"dw", in.dw},
                               {"sl", in.sl.toShortString()},
                               {"jg", in.jg.toShortString()},
                               {"cbjg", in.cbjg.toShortString()}},
                   [&](QString *why) {
                       const std::optional<CheckFailure> refused = session.addLine(in);
                       if (!refused)
                           return QStringLiteral("done");
                       *why = refused->message;
                       return QStringLiteral("refused");
                   });
}

bool DocumentWork::editLines(DocumentSession &session)
{
    // Two calls in three change nothing and count as success, as does a session without lines.
    if (!m_c.oneIn(3))
        return true;
    const QList<DocumentLine> lines = session.lines();
    if (lines.isEmpty())
        return true;
    const DocumentLine line = m_c.pick(lines);
    // The line is named by its columns as they were before the change, since that is how the model
    // finds it afterwards.
    const QJsonObject named = lineJson(line);
    if (lines.size() > 1 && m_c.oneIn(2)) {
        return m_c.run(QJsonObject{{"do", "deleteLine"}, {"dh", session.number()}, {"line", named}}, [&](QString *) {
            session.deleteLine(line.id);
            return QStringLiteral("done");
        });
    }
    Quantity sl = m_c.quantity();
    // The new quantity takes the sign of the old one, so an outgoing line stays outgoing.
    if (line.sl.isNegative())
        sl = -sl;
    // Movements keep their price in the editor.
    const Money jg = session.kind().lineEditorPriceEditable ? m_c.cents(1, 20000) : line.jg;
    return m_c.run(QJsonObject{{"do", "updateLine"},
                               {"dh", session.number()},
                               {"line", named},
                               {"sl", sl.toShortString()},
                               {"jg", jg.toShortString()}},
                   [&](QString *why) {
                       // A false return from updateLine carries no message, so a fixed reason is
                       // recorded instead.
                       if (session.updateLine(line.id, sl, jg))
                           return QStringLiteral("done");
                       *why = QStringLiteral("the line editor's change was refused");
                       return QStringLiteral("refused");
                   });
}

void DocumentWork::abandon(DocumentSession &session)
{
    if (!session.hasStagedLines())
        return;
    m_c.run(QJsonObject{{"do", "abandon"}, {"dh", session.number()}}, [&](QString *) {
        session.abandon();
        return QStringLiteral("done");
    });
}

void DocumentWork::save(DocumentSession &session, DocumentHeader h, bool approve, bool resumed, const QDate &day)
{
    if (session.kind().hasMoney()) {
        const Money total = session.totals().hjje;
        // A discount below zero or above the lines' total is set back to zero. For a total of
        // 50.00 and a discount of 60.00, the discount becomes 0 and the paid part is drawn from
        // the full 50.00.
        if (h.yhe.isNegative() || h.yhe > total)
            h.yhe = Money();
        h.paid = m_c.paidPart(total.minus(h.yhe).value());
    }
    // The journaled name separates a resumed document from a new one and approving from holding,
    // which gives four names.
    const QString what = resumed ? (approve ? "approvePending" : "holdPending") : (approve ? "approve" : "hold");
    const bool saved = m_c.run(QJsonObject{{"do", what},
                                           {"dh", session.number()},
                                           {"yhe", h.yhe.toShortString()},
                                           {"paid", h.paid.toShortString()},
                                           {"operator", Operator},
                                           {"today", isoDate(day)},
                                           {"rq", isoDate(h.rq)},
                                           {"party", h.party},
                                           {"jsr", h.jsr},
                                           {"bz", h.bz}},
                               [&](QString *why) { return outcomeOf(session.save(h, approve, Operator, day), why); });
    if (!saved)
        abandon(session);   // the next document of the day would take these lines
}

void DocumentWork::enter(const DocumentKind &kind, bool approve)
{
    DocumentSession session(m_c.db(), kind);
    // One day for the number, the date and the save, also when the operation's number starts the next day.
    const QDate day = m_c.today();
    // start is not run through the journal, so when it fails nothing has been journaled and the
    // method just returns.
    if (!session.start(day).ok())
        return;
    // One to three lines are added, and the first line that is refused or fails abandons the whole
    // document.
    for (int i = 1 + int(m_c.below(3)); i > 0; --i) {
        if (!addLine(session)) {
            abandon(session);
            return;
        }
    }
    // Even after successful edits, one document in twelve is abandoned instead of saved.
    if (!editLines(session) || m_c.oneIn(12)) {
        abandon(session);
        return;
    }
    DocumentHeader h;
    h.rq = day;
    h.jsr = m_c.pick(m_c.employees());
    h.party = party(kind);
    h.bz = QStringLiteral("op %1").arg(m_c.nextOp());
    // A third of money documents get a discount of 0.00 to 0.99, capped at the lines' total.
    if (kind.hasMoney() && m_c.oneIn(3))
        h.yhe = qMin(m_c.cents(0, 99), session.totals().hjje);
    save(session, h, approve, false, day);
}

void DocumentWork::resume(const DocumentKind &kind)
{
    // The candidates are the pending documents whose number starts with the kind's prefix, in id
    // order. With none, the call does nothing.
    const QList<QVariantList> pending =
        m_c.rows(QStringLiteral("select dh from %1 where shbj = '未审核' and dh like ? || '%' order by id").arg(kind.headerTable),
                 {kind.prefix});
    if (pending.isEmpty())
        return;
    const QString dh = m_c.pick(pending)[0].toString();
    DocumentSession session(m_c.db(), kind);
    std::optional<DocumentHeader> h = session.resume(dh);
    if (!h)
        return;
    const QDate day = m_c.today();
    // A quarter of the time one line is added first. A failed add or a failed edit abandons the
    // resumed document.
    if ((m_c.oneIn(4) && !addLine(session)) || !editLines(session)) {
        abandon(session);
        return;
    }
    // The form lets the clerk change the header too.
    if (m_c.oneIn(3))
        h->jsr = m_c.pick(m_c.employees());
    if (m_c.oneIn(4))
        h->party = party(kind);
    if (m_c.oneIn(3))
        h->rq = day;
    if (m_c.oneIn(3))
        h->bz = QStringLiteral("op %1").arg(m_c.nextOp());
    // Of the eight values, 0 abandons, 1 and 2 hold the document again, and 3 to 7 approve it, all
    // under the day drawn above.
    switch (m_c.below(8)) {
    case 0:
        abandon(session);
        return;
    case 1:
    case 2:
        save(session, *h, false, true, day);
        return;
    default:
        save(session, *h, true, true, day);
    }
}

void DocumentWork::change(const DocumentKind &kind, bool remove)
{
    // Any document may be deleted; only an approved one taken back.
    const QList<QVariantList> documents =
        m_c.rows(QStringLiteral("select dh from %1 where dh like ? || '%'%2 order by id")
                     .arg(kind.headerTable, remove ? QString() : QStringLiteral(" and shbj = '已审核'")),
                 {kind.prefix});
    if (documents.isEmpty())
        return;
    const QString dh = m_c.pick(documents)[0].toString();
    // Both use cases return a DocumentChange, mapped the same way as outcomeOf: done, failed for
    // the Failed status, and refused for anything else. why gets the failure message in every
    // case.
    m_c.run(QJsonObject{{"do", remove ? "delete" : "unapprove"}, {"dh", dh}}, [&](QString *why) {
        const DocumentChange change = remove ? DocumentDeletion::run(m_c.db(), kind, dh)
                                             : DocumentUnapprove::run(m_c.db(), kind, dh);
        *why = change.failure.message;
        if (change.done())
            return QStringLiteral("done");
        return change.status == DocumentChange::Status::Failed ? QStringLiteral("failed") : QStringLiteral("refused");
    });
}
