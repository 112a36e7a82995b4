/*
 * Applies an emptying entry to the expected shop. The listed groups are handled in order. Each one
 * clears the model's rows for its group, then clears the work tables it names in others.
 */
#include "model_emptying.h"

#include "journal_values.h"

#include <QJsonArray>

using namespace JournalValues;

void ModelEmptying::emptyDocuments(const QStringList &prefixes)
{
    // The match is case-sensitive; keys are stored upper-cased and the prefixes below are given in
    // upper case.
    auto ofPrefix = [&](const QString &dh) {
        for (const QString &p : prefixes)
            if (dh.startsWith(p))
                return true;
        return false;
    };
    // Headers, lines and ledger rows share the same upper-cased keys, so one prefix test clears
    // all three.
    m_shop.documents.removeIf([&](auto d) { return ofPrefix(d.key()); });
    m_shop.lines.removeIf([&](auto l) { return ofPrefix(l.key()); });
    m_shop.ledger.removeIf([&](auto f) { return ofPrefix(f.key()); });
}

bool ModelEmptying::empty(const QJsonObject &op, QString *problem)
{
    for (const QJsonValue &v : op.value(QLatin1String("groups")).toArray()) {
        const QString box = v.toString();
        QStringList workTables;
        if (box == QLatin1String("CB2")) {
            emptyDocuments({QStringLiteral("CGD")});
            workTables = {"cghz"};
        } else if (box == QLatin1String("CB3")) {
            emptyDocuments({QStringLiteral("PFD"), QStringLiteral("XSD")});
            workTables = {"xshz", "xstj3"};
        } else if (box == QLatin1String("CB4")) {
            // Products stay listed and keep kcjg; only their quantity and value drop to zero.
            for (ProductState &p : m_shop.products) {
                p.kcsl = Quantity();
                p.kcje = Money();
            }
            m_shop.recipes[0].clear();
            m_shop.recipes[1].clear();
            emptyDocuments({QStringLiteral("YDD")});
            workTables = {"kctj", "rkhz", "rklx"};
        } else if (box == QLatin1String("CB5")) {
            m_shop.payments.clear();
            m_shop.incomes.clear();
            workTables = {"szxm"};
        } else {
            // An unknown box fails the entry, but the groups listed before it have already been
            // emptied.
            return fail(problem, QStringLiteral("no group %1 to empty").arg(box));
        }
        // Each work table is cleared by name in others, whatever rows it held.
        for (const QString &t : std::as_const(workTables))
            m_shop.others[t].clear();
    }
    return true;
}
