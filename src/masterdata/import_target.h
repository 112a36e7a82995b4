#pragma once

#include <QList>
#include <QString>
#include <optional>

// One kind of master data the Excel import loads: its table, the import
// dialog's caption, its template, and the template's headings with the
// columns they fill.
struct ImportTarget {
    struct Column {
        QString heading;    // 名称
        QString column;     // mc
    };

    QString table;
    QString caption;        // 导入厂商资料
    QString templateName;   // 厂商资料.xls
    QList<Column> columns;  // in the template's order

    // The template beside the program: <program folder>/数据导入模版/厂商资料.xls.
    QString templatePath() const;
    // The heading of a column; empty when the workbook has none for it.
    QString headingOf(const QString &column) const;

    static ImportTarget suppliers();
    static ImportTarget customers();
    static ImportTarget employees();
    static ImportTarget products();
    static std::optional<ImportTarget> forTable(const QString &table);
    // The folder the build ships the templates in.
    static QString templateFolder();
};
