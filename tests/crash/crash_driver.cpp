#include "crash_driver.h"

#include "common/database.h"
#include "documents/document_session.h"
#include "documents/recipe_kind.h"
#include "documents/stock_zeroing.h"
#include "documents/stock_assembly.h"
#include "documents/unit_conversion.h"
#include "masterdata/master_data_import.h"
#include "reports/document_deletion.h"
#include "reports/document_unapprove.h"
#include "settlement/settlement_book.h"
#include "settlement/settlement_kind.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString Operator = QStringLiteral("系统管理员");
const QStringList Reasons{QStringLiteral("盘盈"), QStringLiteral("报损"), QStringLiteral("领用")};

// The tables the operations write; a write to any of them marks the operation.
const QStringList MarkedTables{
    QStringLiteral("sp"),    QStringLiteral("cgglz"), QStringLiteral("cgglc"), QStringLiteral("cgfx"),
    QStringLiteral("xsglz"), QStringLiteral("xsglc"), QStringLiteral("xsfx"),  QStringLiteral("rkglz"),
    QStringLiteral("rkglc"), QStringLiteral("rkfx"),  QStringLiteral("fkfx"),  QStringLiteral("skfx"),
    QStringLiteral("zu"),    QStringLiteral("chai")};

// What the import workbook holds, after its mark is replaced by `n`.
QJsonArray importedProducts(const QString &n)
{
    auto row = [&](const char *letter, const char *unit, const char *kcsl, const char *kcjg) {
        return QJsonObject{{"txm", QStringLiteral("CI%1%2").arg(n, QLatin1String(letter))},
                           {"ppgg", QStringLiteral("Crash lamp %1 %2").arg(n, QLatin1String(letter))},
                           {"dw", QString::fromUtf8(unit)},
                           {"kcsl", QLatin1String(kcsl)},
                           {"kcjg", QLatin1String(kcjg)}};
    };
    return {row("A", "个", "3", "10"), row("B", "盏", "12.5", "2.25"), row("C", "套", "0", "99.99")};
}

QString isoDate(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString outcomeOf(const Failure &failure, QString *why)
{
    *why = failure.message;
    return failure.detail.isEmpty() ? QStringLiteral("refused") : QStringLiteral("failed");
}

QString outcomeOf(const DocumentSession::SaveOutcome &out, QString *why)
{
    *why = out.failure.message + out.error;
    if (out.saved())
        return QStringLiteral("done");
    return out.status == DocumentSession::SaveOutcome::Status::Failed ? QStringLiteral("failed")
                                                                      : QStringLiteral("refused");
}

// The stock operations' outcomes: Done, Failed, or a refusal of their own.
template <typename Outcome>
QString outcomeOf(Outcome outcome, const Failure &failure, QString *why)
{
    if (outcome == Outcome::Done)
        return QStringLiteral("done");
    *why = failure.message;
    return outcome == Outcome::Failed ? QStringLiteral("failed") : QStringLiteral("refused");
}

} // namespace

CrashDriver::CrashDriver(QSqlDatabase db, quint32 seed, const QString &workbook, const QString &workDir)
    : m_db(db), m_rng(seed), m_workbook(workbook), m_workDir(workDir)
{
}

