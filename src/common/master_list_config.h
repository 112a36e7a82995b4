#pragma once

#include "list_column.h"
#include "query_form_spec.h"
#include "record_form_spec.h"
#include "report.h"

#include <QList>
#include <QString>

// Everything that tells one master-data list from another.
struct MasterListConfig {
    QString objectName;          // Fghs1
    QString caption;             // "厂商资料"
    QString table;               // ghs
    QString orderBy = QStringLiteral("id");
    QList<ListColumn> columns;
    QString deleteItemName;      // the grid's popup item "删除"
    QString noModifyMessage;
    QString noDeleteMessage;
    QString confirmDeleteMessage;
    RecordFormSpec record;
    QueryFormSpec query;
    QString printTitle;          // after the shop's print header: "厂商资料表"
    QList<Reports::TableColumn> printColumns;
};
