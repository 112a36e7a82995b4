#pragma once

#include "common/database/outcome.h"
#include "import_target.h"

#include <QSqlDatabase>
#include <functional>

// 导入 of the master-data lists: loads the rows of a workbook's Sheet1 into
// the target's table in one transaction, by the same rules as typing each
// record (trimmed text, numbers that are numbers, required fields, the name
// or product that must not be there yet). Rows without a name are skipped, and
// so are names (products: name, code and unit) already in the table or met
// earlier in the sheet. A cell the rules refuse imports nothing; the refusal
// names its row and column. Text cells arrive exactly as typed; a product's
// figures, its stock value among them, as they stand, to four decimals.
class MasterDataImport {
public:
    struct Counts {
        int added = 0;
        int skipped = 0;
    };
    // The refusal says why the workbook was not imported.
    using Result = Outcome<QString>;

    MasterDataImport(QSqlDatabase db, ImportTarget target) : m_db(db), m_target(std::move(target)) {}

    // `progress` hears the rows done of the sheet's rows as they are written.
    using Progress = std::function<void(int done, int total)>;
    Result run(const QString &path, Counts *counts = nullptr, const Progress &progress = {}) const;

private:
    QSqlDatabase m_db;
    ImportTarget m_target;
};