QList<QVariantList> CrashDriver::rows(const QString &sql, const QVariantList &values) const
{
    QList<QVariantList> out;
    QSqlQuery q = Database::exec(m_db, sql, values);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

bool CrashDriver::prepare(CrashJournal *journal, const QString &journalPath, QString *error)
{
    auto names = [&](const char *sql) {
        QStringList out;
        for (const QVariantList &r : rows(QLatin1String(sql)))
            out << r.value(0).toString();
        return out;
    };
    m_employees = names("select xm from yg order by id");
    m_suppliers = names("select mc from ghs order by id");
    m_customers = names("select mc from kh order by id");
    if (m_employees.isEmpty() || m_suppliers.isEmpty() || m_customers.isEmpty()) {
        *error = QStringLiteral("the shop has no employees, suppliers or customers");
        return false;
    }
    for (const DocumentKind *kind : {&DocumentKind::purchase(), &DocumentKind::wholesale(), &DocumentKind::retail(),
                                     &DocumentKind::movement()})
        DocumentSession::discardLeftovers(m_db, *kind);

    m_journal = journal;
    if (!journal)
        return true;
    m_op = CrashJournal::nextOp(journalPath);
    Database::exec(m_db, QStringLiteral("create table if not exists crash_done (op integer primary key)"));
    Database::exec(m_db, QStringLiteral("create temp table crash_current (op integer)"));
    Database::exec(m_db, QStringLiteral("insert into crash_current values (null)"));
    for (const QString &table : MarkedTables) {
        for (const char *event : {"insert", "update", "delete"}) {
            Database::exec(m_db, QStringLiteral("create temp trigger crash_%1_%2 after %2 on main.%1 begin "
                                                "insert or ignore into crash_done (op) "
                                                "select op from crash_current where op is not null; end")
                                     .arg(table, QLatin1String(event)));
        }
    }
    return true;
}

void CrashDriver::mark(qint64 op)
{
    Database::exec(m_db, QStringLiteral("update crash_current set op = ?"), {op ? QVariant(op) : QVariant()});
}

void CrashDriver::run(QJsonObject intent, const Work &work)
{
    const qint64 op = m_op++;
    intent.insert(QStringLiteral("op"), op);
    if (m_journal) {
        m_journal->append(intent);
        mark(op);
    }
    QString why;
    const QString result = work(&why);
    if (m_journal) {
        mark(0);
        QJsonObject line{{"op", op}, {"result", result}};
        if (!why.isEmpty())
            line.insert(QStringLiteral("why"), why);
        m_journal->append(line);
    }
}

QDate CrashDriver::today() const
{
    // A hundred operations a day keeps every kind far below 999 numbers a day.
    return QDate(2025, 1, 1).addDays(m_op / 100);
}

Money CrashDriver::cents(qint64 from, qint64 to)
{
    return Money::fromRaw(100 * (from + qint64(m_rng.bounded(quint64(to - from + 1)))));
}

Money CrashDriver::paidPart(Money payable)
{
    if (payable.raw() <= 0)
        return Money();
    switch (m_rng.bounded(3)) {
    case 0:
        return Money();
    case 1:
        return payable;
    default:
        return cents(0, payable.raw() / 100);
    }
}

bool CrashDriver::step()
{
    static const QList<std::function<void(CrashDriver *)>> operations{
        [](CrashDriver *d) { d->document(DocumentKind::purchase(), true); },
        [](CrashDriver *d) { d->document(DocumentKind::wholesale(), true); },
        [](CrashDriver *d) { d->document(DocumentKind::retail(), true); },
        [](CrashDriver *d) { d->document(DocumentKind::movement(), true); },
        [](CrashDriver *d) { d->document(DocumentKind::purchase(), false); },
        [](CrashDriver *d) { d->document(DocumentKind::wholesale(), false); },
        [](CrashDriver *d) { d->document(DocumentKind::movement(), false); },
        [](CrashDriver *d) { d->approvePending(DocumentKind::purchase()); },
        [](CrashDriver *d) { d->approvePending(DocumentKind::wholesale()); },
        [](CrashDriver *d) { d->approvePending(DocumentKind::retail()); },
        [](CrashDriver *d) { d->approvePending(DocumentKind::movement()); },
        [](CrashDriver *d) { d->changeDocument(DocumentKind::purchase(), false); },
        [](CrashDriver *d) { d->changeDocument(DocumentKind::retail(), false); },
        [](CrashDriver *d) { d->changeDocument(DocumentKind::movement(), false); },
        [](CrashDriver *d) { d->changeDocument(DocumentKind::wholesale(), true); },
        [](CrashDriver *d) { d->changeDocument(DocumentKind::movement(), true); },
        [](CrashDriver *d) { d->settle(SettlementKind::payment()); },
        [](CrashDriver *d) { d->settle(SettlementKind::receipt()); },
        [](CrashDriver *d) { d->changeSettlement(SettlementKind::payment(), false); },
        [](CrashDriver *d) { d->changeSettlement(SettlementKind::receipt(), false); },
        [](CrashDriver *d) { d->changeSettlement(SettlementKind::payment(), true); },
        [](CrashDriver *d) { d->changeSettlement(SettlementKind::receipt(), true); },
        [](CrashDriver *d) { d->assemble(RecipeKind::assembly()); },
        [](CrashDriver *d) { d->assemble(RecipeKind::split()); },
        [](CrashDriver *d) { d->convert(); },
        [](CrashDriver *d) { d->convert(); },
        [](CrashDriver *d) { d->zero(); },
        [](CrashDriver *d) { d->import(); },
    };
    try {
        pick(operations)(this);
        return true;
    } catch (const DbError &e) {
        AppLog::write(e.message());
        return false;
    }
}

void CrashDriver::document(const DocumentKind &kind, bool approve)
{
    DocumentSession session(m_db, kind);
    // One day for the number, the date and the save, also when the operation's number starts the next day.
    const QDate day = today();
    if (!session.start(day).ok())
        return;
    const QList<QVariantList> products = rows(QStringLiteral("select id, txm, ppgg, dw, kcjg from sp order by id"));
    const bool movement = !kind.hasMoney();
    QJsonArray lines;
    Money total;
    const int count = 1 + int(m_rng.bounded(3));
    for (int i = 0; i < count; ++i) {
        const QVariantList &p = pick(products);
        // Movements go out as well as in; purchases and sales stay above zero.
        Quantity sl = Quantity::fromInt(1 + m_rng.bounded(20));
        if (m_rng.bounded(4) == 0)
            sl += Quantity::fromRaw(5000);
        if (movement && m_rng.bounded(2))
            sl = -sl;
        const Money jg = cents(1, 20000);
        const Money cbjg = Money::fromVariant(p[4]);   // the unit cost the code look-up shows
        if (session.addLine({p[1].toString(), p[2].toString(), p[3].toString(), sl, jg, cbjg})) {
            session.abandon();
            return;
        }
        total += (sl * jg).round2();
        lines.append(QJsonObject{{"p", p[0].toLongLong()},
                                 {"sl", sl.toShortString()},
                                 {"jg", jg.toShortString()},
                                 {"cbjg", cbjg.toShortString()}});
    }
    DocumentHeader h;
    h.rq = day;
    h.jsr = pick(m_employees);
    h.party = kind.partyColumn == QLatin1String("ghs") ? pick(m_suppliers)
        : kind.partyColumn == QLatin1String("kh")      ? pick(m_customers)
                                                       : pick(Reasons);
    h.bz = QStringLiteral("op %1").arg(m_op);
    if (!movement) {
        h.yhe = m_rng.bounded(3) == 0 ? qMin(cents(0, 99), total) : Money();
        h.paid = paidPart(total - h.yhe);
    }
    QJsonObject intent{{"do", approve ? "approve" : "hold"},
                       {"dh", session.number()},
                       {"lines", lines},
                       {"yhe", h.yhe.toShortString()},
                       {"paid", h.paid.toShortString()},
                       {"operator", Operator},
                       {"today", isoDate(day)},
                       {"rq", isoDate(h.rq)},
                       {"party", h.party},
                       {"jsr", h.jsr},
                       {"bz", h.bz}};
    bool saved = false;
    run(intent, [&](QString *why) {
        const DocumentSession::SaveOutcome out = session.save(h, approve, Operator, day);
        saved = out.saved();
        return outcomeOf(out, why);
    });
    if (!saved)
        session.abandon();   // the next document of the day would take these lines
}

void CrashDriver::approvePending(const DocumentKind &kind)
{
    const QList<QVariantList> pending =
        rows(QStringLiteral("select dh from %1 where shbj = '未审核' and dh like ? || '%' order by id").arg(kind.headerTable),
             {kind.prefix});
    if (pending.isEmpty())
        return;
    const QString dh = pick(pending)[0].toString();
    DocumentSession session(m_db, kind);
    std::optional<DocumentHeader> h = session.resume(dh);
    if (!h)
        return;
    if (kind.hasMoney())
        h->paid = paidPart(h->hjje - h->yhe);
    run(QJsonObject{{"do", "approvePending"}, {"dh", dh}, {"paid", h->paid.toShortString()}, {"operator", Operator}},
        [&](QString *why) { return outcomeOf(session.save(*h, true, Operator, today()), why); });
}

void CrashDriver::changeDocument(const DocumentKind &kind, bool remove)
{
    // Any document may be deleted; only an approved one taken back.
    const QList<QVariantList> documents =
        rows(QStringLiteral("select dh from %1 where dh like ? || '%'%2 order by id")
                 .arg(kind.headerTable, remove ? QString() : QStringLiteral(" and shbj = '已审核'")),
             {kind.prefix});
    if (documents.isEmpty())
        return;
    const QString dh = pick(documents)[0].toString();
    run(QJsonObject{{"do", remove ? "delete" : "unapprove"}, {"dh", dh}}, [&](QString *why) {
        const DocumentChange change = remove ? DocumentDeletion::run(m_db, kind, dh)
                                             : DocumentUnapprove::run(m_db, kind, dh);
        *why = change.failure.message;
        if (change.done())
            return QStringLiteral("done");
        return change.status == DocumentChange::Status::Failed ? QStringLiteral("failed") : QStringLiteral("refused");
    });
}

void CrashDriver::settle(const SettlementKind &kind)
{
    const QList<QVariantList> bills =
        rows(QStringLiteral("select dh, %1, qk from %2 where shbj = '已审核' and qk > 0 order by id")
                 .arg(kind.partyColumn, kind.billTable));
    if (bills.isEmpty())
        return;
    const QVariantList &bill = pick(bills);
    const Money arrears = Money::fromVariant(bill[2]);
    const SettlementEntry entry{today(), bill[0].toString(), bill[1].toString(), pick(m_employees),
                                QStringLiteral("op %1").arg(m_op), cents(1, qMax<qint64>(1, arrears.raw() / 100))};
    run(QJsonObject{{"do", "settle"},
                    {"table", kind.rowTable},
                    {"dh", entry.dh},
                    {"party", entry.party},
                    {"rq", isoDate(entry.date)},
                    {"je", entry.amount.toShortString()},
                    {"jsr", entry.jsr},
                    {"bz", entry.bz}},
        [&](QString *why) {
            Failure failure;
            qint64 id = 0;
            return SettlementBook(m_db, kind).add(entry, &id, &failure) ? QStringLiteral("done")
                                                                        : outcomeOf(failure, why);
        });
}

void CrashDriver::changeSettlement(const SettlementKind &kind, bool remove)
{
    // Any row may be removed; only an approved one taken back.
    const QList<QVariantList> candidates =
        rows(QStringLiteral("select id, dh, %1, rq, je, jsr, bz, shbj from %2%3 order by id")
                 .arg(kind.partyColumn, kind.rowTable, remove ? QString() : QStringLiteral(" where shbj = '已审核'")));
    if (candidates.isEmpty())
        return;
    // The row as the database holds it: the model finds it by every column.
    const QVariantList &row = pick(candidates);
    run(QJsonObject{{"do", remove ? "removeSettlement" : "unsettle"},
                    {"table", kind.rowTable},
                    {"dh", row[1].toString()},
                    {"party", row[2].toString()},
                    {"rq", row[3].toString()},
                    {"je", Money::fromVariant(row[4]).toShortString()},
                    {"jsr", row[5].toString()},
                    {"bz", row[6].toString()},
                    {"shbj", row[7].toString()}},
        [&](QString *why) {
            Failure failure;
            SettlementBook book(m_db, kind);
            const bool ok = remove ? book.remove(row[0].toLongLong(), &failure)
                                   : book.unapprove(row[0].toLongLong(), &failure);
            return ok ? QStringLiteral("done") : outcomeOf(failure, why);
        });
}

void CrashDriver::assemble(const RecipeKind &kind)
{
    const QList<QVariantList> wholes =
        rows(QStringLiteral("select distinct spid1 from %1 order by spid1").arg(kind.recipeTable));
    if (wholes.isEmpty())
        return;
    const qint64 whole = pick(wholes)[0].toLongLong();
    const Quantity quantity = Quantity::fromInt(1 + m_rng.bounded(3));
    run(QJsonObject{{"do", kind.wholeRises ? "assemble" : "split"}, {"whole", whole}, {"qty", quantity.toShortString()}},
        [&](QString *why) {
            Failure failure;
            return outcomeOf(StockAssembly(m_db, kind).run(whole, quantity, &failure), failure, why);
        });
}

void CrashDriver::convert()
{
    // The same product kept in two units.
    const QList<QVariantList> pairs =
        rows(QStringLiteral("select a.id, b.id, b.txm, b.ppgg, b.dw from sp a join sp b on a.ppgg = b.ppgg "
                            "and a.dw <> b.dw order by a.id, b.id"));
    if (pairs.isEmpty())
        return;
    const QVariantList &pair = pick(pairs);
    const Quantity factor = Quantity::fromRaw(2500 * (4 + qint64(m_rng.bounded(40))));
    const Quantity quantity = Quantity::fromInt(1 + m_rng.bounded(5));
    const StockService::Product target{pair[2].toString(), pair[3].toString(), pair[4].toString()};
    run(QJsonObject{{"do", "convert"},
                    {"source", pair[0].toLongLong()},
                    {"target", pair[1].toLongLong()},
                    {"qty", quantity.toShortString()},
                    {"factor", factor.toShortString()}},
        [&](QString *why) {
            Failure failure;
            const auto outcome = UnitConversion(m_db).run(pair[0].toLongLong(), target, quantity,
                                                          UnitConversion::total(factor, quantity), &failure);
            return outcomeOf(outcome, failure, why);
        });
}

void CrashDriver::zero()
{
    // The rows a category shows: a few products at once.
    const QList<QVariantList> products = rows(QStringLiteral("select id from sp order by id"));
    QJsonArray ids;
    QList<qint64> chosen;
    for (int i = 1 + int(m_rng.bounded(3)); i > 0; --i) {
        chosen << pick(products)[0].toLongLong();
        ids.append(chosen.last());
    }
    run(QJsonObject{{"do", "zero"}, {"ids", ids}}, [&](QString *why) {
        Failure failure;
        if (StockZeroing(m_db).run(chosen, &failure))
            return QStringLiteral("done");
        return outcomeOf(failure, why);
    });
}

void CrashDriver::import()
{
    QFile source(m_workbook);
    if (!source.open(QIODevice::ReadOnly))
        return;
    // The generated shop's history numbers its imports apart from the journal's operations.
    const QString n = QString::number(m_journal ? m_op : 9000000 + m_op).rightJustified(7, QLatin1Char('0'));
    const QByteArray bytes = source.readAll().replace("QQQQQQQ", n.toLatin1());
    const QString path = QDir(m_workDir).filePath(QStringLiteral("import.xls"));
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(bytes) != bytes.size())
        return;
    copy.close();
    run(QJsonObject{{"do", "import"}, {"products", importedProducts(n)}}, [&](QString *why) {
        const MasterDataImport::Result r = MasterDataImport(m_db, ImportTarget::products()).run(path);
        if (r.done())
            return QStringLiteral("done");
        *why = r.refusal.value_or(r.failure.message);
        return r.refusal ? QStringLiteral("refused") : QStringLiteral("failed");
    });
}
