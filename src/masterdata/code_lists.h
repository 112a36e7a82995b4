#pragma once

#include "masterdata/code_list_config.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class QWidget;

// The four code lists. Each opens modally as a list to keep and a picker,
// and returns the chosen name, or nothing when it was closed without a choice.
namespace CodeLists {

const CodeListConfig &categories();
const CodeListConfig &units();
const CodeListConfig &incomeExpenseItems();
const CodeListConfig &movementReasons();

std::optional<QString> choose(const CodeListConfig &config, QWidget *parent, const QSqlDatabase &db);

// For the product form's category and unit.
std::optional<QString> chooseCategory(QWidget *parent, const QSqlDatabase &db);
std::optional<QString> chooseUnit(QWidget *parent, const QSqlDatabase &db);
// For the other income/expense dialog: the item's name only, not its kind.
std::optional<QString> chooseIncomeExpenseItem(QWidget *parent, const QSqlDatabase &db);
// For the stock movement document's reason.
std::optional<QString> chooseMovementReason(QWidget *parent, const QSqlDatabase &db);

} // namespace CodeLists
