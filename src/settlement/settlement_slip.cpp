/*
 * Lays out a one-page slip for a settlement or an income or expense entry. The slip has a title,
 * the date, a ruled table of four label and value rows, and a footer for the employee, the
 * operator and a line to sign for approval. payment() and incomeExpense() differ only in the
 * title, the four labels, and whether a negative amount is marked as a refund. Both fill a Layout
 * and pass it to build() with the values.
 */
#include "settlement_slip.h"

#include "common/amount_in_words.h"

namespace {

// Matches the page: 210 mm wide, less 20 mm margins on each side, leaves 170 mm.
constexpr double WidthMm = 170;
constexpr double RulesTopMm = 20;
constexpr double RowMm = 9;
constexpr int RowCount = 4;
constexpr double LabelMm = 28;          // the label column, set off by a stroke
constexpr double PadMm = 2;

// labels has exactly RowCount entries, matching the values array inside build.
struct Layout {
    QString title;
    QString labels[RowCount];
    QString amountCapitals;
};

Report build(const Layout &layout, const SettlementSlip::Values &v)
{
    Report r;
    // Half an A4 sheet, the long side across.
    r.pageSizeMm = QSizeF(210, 148.5);
    r.orientation = QPageLayout::Portrait;
    r.marginsMm = QMarginsF(20, 15, 20, 15);
    ReportBand &b = r.title;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    b.items << ReportItem::label(layout.title, QRectF(0, 0, WidthMm, 10), Qt::AlignCenter, 22, true);
    b.items << ReportItem::label(QStringLiteral("日期:"), QRectF(0, 12, 12, 6));
    b.items << ReportItem::label(v.date, QRectF(12, 12, 40, 6));

    // Row 2 is the amount, prefixed with the currency sign.
    const QString values[RowCount] = {v.first, v.second, QStringLiteral("￥:") + v.amountText, v.remark};
    const double bottom = RulesTopMm + RowCount * RowMm;
    // Uses <= so five horizontal rules bound the four rows, at 20, 29, 38, 47 and 56 mm.
    for (int i = 0; i <= RowCount; ++i) {
        const double y = RulesTopMm + i * RowMm;
        b.lines << ReportLine{QLineF(0, y, WidthMm, y)};
    }
    // Vertical rules at the left edge, after the label column and at the right edge.
    for (const double x : {0.0, LabelMm, WidthMm})
        b.lines << ReportLine{QLineF(x, RulesTopMm, x, bottom)};
    for (int i = 0; i < RowCount; ++i) {
        const double y = RulesTopMm + i * RowMm;
        b.items << ReportItem::label(layout.labels[i], QRectF(PadMm, y, LabelMm - 2 * PadMm, RowMm), Qt::AlignCenter);
        const bool amountRow = i == 2;
        // The amount value is boxed to 50 mm less padding, that is 46 mm; other values span 170 -
        // 28 - 4 = 138 mm.
        const double valueWidth = (amountRow ? 50 : WidthMm - LabelMm) - 2 * PadMm;
        b.items << ReportItem::label(values[i], QRectF(LabelMm + PadMm, y, valueWidth, RowMm), left)
                       .asFigure(amountRow);
        if (amountRow)
            b.items << ReportItem::label(layout.amountCapitals,
                                         QRectF(LabelMm + 50, y, WidthMm - LabelMm - 50 - PadMm, RowMm), left);
    }

    // The footer starts 3 mm below the table, at 59 mm, and the band ends at 67 mm.
    const double y = bottom + 3;
    b.items << ReportItem::label(QStringLiteral("经办:"), QRectF(0, y, 12, 7));
    b.items << ReportItem::label(v.jsr, QRectF(12, y, 45, 7));
    b.items << ReportItem::label(QStringLiteral("制单:"), QRectF(62, y, 12, 7));
    b.items << ReportItem::label(v.operatorName, QRectF(74, y, 45, 7));
    b.items << ReportItem::label(QStringLiteral("审核:"), QRectF(124, y, 12, 7));
    b.lines << ReportLine{QLineF(136, y + 6, WidthMm, y + 6)};
    b.heightMm = y + 8;
    return r;
}

} // namespace

QString SettlementSlip::capitals(Money amount, bool markRefund)
{
    const QString words = QStringLiteral("大写:") + AmountInWords::text(amount);
    // The refund mark is added only for a negative amount when markRefund is set.
    return amount.isNegative() && markRefund ? words + QStringLiteral("(退)") : words;
}

Report SettlementSlip::payment(const SettlementKind &kind, const QString &printHeader, const Values &v)
{
    Layout l;
    l.title = printHeader + kind.slipTitle;
    l.labels[0] = kind.slipPartyLabel;
    l.labels[1] = QStringLiteral("帐单编号");
    l.labels[2] = kind.slipAmountLabel;
    l.labels[3] = QStringLiteral("备注说明");
    // Payment slips mark a negative amount as a refund.
    l.amountCapitals = capitals(Money::parse(v.amountText), true);
    return build(l, v);
}

Report SettlementSlip::incomeExpense(const QString &printHeader, const Values &v)
{
    Layout l;
    l.title = printHeader + QStringLiteral(" 其他收支单");
    l.labels[0] = QStringLiteral("收支项目");
    l.labels[1] = QStringLiteral("收支类别");
    l.labels[2] = QStringLiteral("收支金额");
    l.labels[3] = QStringLiteral("备注说明");
    // Income and expense slips never carry the refund mark.
    l.amountCapitals = capitals(Money::parse(v.amountText), false);
    return build(l, v);
}
