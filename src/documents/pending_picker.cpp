/*
 * Describes the pending-document picker for one kind, its columns, party filter and query, hands
 * it to DocumentPicker, and turns the chosen row into its document number.
 */
#include "pending_picker.h"

#include "pending_documents.h"

DocumentPicker::Spec PendingPicker::spec(const DocumentKind &kind)
{
    DocumentPicker::Spec s;
    s.name = kind.pendingPickerName;
    s.caption = kind.pendingPickerCaption;
    s.size = kind.pendingPickerSize;
    // Every column key must be a name the statement selects: shbj, rq, dh, the kind's party
    // column, hjsl, hjje, jsr.
    s.columns = {ListColumn::text("shbj", "审核", 52, Qt::AlignCenter), ListColumn::text("rq", "日期", 90, Qt::AlignCenter),
                 ListColumn::text("dh", "单号", 110, Qt::AlignCenter),
                 ListColumn::text(kind.partyColumn, kind.partyLabel, 150),
                 ListColumn::number("hjsl", "合计数量", 80), ListColumn::number("hjje", "合计金额", 90),
                 ListColumn::text("jsr", "经办人", 80)};
    s.partyEditName = QStringLiteral("Edit2");
    s.partyLabel = kind.pendingFilterLabel;
    s.partyAfterDates = kind.pendingFilterAfterDates;
    s.emptyMessage = QStringLiteral("没有单据可选择！");
    // The lambda holds kind by reference, so that DocumentKind must outlive every use of the
    // returned spec.
    s.statement = [&kind](const QString &partyText, const std::optional<QDate> &from, const std::optional<QDate> &to) {
        return PendingDocuments::statement(kind, {partyText, from, to});
    };
    return s;
}

std::optional<QString> PendingPicker::choose(const DocumentKind &kind, const QSqlDatabase &db, const QString &party,
                                             QWidget *parent)
{
    const std::optional<QSqlRecord> row = DocumentPicker::choose(spec(kind), db, party, parent);
    if (!row)
        return std::nullopt;
    // The row carries dh because the statement selects it.
    return row->value(QStringLiteral("dh")).toString();
}
