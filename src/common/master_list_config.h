#pragma once

#include "list_column.h"
#include "query_form_setup.h"
#include "record_form_setup.h"
#include "report.h"

#include <QList>
#include <QString>
#include <QStringList>

// Everything that tells one master-data list from another.
struct MasterListConfig {
    QString objectName;          // Fghs1
    QString caption;             // "厂商资料"
    QString table;               // ghs
    QString orderBy = QStringLiteral("id");
    QList<ListColumn> columns;
    // The toolbar, left to right (every list has all eight).
    QStringList buttonOrder = {QStringLiteral("SB33"), QStringLiteral("SB44"), QStringLiteral("SB55"),
                               QStringLiteral("SB66"), QStringLiteral("SB77"), QStringLiteral("SB88"),
                               QStringLiteral("SB99"), QStringLiteral("SB100")};
    QString deleteItemName;      // the grid's popup item "删除"
    QString noModifyMessage;
    QString noDeleteMessage;
    QString confirmDeleteMessage;
    RecordFormSetup record;
    QueryFormSetup query;
    QString printTitle;          // after the shop's print header: "厂商资料表"
    QList<Reports::TableColumn> printColumns;
};
