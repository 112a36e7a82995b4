#pragma once

#include "common/lists/master_list_config.h"

#include <QSqlDatabase>

class ListWindow;
class QWidget;
struct AppContext;

// The supplier, customer and employee lists: their configurations and windows.
namespace PartnerLists {

MasterListConfig suppliers();
MasterListConfig customers();
MasterListConfig employees();

// A list window (for the window host), opened on all rows in entry order.
ListWindow *create(const MasterListConfig &config, const AppContext &context, QWidget *parent = nullptr);

} // namespace PartnerLists

// The add dialogs the pickers open: modal, in add mode; true when a record was added.
namespace PartnerDialogs {
bool addSupplier(QWidget *parent, QSqlDatabase db);
bool addCustomer(QWidget *parent, QSqlDatabase db);
bool addEmployee(QWidget *parent, QSqlDatabase db);
} // namespace PartnerDialogs
