#pragma once

#include "documents/document_picker.h"
#include "settlement_book.h"
#include "settlement_kind.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <optional>

// `Fxzyf1` / `Fxzys1`: the approved bills with arrears of one side, narrowed
// by the partner's name and an optional date range, oldest first. 选择
// answers the chosen bill. Given a number that several bills carry, it lists
// only those, for the clerk to say whose bill is meant.
namespace BillPicker {

DocumentPicker::Spec spec(const SettlementKind &kind, const QString &number = QString());
// Shows the picker modally; the chosen bill, or nothing when it was closed
// (or its arrears cannot be read, which the picker's parent is told).
std::optional<OpenBill> choose(const SettlementKind &kind, const QSqlDatabase &db, const QString &party,
                               const QString &number, QWidget *parent);
// The bill of a row the picker chose; throws DbError as OpenBill::of does.
std::optional<OpenBill> billOf(const SettlementKind &kind, const std::optional<QSqlRecord> &row);

} // namespace BillPicker
