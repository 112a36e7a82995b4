/*
 * Builds a weighted table of business operations and runs one drawn at random per step. The
 * constructor gives every document, settlement and recipe kind its own entries and sums the
 * weights. prepare must run before step: it reads the context's names, attaches the journal and
 * clears staged leftovers. step draws a number below the total weight and walks the table until
 * the number falls inside an entry's weight.
 */
#include "crash_driver.h"

#include "common/database/database.h"
#include "documents/document_kind.h"
#include "documents/recipe_kind.h"
#include "settlement/settlement_kind.h"

// Every work object is built over m_context, which is declared before them and so is constructed
// first.
CrashDriver::CrashDriver(QSqlDatabase db, quint32 seed, const QString &workbook, const QString &workDir)
    : m_context(db, seed), m_documents(m_context), m_settlement(m_context), m_income(m_context),
      m_products(m_context, workbook, workDir), m_stock(m_context), m_maintenance(m_context)
{
    // Each operation with its weight: documents are entered more often than
    // they are taken back, so the shop keeps enough of everything to work on.
    struct DocumentMix {
        const DocumentKind *kind;
        int approve, hold, resume, unapprove, remove;
    };
    const DocumentMix documents[] = {{&DocumentKind::purchase(), 4, 2, 2, 1, 1},
                                     {&DocumentKind::wholesale(), 3, 2, 2, 1, 1},
                                     {&DocumentKind::retail(), 3, 1, 2, 1, 1},
                                     {&DocumentKind::movement(), 2, 1, 2, 1, 1}};
    for (const DocumentMix &m : documents) {
        const DocumentKind &k = *m.kind;
        // The weights set how often each action is drawn: a purchase is approved with weight 4 and
        // removed with weight 1, so the shop gains documents faster than it loses them.
        m_operations << Operation{m.approve, [this, &k] { m_documents.enter(k, true); }}
                     << Operation{m.hold, [this, &k] { m_documents.enter(k, false); }}
                     << Operation{m.resume, [this, &k] { m_documents.resume(k); }}
                     << Operation{m.unapprove, [this, &k] { m_documents.change(k, false); }}
                     << Operation{m.remove, [this, &k] { m_documents.change(k, true); }};
    }
    for (const SettlementKind *kind : {&SettlementKind::payment(), &SettlementKind::receipt()}) {
        const SettlementKind &k = *kind;
        // For payments and receipts alike, settle, modify and change with false weigh 2 each;
        // change with true weighs 1.
        m_operations << Operation{2, [this, &k] { m_settlement.settle(k); }}
                     << Operation{2, [this, &k] { m_settlement.modify(k); }}
                     << Operation{2, [this, &k] { m_settlement.change(k, false); }}
                     << Operation{1, [this, &k] { m_settlement.change(k, true); }};
    }
    for (const RecipeKind *kind : {&RecipeKind::assembly(), &RecipeKind::split()}) {
        const RecipeKind &k = *kind;
        // Each recipe action weighs 1, for assembly and split alike.
        m_operations << Operation{1, [this, &k] { m_stock.addPart(k); }}
                     << Operation{1, [this, &k] { m_stock.removePart(k); }}
                     << Operation{1, [this, &k] { m_stock.setQuantity(k); }}
                     << Operation{1, [this, &k] { m_stock.assemble(k); }};
    }
    m_operations << Operation{2, [this] { m_income.add(); }} << Operation{1, [this] { m_income.modify(); }}
                 << Operation{1, [this] { m_income.remove(); }} << Operation{2, [this] { m_products.add(); }}
                 << Operation{2, [this] { m_products.modify(); }} << Operation{1, [this] { m_products.remove(); }}
                 << Operation{1, [this] { m_products.makeCodes(); }} << Operation{1, [this] { m_products.import(); }}
                 << Operation{2, [this] { m_stock.convert(); }} << Operation{1, [this] { m_stock.zero(); }}
                 // Rarely: it leaves a part of the shop empty for a while.
                 << Operation{1, [this] {
                        // Beyond its weight of 1, emptying runs only when oneIn(4) is true; the
                        // other draws of this entry do nothing.
                        if (m_context.oneIn(4))
                            m_maintenance.empty();
                    }};
    // The table sums to 71: documents 10+9+8+7, settlements 7+7, recipes 4+4, and the rest 15.
    for (const Operation &o : std::as_const(m_operations))
        m_totalWeight += o.weight;
}

bool CrashDriver::prepare(CrashJournal *journal, const QString &journalPath, QString *error)
{
    if (!m_context.readNames(error))
        return false;
    // The journal is optional: a null pointer skips attaching it.
    if (journal)
        m_context.attach(journal, journalPath);
    // Leftovers are dropped only after names are read and the journal is attached.
    for (const DocumentKind *kind : {&DocumentKind::purchase(), &DocumentKind::wholesale(), &DocumentKind::retail(),
                                     &DocumentKind::movement()})
        m_documents.discardLeftovers(*kind);
    return true;
}

bool CrashDriver::step()
{
    try {
        // For example, with a draw of 12, the walk subtracts purchase's weights 4, 2, 2, 1 and 1,
        // leaving 2. That is below wholesale approve's weight of 3, so that entry runs.
        int at = int(m_context.below(quint32(m_totalWeight)));
        for (const Operation &o : std::as_const(m_operations)) {
            if (at < o.weight) {
                o.run();
                break;
            }
            at -= o.weight;
        }
        return true;
    } catch (const DbError &e) {
        AppLog::write(e.message());
        return false;
    }
}
