/*
 * Builds the callbacks a DocumentEntryForm uses to open the pickers, the line editor and the slip
 * output, with each lambda holding a pointer to the shared AppContext. The pickers return trimmed
 * names or party choices taken from the chosen record. For printing, the form's current contents
 * are turned into a slip by slipOf and previewed, while a saved document is read alone by its
 * number and sent straight to the printer. A DbError thrown while a slip is built is caught and
 * shown as a failure dialog, and nothing is output.
 */
#include "entry_form_hooks.h"

#include "common/app_context.h"
#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/modal_loop.h"
#include "common/printing/print_service.h"
#include "common/database/shop_record.h"
#include "document_slip.h"
#include "line_editor_dialog.h"
#include "masterdata/code_lists.h"
#include "masterdata/partner_picker.h"
#include "masterdata/product_picker.h"
#include "pending_picker.h"

namespace {

// A cancelled pick comes back as an empty string.
QString pickName(PartnerPicker::Kind kind, const QString &column, const QSqlDatabase &db, QWidget *parent)
{
    const auto record = PartnerPicker::choose(kind, db, parent);
    return record ? record->value(column).toString().trimmed() : QString();
}

} // namespace

// Assembles a StoredDocument from what the form holds now, with the date as yyyy-MM-dd. It then
// builds the slip with the shop record and the operator's name.
Report EntryFormHooks::slipOf(DocumentEntryForm *form, const AppContext &context)
{
    StoredDocument doc;
    doc.header = form->header();
    doc.dh = form->session().number();
    doc.rq = doc.header.rq.toString(QStringLiteral("yyyy-MM-dd"));
    doc.lines = form->session().lines();
    // Totals that cannot be held stop the slip, naming them; the form shows none.
    form->session().totalsOf(doc.lines);
    return DocumentSlip::build(form->session().kind(), doc, ShopRecord::load(context.db),
                               context.session.operatorName());
}

DocumentEntryForm::Hooks EntryFormHooks::make(const AppContext &context)
{
    // The lambdas keep this address, not a copy of the context.
    const AppContext *c = &context;
    DocumentEntryForm::Hooks hooks;
    hooks.pickEmployee = [c](QWidget *parent) {
        return pickName(PartnerPicker::Kind::Employee, QStringLiteral("xm"), c->db, parent);
    };
    hooks.pickParty = [c](DocumentEntryForm *form) -> std::optional<DocumentEntryForm::PartyChoice> {
        switch (form->session().kind().partyPicker) {
        case DocumentKind::PartyPicker::Supplier:
            // A supplier gives only its name; the second member stays empty.
            return DocumentEntryForm::PartyChoice{pickName(PartnerPicker::Kind::Supplier, QStringLiteral("mc"), c->db, form), {}};
        case DocumentKind::PartyPicker::Customer: {
            const auto record = PartnerPicker::choose(PartnerPicker::Kind::Customer, c->db, form);
            if (!record)
                return std::nullopt;
            // The address followed directly by the phone, as the delivery slip wants them.
            return DocumentEntryForm::PartyChoice{record->value(QStringLiteral("mc")).toString().trimmed(),
                                                  record->value(QStringLiteral("lxdz")).toString()
                                                      + record->value(QStringLiteral("lxdh")).toString()};
        }
        case DocumentKind::PartyPicker::MovementReason: {
            const auto reason = CodeLists::chooseMovementReason(form, c->db);
            if (!reason)
                return std::nullopt;
            return DocumentEntryForm::PartyChoice{*reason, {}};
        }
        }
        // Reached only when partyPicker holds a value outside the listed cases.
        return std::nullopt;
    };
    hooks.openProductPicker = [c](ProductLineTarget *target) { ProductPicker::showFor(*c, target); };
    hooks.resumePending = [c](DocumentEntryForm *form) {
        // Only pending documents for the party now in the header are offered; a cancel resumes
        // nothing.
        const auto number = PendingPicker::choose(form->session().kind(), c->db, form->header().party, form);
        if (number)
            form->resumeDocument(*number);
    };
    // The dialog gets the form's session and the line id, and ModalLoop runs it before the hook
    // returns.
    hooks.editLine = [](DocumentEntryForm *form, qint64 lineId) {
        LineEditorDialog editor(form->session(), lineId, form);
        ModalLoop::exec(editor);
    };
    // Previews the form's current contents, which may not be saved yet.
    hooks.print = [c](DocumentEntryForm *form) {
        Report slip;
        try {
            slip = slipOf(form, *c);
        } catch (const DbError &e) {
            Dialogs::instance().failure(form, Failure::fromDbError(e));
            return;
        }
        PrintService::preview(form, slip);
    };
    hooks.printSaved = [c](DocumentEntryForm *form, const QString &number) {
        Report slip;
        try {
            QString shared;
            const std::optional<StoredDocument> doc =
                StoredDocument::readAlone(c->db, form->session().kind(), number, QStringLiteral("打印"), &shared);
            // The message is shown even when no document comes back, so the staff learn why
            // nothing printed.
            if (!shared.isEmpty())
                Dialogs::instance().warning(form, shared);
            if (!doc)
                return;
            slip = DocumentSlip::build(form->session().kind(), *doc, ShopRecord::load(c->db),
                                       c->session.operatorName());
        } catch (const DbError &e) {
            Dialogs::instance().failure(form, Failure::fromDbError(e));
            return;
        }
        // A saved document is printed directly, while the form's own contents go to a preview.
        PrintService::printDirect(form, slip);
    };
    return hooks;
}
