#pragma once

#include "list_column.h"
#include "query_form_setup.h"
#include "common/widgets/record_form_setup.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class ListWindow;
class QDialog;

// Everything that tells one master-data list (suppliers, customers,
// employees, products) from another; MasterList::spec makes the list window
// of it.
struct MasterListConfig {
    QString objectName;          // Fghs1
    QString caption;             // "厂商资料"
    QString table;               // ghs
    QString orderBy = QStringLiteral("id");
    QSize size = QSize(792, 473);
    QList<ListColumn> columns;   // printed columns carry a print width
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
    QStringList printOrder;      // the printed columns' order; empty: as in the grid

    // The add (id 0) or modify form of a record, parented to the list; null:
    // the record dialog of `record`. Its saves go through MasterList::saved.
    std::function<QDialog *(ListWindow &list, qint64 id)> recordForm;
    // What 导入 opens.
    std::function<void(ListWindow &list)> importRecords;
};
