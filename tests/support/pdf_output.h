#pragma once

#include "common/printing/report.h"
#include "common/printing/report_document.h"
#include "common/printing/report_painter.h"

#include <QPrinter>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QXmlStreamReader>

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

// A word as pdftotext places it on the page, in points.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of a PDF file with their boxes (pdftotext -bbox). A Chinese
// character is one em wide: a word of them is its type size in points times
// its length.
inline QList<PdfWord> pdfWords(const QString &path)
{
    QXmlStreamReader xml(programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    QList<PdfWord> words;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
        const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
        words << PdfWord{xml.readElementText(), QRectF(topLeft, bottomRight)};
    }
    return words;
}
