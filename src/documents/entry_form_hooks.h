#pragma once

#include "common/printing/report.h"
#include "document_entry_form.h"

struct AppContext;

// The windows an entry form opens: the employee and party pickers, the
// product picker, the pending picker, the line editor and the slip preview.
// `context` must outlive the forms that use these hooks.
namespace EntryFormHooks {

DocumentEntryForm::Hooks make(const AppContext &context);

// The slip of the document the form holds now, as the form shows it.
Report slipOf(DocumentEntryForm *form, const AppContext &context);

} // namespace EntryFormHooks
