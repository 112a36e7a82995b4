#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The cells of a workbook's first sheet, read back for the export tests.
namespace XlsxSheet {

struct Cell {
    QString text;
    bool isString = false;   // written as a string (shared or inline)
};

// Reference ("A1") -> cell; empty when the file cannot be read.
QMap<QString, Cell> read(const QString &xlsx);
// "A1:编码 B1:名称 ...", in reference order.
QString texts(const QMap<QString, Cell> &cells);
// Every part of the workbook (sheets, shared strings, properties) one after
// another, as stored: to look for a text anywhere in the file.
QByteArray everyPart(const QString &xlsx);

} // namespace XlsxSheet
