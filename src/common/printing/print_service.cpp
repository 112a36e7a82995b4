/*
 * Checks for an installed printer, opens the preview through Dialogs, and prints. printDirect and
 * printOn build a fresh ReportDocument, while printDocument prints one that already exists and
 * tells the user why a job failed.
 */
#include "print_service.h"

#include "common/widgets/dialogs.h"
#include "report_document.h"
#include "report_painter.h"
#include "common/widgets/work_progress.h"

#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

bool PrintService::hasPrinter(QWidget *parent)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return true;
    Dialogs::instance().warning(parent, QStringLiteral("找不到打印机，请安装打印机！"));
    return false;
}

void PrintService::preview(QWidget *parent, const Report &report)
{
    Dialogs::instance().showPreview(parent, report);
}

bool PrintService::printDirect(QWidget *parent, const Report &report)
{
    if (!hasPrinter(parent))
        return false;
    // The job goes to the default printer at high resolution; preparePrinter then applies the
    // report's page settings to it.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    ReportPainter::preparePrinter(printer, report);
    return printOn(parent, report, printer);
}

bool PrintService::printOn(QWidget *parent, const Report &report, QPrinter &printer)
{
    ReportDocument document(report);
    return printDocument(parent, document, printer);
}

bool PrintService::printDocument(QWidget *parent, ReportDocument &document, QPrinter &printer)
{
    // A long printout takes a while: the clerk sees it works.
    const BusyCursor busy;
    // The busy cursor is held for the whole job, from reading the rows through the last page.
    if (document.print(printer))
        return true;
    // A failure recorded by the document takes precedence over the missing-printer warning.
    if (!document.failure().isEmpty())
        Dialogs::instance().failure(parent, document.failure());
    else
        // The printer went away between the check and the job.
        Dialogs::instance().warning(parent, QStringLiteral("找不到打印机，请安装打印机！"));
    return false;
}
