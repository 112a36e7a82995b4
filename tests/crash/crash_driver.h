#pragma once

#include "document_work.h"
#include "driver_context.h"
#include "income_work.h"
#include "maintenance_work.h"
#include "product_work.h"
#include "settlement_work.h"
#include "stock_work.h"

#include <functional>

// What the crash test's driver process does over and over: one business
// operation at a time, picked at random, through the program's use cases.
// Every operation that writes products, documents, ledgers, payments and
// receipts, income and expenses or recipes is among them: documents entered,
// edited line by line, held, approved, resumed, abandoned, un-approved and
// deleted; payments and receipts made, modified, taken back and removed;
// other income and expenses; products added, modified, deleted, coded and
// imported; recipes kept, assembly, split, conversion and zeroing; groups
// of tables emptied.
class CrashDriver {
public:
    // `workbook`: the import workbook whose "QQQQQQQ" marks each import numbers anew;
    // copies are written into `workDir`.
    CrashDriver(QSqlDatabase db, quint32 seed, const QString &workbook, const QString &workDir);
    CrashDriver(const CrashDriver &) = delete;   // its operations point at its members
    CrashDriver &operator=(const CrashDriver &) = delete;

    // Reads the names the operations use; with `journal`, installs the marks
    // and continues the journal's numbering. Then drops the lines a killed run
    // left staged, as an entry form does when it opens. Throws DbError.
    bool prepare(CrashJournal *journal, const QString &journalPath, QString *error);

    // One step: an operation, or a document's lines, edits and save (each an
    // operation of its own); false when a database failure outside a use case
    // stopped it.
    bool step();
    qint64 nextOp() const { return m_context.nextOp(); }

private:
    struct Operation {
        int weight;
        std::function<void()> run;
    };

    DriverContext m_context;
    DocumentWork m_documents;
    SettlementWork m_settlement;
    IncomeWork m_income;
    ProductWork m_products;
    StockWork m_stock;
    MaintenanceWork m_maintenance;
    QList<Operation> m_operations;
    int m_totalWeight = 0;
};
