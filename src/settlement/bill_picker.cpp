/*
 * Sets up the document picker for one settlement kind and turns the chosen row into an OpenBill.
 * The statement lambda rebuilds the query from the picker's partner text and dates each time it
 * runs. Every query keeps only approved bills with nonzero qk, and a given number limits the rows
 * to that dh. choose runs the picker, then billOf; a DbError raised while reading the row is shown
 * to parent and gives nothing.
 */
#include "bill_picker.h"

#include "common/colors.h"
#include "common/database/database.h"
#include "common/widgets/dialogs.h"

namespace {

// The bills listed: the partner contains `party` (an empty text: any), dated
// within the range when one is given, of the number when one is given.
ListStatement statement(const SettlementKind &kind, const QString &party, const std::optional<QDate> &from,
                        const std::optional<QDate> &to, const QString &number)
{
    ListFilter filter;
    // An exact match on dh, with the number passed as a bound value.
    if (!number.isEmpty())
        filter.add(QStringLiteral("dh = ?"), {number});
    if (!party.isEmpty())
        filter.addLike(kind.partyColumn, party);
    // Only a full range narrows the rows; one end alone adds no date condition.
    if (from && to)
        filter.addDateRange(QStringLiteral("rq"), *from, *to);
    // These two conditions hold on every query, whatever was typed.
    filter.add(QStringLiteral("shbj = ?"), {QStringLiteral("已审核")});
    filter.add(QStringLiteral("qk <> 0"));
    return ListStatement::table(kind.billTable).where(filter);
}

} // namespace

DocumentPicker::Spec BillPicker::spec(const SettlementKind &kind, const QString &number)
{
    DocumentPicker::Spec s;
    s.name = kind.pickerName;
    s.caption = kind.pickerCaption;
    s.size = QSize(760, 420);
    s.columns = {ListColumn::text("rq", "日期", 90, Qt::AlignCenter), ListColumn::text("dh", "单号", 125, Qt::AlignCenter),
                 ListColumn::text(kind.partyColumn, kind.partyTitle, 150),
                 ListColumn::number(kind.dueColumn, kind.dueTitle, 90),
                 ListColumn::number(kind.settledColumn, kind.settledTitle, 90),
                 ListColumn::number("qk", "欠款", 90).on(Colors::figureBlue()),
                 ListColumn::text("jsr", "经办人", 80)};
    s.partyEditName = QStringLiteral("Edit1");
    s.partyLabel = kind.partyTitle;
    s.emptyMessage = QStringLiteral("没有帐单可选择！");
    // kind is captured by reference and must outlive the spec; number is captured by a copy.
    s.statement = [&kind, number](const QString &party, const std::optional<QDate> &from,
                                  const std::optional<QDate> &to) {
        return statement(kind, party, from, to, number);
    };
    return s;
}

std::optional<OpenBill> BillPicker::choose(const SettlementKind &kind, const QSqlDatabase &db, const QString &party,
                                           const QString &number, QWidget *parent)
{
    // A fresh spec is built on every call, carrying this call's number.
    const std::optional<QSqlRecord> row = DocumentPicker::choose(spec(kind, number), db, party, parent);
    try {
        return billOf(kind, row);
    } catch (const DbError &e) {
        Dialogs::instance().failure(parent, Failure::fromDbError(e));
        return std::nullopt;
    }
}

std::optional<OpenBill> BillPicker::billOf(const SettlementKind &kind, const std::optional<QSqlRecord> &row)
{
    // A picker that was closed without a choice gives nothing.
    if (!row)
        return std::nullopt;
    return OpenBill::of(row->value(QStringLiteral("id")), row->value(QStringLiteral("dh")).toString(),
                        row->value(kind.partyColumn).toString(), row->value(QStringLiteral("qk")));
}
