#pragma once

#include "common/printing/report.h"
#include "common/printing/report_document.h"
#include "common/printing/report_row_source.h"

#include <limits>

// Every row a report prints, in order: a list's printout reads its rows as
// its pages are produced, so they are produced here first.
inline QList<QVariantMap> printedRows(const Report &report)
{
    if (!report.source)
        return report.rows;
    ReportDocument document(report);
    document.produceThrough(std::numeric_limits<int>::max());
    return report.source->rows(0, int(report.source->produced()));
}
