/*
 * Reads an .xlsx back for tests by piping its members out of the unzip command and parsing the
 * XML. read loads the shared-strings table first, then walks the first sheet; each c element sets
 * the current reference and type, which the following v, t or f elements use to fill that cell.
 */
#include "xlsx_sheet.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// One member of the file; every member when `member` is empty.
QByteArray unzipped(const QString &xlsx, const QString &member)
{
    QStringList arguments{"-p", xlsx};
    if (!member.isEmpty())
        arguments << member;
    QProcess p;
    p.start("unzip", arguments);
    // If unzip is missing or fails, the output is empty, so read returns an empty map.
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

} // namespace

namespace XlsxSheet {

QMap<QString, Cell> read(const QString &xlsx)
{
    QStringList shared;
    QXmlStreamReader strings(unzipped(xlsx, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader sheet(unzipped(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            // For type "s", the value is an index: "2" gives the third shared string, and an index
            // out of range gives an empty text.
            cells[ref] = type == "s" ? Cell{shared.value(v.toInt()), true} : Cell{v, false};
        } else if (sheet.name() == QLatin1String("t") && type == "inlineStr") {
            cells[ref] = Cell{sheet.readElementText(), true};
        } else if (sheet.name() == QLatin1String("f")) {
            // A v element that follows in the same cell replaces this formula entry.
            cells[ref] = Cell{"=" + sheet.readElementText(), false};
        }
    }
    return cells;
}

QByteArray everyPart(const QString &xlsx)
{
    return unzipped(xlsx, QString());
}

QString texts(const QMap<QString, Cell> &cells)
{
    QStringList out;
    // QMap orders keys as strings, so "A10" comes before "A2".
    for (auto it = cells.begin(); it != cells.end(); ++it)
        out << it.key() + ":" + it.value().text;
    return out.join(' ');
}

} // namespace XlsxSheet
