#pragma once

#include "common/report.h"
#include "common/report_document.h"
#include "common/report_painter.h"

#include <QPrinter>
#include <QProcess>
#include <QString>

// The output of a program run to its end (pdftotext, pdfinfo); empty when it fails.
inline QString programOutput(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints the report into a PDF file as the printer would, then reads its text
// back with pdftotext (laid out, one form feed per page); empty when nothing
// could be printed.
inline QString printedText(const Report &report, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ReportPainter::preparePrinter(printer, report);
    if (!ReportDocument(report).print(printer))
        return {};
    return programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}
