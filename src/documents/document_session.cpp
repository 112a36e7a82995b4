#include "document_session.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "common/widgets/typed_figure.h"
#include "document_checks.h"
#include "document_poster.h"
#include "shared_number.h"
#include "stored_document.h"

#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

namespace {

const QString Pending = QStringLiteral("未审核");
const QString Approved = QStringLiteral("已审核");

QString isoDate(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The first text after every text that starts with `prefix` (an ASCII prefix).
QString prefixEnd(const QString &prefix)
{
    QString end = prefix;
    end.back() = QChar(end.back().unicode() + 1);
    return end;
}

} // namespace

DocumentSession::DocumentSession(const QSqlDatabase &db, const DocumentKind &kind)
    : m_db(db), m_kind(kind)
{
}

void DocumentSession::discardLeftovers(const QSqlDatabase &db, const DocumentKind &kind)
{
    Database::transaction(db, [&] {
        // Lines staged without a number belong to no document and could never be saved.
        Database::exec(db, QStringLiteral("delete from %1 where dh is null or dh = ''").arg(kind.lineTable));
        // A kind whose tables are its own clears them whole: a resumed
        // document may carry any number. One that shares them takes its
        // numbers as a range of the mark index (dh >= "XSD" and dh < "XSE"):
        // a LIKE on a bound pattern reads every line of the table.
        QString among;
        QVariantList numbers;
        if (kind.onlyPrefixedNumbers) {
            among = QStringLiteral(" and dh >= ? and dh < ?");
            numbers = {kind.prefix, prefixEnd(kind.prefix)};
        }
        Database::exec(db, QStringLiteral("delete from %1 where bj = 'dz'%2").arg(kind.lineTable, among), numbers);
        Database::exec(db, QStringLiteral("update %1 set bj = 'yz' where bj = 'ds'%2").arg(kind.lineTable, among),
                       numbers);
    });
}

DocumentNumberer::Result DocumentSession::start(const QDate &today)
{
    const DocumentNumberer::Result r = DocumentNumberer::first(m_db, m_kind, today);
    m_mode = Mode::New;
    // Without a new number the form holds none: lines are never staged under
    // a number that is already saved, nor under no number at all.
    m_number = r.ok() ? r.number : QString();
    return r;
}

QList<DocumentLine> DocumentSession::lines() const
{
    return StoredDocument::readLines(m_db, m_kind, m_number,
                                     m_mode == Mode::New ? QStringLiteral("bj = 'dz'") : QStringLiteral("bj <> 'ds'"));
}

DocumentSession::Totals DocumentSession::totals() const
{
    return totalsOf(lines());
}

DocumentSession::Totals DocumentSession::totalsOf(const QList<DocumentLine> &lines) const
{
    Totals t;
    for (const DocumentLine &l : lines) {
        t.hjsl = held(t.hjsl.plus(l.sl), QStringLiteral("总数量"));
        t.hjje = held(t.hjje.plus(l.je), QStringLiteral("总金额"));
    }
    return t;
}

void DocumentSession::computeAmounts(DocumentLine *line) const
{
    auto amount = [&](const std::optional<Money> &value, const QString &label) {
        return StoredFigure::result(value, StoredDocument::lineFigureName(m_number, line->ppgg, label));
    };
    line->je = amount(line->sl.times(line->jg), QStringLiteral("金额")).round2();
    if (!m_kind.linesCarryCost)
        return;
    line->cbje = amount(line->sl.times(line->cbjg), QStringLiteral("成本额")).round2();
    line->maoli = amount(line->je.minus(line->cbje), QStringLiteral("毛利润"));
}

std::optional<CheckFailure> DocumentSession::addLine(const LineInput &in)
{
    if (m_number.isEmpty())
        return CheckFailure{NoNumberMessage, QString()};
    if (in.ppgg.trimmed().isEmpty())
        return CheckFailure{QStringLiteral("商品不可为空！"), m_kind.emptyProductField};
    if (const std::optional<CheckFailure> refused = lineRefusal(in.sl, in.jg, in.cbjg))
        return refused;
    DocumentLine l;
    l.ppgg = in.ppgg;
    l.sl = in.sl.round2();
    l.jg = in.jg.round2();
    l.cbjg = in.cbjg.round2();
    computeAmounts(&l);
    // The document's totals must still be figures once the line is in.
    totalsOf(lines() << l);
    if (m_kind.linesCarryCost) {
        Database::exec(m_db,
                       QStringLiteral("insert into %1 (dh, bj, txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli) "
                                      "values (?, 'dz', ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(m_kind.lineTable),
                       {m_number, in.txm, in.ppgg, in.dw, StoredFigure::bind(l.sl), StoredFigure::bind(l.jg),
                        StoredFigure::bind(l.je), StoredFigure::bind(l.cbjg), StoredFigure::bind(l.cbje),
                        StoredFigure::bindExact(l.maoli)});
    } else {
        Database::exec(m_db,
                       QStringLiteral("insert into %1 (dh, bj, txm, ppgg, dw, sl, jg, je) "
                                      "values (?, 'dz', ?, ?, ?, ?, ?, ?)").arg(m_kind.lineTable),
                       {m_number, in.txm, in.ppgg, in.dw, StoredFigure::bind(l.sl), StoredFigure::bind(l.jg),
                        StoredFigure::bind(l.je)});
    }
    return std::nullopt;
}

void DocumentSession::deleteLine(qint64 id)
{
    Database::exec(m_db, QStringLiteral("delete from %1 where id = ? and dh = ? and bj = 'dz'").arg(m_kind.lineTable),
                   {id, m_number});
    if (m_mode == Mode::Modify)
        Database::exec(m_db,
                       QStringLiteral("update %1 set bj = 'ds' where id = ? and dh = ? and bj = 'yz'").arg(m_kind.lineTable),
                       {id, m_number});
}

void DocumentSession::abandon()
{
    Database::transaction(m_db, [&] { dropStaged(); });
}

void DocumentSession::dropStaged()
{
    if (m_number.isEmpty())
        return;
    Database::exec(m_db, QStringLiteral("delete from %1 where dh = ? and bj = 'dz'").arg(m_kind.lineTable), {m_number});
    Database::exec(m_db, QStringLiteral("update %1 set bj = 'yz' where dh = ? and bj = 'ds'").arg(m_kind.lineTable),
                   {m_number});
}

bool DocumentSession::hasStagedLines() const
{
    if (m_number.isEmpty())
        return false;
    return Database::exec(m_db,
                          QStringLiteral("select 1 from %1 where dh = ? and bj in ('dz', 'ds') limit 1").arg(m_kind.lineTable),
                          {m_number})
        .next();
}

std::optional<CheckFailure> DocumentSession::lineRefusal(Quantity sl, Money jg, Money cbjg) const
{
    // Each figure is tested as it is written, rounded to two decimals.
    if (sl.round2().isZero())
        return CheckFailure{ZeroQuantityMessage, QStringLiteral("sl")};
    if (!TypedFigure::fits(sl))
        return CheckFailure{TypedFigure::limitMessage(QStringLiteral("数量")), QStringLiteral("sl")};
    if (!TypedFigure::fits(jg))
        return CheckFailure{TypedFigure::limitMessage(QStringLiteral("单价")), QStringLiteral("jg")};
    if (!TypedFigure::productFits(sl, jg) || (m_kind.linesCarryCost && !TypedFigure::productFits(sl, cbjg)))
        return CheckFailure{AmountTooLargeMessage, QStringLiteral("sl")};
    return std::nullopt;
}

std::optional<DocumentLine> DocumentSession::updateLine(qint64 id, Quantity sl, Money jg)
{
    QList<DocumentLine> all = lines();
    const auto found = std::find_if(all.begin(), all.end(), [id](const DocumentLine &l) { return l.id == id; });
    if (found == all.end() || lineRefusal(sl, jg, found->cbjg))
        return std::nullopt;
    DocumentLine *line = &*found;
    line->sl = sl.round2();
    line->jg = jg.round2();
    // The unit cost stays what it was when the line was entered.
    computeAmounts(line);
    // The document's totals, with the line as changed, must still be figures.
    totalsOf(all);
    QString sql = QStringLiteral("update %1 set sl = ?, jg = ?, je = ?").arg(m_kind.lineTable);
    QVariantList values{StoredFigure::bind(line->sl), StoredFigure::bind(line->jg), StoredFigure::bind(line->je)};
    if (m_kind.linesCarryCost) {
        sql += QStringLiteral(", cbje = ?, maoli = ?");
        values << StoredFigure::bind(line->cbje) << StoredFigure::bindExact(line->maoli);
    }
    sql += QStringLiteral(" where id = ? and dh = ?");
    values << id << m_number;
    Failure failure;
    const bool written = Database::transaction(m_db, [&] {
        Database::exec(m_db, sql, values);
        // A saved line of a resumed document is changed in place and stays
        // changed even if the document is then left unsaved: its stored
        // header follows at once.
        if (m_mode == Mode::Modify && line->bj != QLatin1String("dz"))
            writeStoredTotals();
    }, &failure);
    if (!written)
        throw DbError(failure.detail, failure.message);
    return *line;
}

void DocumentSession::followTotals(DocumentHeader &h, const Totals &t) const
{
    h.hjsl = t.hjsl;
    h.hjje = t.hjje;
    if (!m_kind.hasMoney())
        return;
    const Money payable = payableOf(h);
    if (h.payable != payable) {
        h.payable = payable;
        h.paid = payable;
    }
}

Money DocumentSession::held(const std::optional<Money> &value, const QString &label) const
{
    return StoredFigure::result(value, StoredDocument::figureName(m_number, label));
}

Money DocumentSession::payableOf(const DocumentHeader &h) const
{
    return held(h.hjje.minus(h.yhe), m_kind.payableWord + QStringLiteral("额"));
}

Money DocumentSession::owedOf(const DocumentHeader &h) const
{
    return held(h.payable.minus(h.paid), QStringLiteral("欠款"));
}

void DocumentSession::writeStoredTotals()
{
    // The lines stored with the header: the saved ones, those marked for
    // removal included (abandoning the document brings them back).
    const Totals t = totalsOf(StoredDocument::readLines(m_db, m_kind, m_number, QStringLiteral("bj <> 'dz'")));
    DocumentHeader h;
    QString sets = QStringLiteral("hjsl = ?, hjje = ?");
    if (m_kind.hasMoney()) {
        QSqlQuery q = Database::exec(m_db, QStringLiteral("select yhe, %1, %2 from %3 where dh = ? and shbj = ?")
                                               .arg(m_kind.payableColumn, m_kind.paidColumn, m_kind.headerTable),
                                     {m_number, Pending});
        if (!q.next())
            return;
        StoredDocument::readSettlement(q, 0, m_kind, m_number, &h);
        sets += QStringLiteral(", %1 = ?, %2 = ?, qk = ?").arg(m_kind.payableColumn, m_kind.paidColumn);
    }
    followTotals(h, t);
    QVariantList values{StoredFigure::bindExact(h.hjsl), StoredFigure::bindExact(h.hjje)};
    if (m_kind.hasMoney())
        values << StoredFigure::bindExact(h.payable) << StoredFigure::bindExact(h.paid)
               << StoredFigure::bindExact(owedOf(h));
    values << m_number << Pending;
    Database::exec(m_db, QStringLiteral("update %1 set %2 where dh = ? and shbj = ?").arg(m_kind.headerTable, sets),
                   values);
}

std::optional<DocumentHeader> DocumentSession::resume(const QString &number, QString *refusal)
{
    // Without a number the document's lines cannot be told from lines staged
    // without one, which the form clears when it opens.
    if (number.isEmpty())
        return std::nullopt;
    // Read, and a shared number refused, before abandon() lets go of the document in hand.
    const std::optional<StoredDocument> doc =
        StoredDocument::readAlone(m_db, m_kind, number, QStringLiteral("取单"), refusal);
    if (!doc || doc->shbj != Pending
        || (m_kind.onlyPrefixedNumbers && !doc->dh.startsWith(m_kind.prefix, Qt::CaseInsensitive)))
        return std::nullopt;
    DocumentHeader h = doc->header;
    // The document in hand is let go only with the totals of the one taken up
    // held: when they cannot be, both stay as they were.
    const Mode mode = m_mode;
    const QString previous = m_number;
    Failure failure;
    const bool taken = Database::transaction(m_db, [&] {
        dropStaged();
        m_mode = Mode::Modify;
        m_number = number;
        followTotals(h, totals());
    }, &failure);
    if (!taken) {
        m_mode = mode;
        m_number = previous;
        throw DbError(failure.detail, failure.message);
    }
    return h;
}

QString DocumentSession::takenMessage(const QString &number, const QString &operation)
{
    return QStringLiteral("单号%1已被其他单据使用，不能%2！请按开单-F5重新开单。").arg(number, operation);
}

bool DocumentSession::stillPending() const
{
    return Database::exists(m_db, QStringLiteral("select 1 from %1 where dh = ? and shbj = ?").arg(m_kind.headerTable),
                            {m_number, Pending});
}

bool DocumentSession::writeHeader(const DocumentHeader &h, bool approve, const QString &operatorName,
                                  const QDate &today)
{
    QStringList columns{QStringLiteral("shbj"), QStringLiteral("zhidan"), QStringLiteral("rq"),
                        m_kind.partyColumn, QStringLiteral("hjsl"), QStringLiteral("hjje"),
                        QStringLiteral("jsr"), QStringLiteral("bz")};
    QVariantList values{approve ? Approved : Pending, operatorName, isoDate(h.rq), h.party,
                        StoredFigure::bindExact(h.hjsl), StoredFigure::bindExact(h.hjje), h.jsr, h.bz};
    if (m_kind.hasMoney()) {
        columns << QStringLiteral("yhe") << m_kind.payableColumn << m_kind.paidColumn << QStringLiteral("qk");
        values << StoredFigure::bind(h.yhe) << StoredFigure::bindExact(h.payable) << StoredFigure::bindExact(h.paid)
               << StoredFigure::bindExact(owedOf(h));
    }
    if (m_mode == Mode::New) {
        columns << QStringLiteral("kdrq") << QStringLiteral("dh");
        values << isoDate(today) << m_number;
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        Database::exec(m_db, QStringLiteral("insert into %1 (%2) values (%3)")
                                 .arg(m_kind.headerTable, columns.join(QStringLiteral(", ")),
                                      marks.join(QStringLiteral(", "))),
                       values);
        return true;
    }
    // A resumed document is written by its number, and only while it is still pending.
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    values << m_number << Pending;
    QSqlQuery q = Database::exec(m_db, QStringLiteral("update %1 set %2 where dh = ? and shbj = ?")
                                           .arg(m_kind.headerTable, sets.join(QStringLiteral(", "))),
                                 values);
    return q.numRowsAffected() >= 1;
}

DocumentSession::SaveOutcome DocumentSession::save(DocumentHeader h, bool approve, const QString &operatorName,
                                                   const QDate &today)
{
    SaveOutcome out;
    const QString operation = approve ? QStringLiteral("结单") : QStringLiteral("挂单");
    QList<DocumentLine> docLines;
    try {
        // A resumed document shared with another header, or deleted from its
        // list meanwhile (its lines went along): say so before the checks
        // complain about lines that are not, or no longer, its own.
        if (m_mode == Mode::Modify) {
            if (const auto shared = SharedNumber::refusal(m_db, m_kind.headerTable, m_number, operation)) {
                out.status = SaveOutcome::Status::Shared;
                out.error = *shared;
                return out;
            }
            if (!stillPending()) {
                out.status = SaveOutcome::Status::Gone;
                out.error = GoneMessage;
                return out;
            }
        }
        docLines = lines();
        // What is saved follows the lines themselves, not what a field last showed.
        const Totals t = totalsOf(docLines);
        h.hjsl = t.hjsl;
        h.hjje = t.hjje;
        h.yhe = h.yhe.round2();
        h.paid = h.paid.round2();
        // A 抹零额 past what a field takes is refused by the checks below.
        h.payable = TypedFigure::fits(h.yhe) ? payableOf(h) : Money();
    } catch (const DbError &e) {
        out.error = Failure::fromDbError(e).message;
        return out;
    }
    if (const auto failure = DocumentChecks::check(m_kind, h, int(docLines.size()),
                                                   approve ? DocumentChecks::Purpose::Close
                                                           : DocumentChecks::Purpose::Hold)) {
        out.status = SaveOutcome::Status::CheckFailed;
        out.failure = *failure;
        return out;
    }

    bool gone = false;
    bool taken = false;
    Failure failure;
    const bool ok = Database::commitIf(m_db, [&] {
        // Another writer may have given a row the new document's number since
        // it was issued; asked in the save's own transaction, so none can
        // come between the question and the write.
        if (m_mode == Mode::New && DocumentNumberer::isCarried(m_db, m_kind, m_number)) {
            taken = true;
            return false;
        }
        if (!writeHeader(h, approve, operatorName, today)) {
            gone = true;
            return false;
        }
        if (approve)
            DocumentPoster::post(m_db, m_kind, m_number, h, docLines);
        Database::exec(m_db, QStringLiteral("update %1 set bj = 'yz' where dh = ? and bj = 'dz'").arg(m_kind.lineTable),
                       {m_number});
        Database::exec(m_db, QStringLiteral("delete from %1 where dh = ? and bj = 'ds'").arg(m_kind.lineTable),
                       {m_number});
        return true;
    }, &failure);
    out.error = failure.message;
    if (!ok) {
        if (gone) {
            out.status = SaveOutcome::Status::Gone;
            out.error = GoneMessage;
        } else if (taken) {
            out.status = SaveOutcome::Status::Shared;
            out.error = takenMessage(m_number, operation);
        }
        return out;
    }

    out.status = SaveOutcome::Status::Saved;
    out.savedNumber = m_number;
    try {
        if (m_mode == Mode::New) {
            out.next = DocumentNumberer::next(m_db, m_kind, m_number, today);
            if (out.next.ok())
                m_number = out.next.number;
            else if (out.next.status == DocumentNumberer::Result::Status::Unchanged)
                out.next = start(today);   // never stage lines under a saved number
        } else {
            out.next = start(today);
        }
    } catch (const DbError &e) {
        out.next.status = DocumentNumberer::Result::Status::Unchanged;
        out.error = Failure::fromDbError(e).message;
    }
    m_mode = Mode::New;
    return out;
}
