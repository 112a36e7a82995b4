#pragma once

#include "document_kind.h"
#include "document_picker.h"

#include <QSqlDatabase>
#include <optional>

// `Fxzcg1` / `Fxzxs1` / `Fxzrk1`: the pending documents of one kind, filtered
// by the party's name and an optional date range; 选择 answers the chosen
// document's number, which the entry form then resumes.
namespace PendingPicker {

DocumentPicker::Spec spec(const DocumentKind &kind);
// Shows the picker modally; the chosen number, or nothing when it was closed.
std::optional<QString> choose(const DocumentKind &kind, const QSqlDatabase &db, const QString &party,
                              QWidget *parent);

} // namespace PendingPicker
