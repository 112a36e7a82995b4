#include "entry_form_hooks.h"

#include "common/app_context.h"
#include "common/database.h"
#include "common/dialogs.h"
#include "common/print_service.h"
#include "common/shop_record.h"
#include "document_slip.h"
#include "line_editor_dialog.h"
#include "masterdata/partner_picker.h"
#include "masterdata/product_picker.h"
#include "pending_picker.h"

namespace {

QString pickName(PartnerPicker::Kind kind, const QString &column, const QSqlDatabase &db, QWidget *parent)
{
    const auto record = PartnerPicker::choose(kind, db, parent);
    return record ? record->value(column).toString().trimmed() : QString();
}

} // namespace

Report EntryFormHooks::slipOf(DocumentEntryForm *form, const AppContext &context)
{
    StoredDocument doc;
    doc.header = form->header();
    doc.dh = form->session().number();
    doc.rq = doc.header.rq.toString(QStringLiteral("yyyy-MM-dd"));
    doc.lines = form->session().lines();
    return DocumentSlip::build(form->session().kind(), doc, ShopRecord::load(context.db),
                               context.session.operatorName());
}

DocumentEntryForm::Hooks EntryFormHooks::make(const AppContext &context)
{
    const AppContext *c = &context;
    DocumentEntryForm::Hooks hooks;
    hooks.pickEmployee = [c](QWidget *parent) {
        return pickName(PartnerPicker::Kind::Employee, QStringLiteral("xm"), c->db, parent);
    };
    hooks.pickParty = [c](QWidget *parent, const QString &) -> QString {
        auto *form = qobject_cast<DocumentEntryForm *>(parent);
        const QString column = form ? form->session().kind().partyColumn : QString();
        if (column == QLatin1String("ghs"))
            return pickName(PartnerPicker::Kind::Supplier, QStringLiteral("mc"), c->db, parent);
        if (column == QLatin1String("kh"))
            return pickName(PartnerPicker::Kind::Customer, QStringLiteral("mc"), c->db, parent);
        return QString();
    };
    hooks.openProductPicker = [c](ProductLineTarget *target) { ProductPicker::showFor(*c, target); };
    hooks.resumePending = [c](DocumentEntryForm *form) {
        const auto number = PendingPicker::choose(form->session().kind(), c->db, form->header().party, form);
        if (number)
            form->resumeDocument(*number);
    };
    hooks.editLine = [](DocumentEntryForm *form, qint64 lineId) {
        LineEditorDialog editor(form->session(), lineId, form);
        editor.exec();
    };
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
    return hooks;
}
