#pragma once

class EntryFormWidgets;
class QObject;

// The figures of an entry form keep in step as they are typed: for a kind
// with money the payable is the total less 抹零额 (a lone "-" in 抹零额
// leaves the total), and the paid amount follows the payable. Each rule runs
// only when its field's text really changes. (An emptied figure reads "0"
// by its own rule, TypingValidator::figure.)
namespace EntryAmounts {
// Ties the rules to the form's fields for as long as `context` lives.
void keepInStep(const EntryFormWidgets &widgets, QObject *context);
}
