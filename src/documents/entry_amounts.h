#pragma once

class EntryFormWidgets;
class QObject;

// The figures of an entry form keep in step as they are typed: an emptied
// price or quantity reads "0"; for a kind with money an emptied 抹零额 or
// paid amount reads "0", the payable is the total less 抹零额 (a lone "-" in
// 抹零额 leaves the total), and the paid amount follows the payable. Each
// rule runs only when its field's text really changes.
namespace EntryAmounts {
// Ties the rules to the form's fields for as long as `context` lives.
void keepInStep(const EntryFormWidgets &widgets, QObject *context);
}
