/*
 * Builds the printable Report of one stored document on the continuous slip paper: a title band
 * with the shop's title and the header pairs, a column header and a detail band of six columns fed
 * by one QVariantMap per line, and a summary band with the totals in words and figures. The kind
 * picks the layout. Stacked puts party and remark in a left block, with number and date on the
 * right, and draws rules between the columns; otherwise all four pairs share one line. Kinds that
 * show a receipt add payable, paid, owed, a signature line and the shop's two notes, and the
 * others end with the two name lines.
 */
#include "document_slip.h"

#include "common/amount_in_words.h"

namespace {

// 241 less the 40 mm left margin, less 5 mm no printer head reaches.
constexpr double WidthMm = 196;
// Height of the one-line title band: the title is 8 mm high and the pairs sit at 9 mm for one
// LineMm, so they end at 14 mm and leave 1 mm.
constexpr double TitleMm = 15;
constexpr double HeaderMm = 6;
constexpr double RowMm = 5.5;
constexpr double LineMm = 5;           // one line of the summary
constexpr double PadMm = 1;
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

// Columns: 编码 商品名称 单位 数量 单价 金额.
const double Edges[] = {0, 32, 109, 125, 148, 172, WidthMm};

// The inner rectangle of a column, from Edges[column] to Edges[column + 1] inset by PadMm on both
// sides, so column must be 0 to 5. For column 1 this gives x 33 and width 109 - 32 - 2 = 75 mm.
QRectF cell(int column, double top, double height)
{
    return QRectF(Edges[column] + PadMm, top, Edges[column + 1] - Edges[column] - 2 * PadMm, height);
}

// A caption and its value on one line, in the slip's type: "单号:" then the number.
void pair(ReportBand &band, const QString &caption, const QString &value, double x, double y, double width,
          double type, bool valueIsFigure = false)
{
    // The caption always takes 10 mm and the value gets the rest, so `width` must exceed 10 mm for
    // the value to have any room.
    constexpr double CaptionMm = 10;
    band.items << ReportItem::label(caption, QRectF(x, y, CaptionMm, LineMm), Left, type);
    band.items << ReportItem::label(value, QRectF(x + CaptionMm, y, width - CaptionMm, LineMm), Left, type)
                      .asFigure(valueIsFigure);
}

// A horizontal rule across the whole printable width at height y of the band.
void rule(ReportBand &band, double y)
{
    band.lines << ReportLine{QLineF(0, y, WidthMm, y)};
}

// The rules between the columns, down the band.
void columnRules(ReportBand &band)
{
    // Only the five inner edges are drawn; the outer edges 0 and WidthMm get no vertical line
    // here.
    for (int c = 1; c < 6; ++c)
        band.lines << ReportLine{QLineF(Edges[c], 0, Edges[c], band.heightMm)};
}

} // namespace

// The mark is appended only below zero; zero and positive amounts get the words alone.
QString DocumentSlip::capitals(Money amount, const QString &negativeMark)
{
    const QString words = QStringLiteral("(大写)") + AmountInWords::text(amount);
    return amount.isNegative() ? words + negativeMark : words;
}

Report DocumentSlip::build(const DocumentKind &kind, const StoredDocument &doc, const ShopRecord &shop,
                           const QString &operatorName)
{
    const DocumentHeader &h = doc.header;
    Report r;
    r.pageSizeMm = QSizeF(241, 93);
    r.orientation = QPageLayout::Portrait;    // as the paper runs: 241 across, 93 down
    // The 40 mm left margin is the one WidthMm is reduced by, so bands laid out to WidthMm fit
    // across the paper.
    r.marginsMm = QMarginsF(40, 10, 0, 10);

    const bool stacked = kind.slipStacksHeader;
    const double type = ReportItem::points(kind.slipTypePt);
    const QString title = shop.mcdy + kind.slipTitle;
    if (stacked) {
        // The left block runs 0 to 140 mm and the right block 140 to 196 mm, 56 mm wide.
        constexpr double Right = 140;
        // A 9 mm title, then two pair lines at 9 and 9 + LineMm, plus PadMm: 9 + 10 + 1 = 20 mm.
        r.title.heightMm = 9 + 2 * LineMm + PadMm;
        r.title.items << ReportItem::label(title, QRectF(0, 0, WidthMm, 8), Qt::AlignCenter, ReportItem::points(14),
                                           true);
        pair(r.title, kind.slipPartyCaption, h.party, 0, 9, Right, type);
        pair(r.title, QStringLiteral("备注:"), h.bz, 0, 9 + LineMm, Right, type);
        pair(r.title, QStringLiteral("单号:"), doc.dh, Right, 9, WidthMm - Right, type);
        pair(r.title, QStringLiteral("日期:"), doc.rq, Right, 9 + LineMm, WidthMm - Right, type);
    } else {
        r.title.heightMm = TitleMm;
        r.title.items << ReportItem::label(title, QRectF(0, 0, WidthMm, 8), Qt::AlignCenter, 18, true);
        // The four pairs tile the width: 0 to 46, 46 to 78, 78 to 140 and 140 to 196 mm.
        pair(r.title, QStringLiteral("单号:"), doc.dh, 0, 9, 46, type);
        pair(r.title, QStringLiteral("日期:"), doc.rq, 46, 9, 32, type);
        pair(r.title, kind.slipPartyCaption, h.party, 78, 9, 62, type);
        pair(r.title, QStringLiteral("备注:"), h.bz, 140, 9, WidthMm - 140, type);
    }

    const QStringList titles{QStringLiteral("编码"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                             QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额")};
    // These keys name the detail band's Field items and must match the keys of each row map built
    // below.
    const QStringList fields{QStringLiteral("txm"), QStringLiteral("ppgg"), QStringLiteral("dw"),
                             QStringLiteral("sl"), QStringLiteral("jg"), QStringLiteral("je")};
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment aligns[] = {Left, Left, Qt::AlignCenter, right, right, right};
    const bool figures[] = {false, false, false, true, true, true};
    r.columnHeader.heightMm = HeaderMm;
    rule(r.columnHeader, 0);
    rule(r.columnHeader, HeaderMm);
    r.detail.heightMm = RowMm;
    for (int c = 0; c < 6; ++c) {
        // Stacked headers are centred; one-line headers take the column's own alignment and pass
        // true as the last argument.
        r.columnHeader.items << (stacked ? ReportItem::label(titles[c], cell(c, 0, HeaderMm), Qt::AlignCenter, type)
                                         : ReportItem::label(titles[c], cell(c, 0, HeaderMm), aligns[c], type, true));
        r.detail.items << ReportItem::make(ReportItem::Kind::Field, fields[c], cell(c, 0, RowMm), aligns[c], type)
                              .asFigure(figures[c]);
    }
    if (stacked) {
        columnRules(r.columnHeader);
        columnRules(r.detail);
    }
    // One row per line with the same keys as `fields`: the quantity as a short string, price and
    // amount to two decimals.
    for (const DocumentLine &l : doc.lines)
        r.rows << QVariantMap{{QStringLiteral("txm"), l.txm}, {QStringLiteral("ppgg"), l.ppgg},
                              {QStringLiteral("dw"), l.dw}, {QStringLiteral("sl"), l.sl.toShortString()},
                              {QStringLiteral("jg"), l.jg.toString2()}, {QStringLiteral("je"), l.je.toString2()}};

    ReportBand &s = r.summary;
    rule(s, 0);
    // The caption takes 0 to 10 mm and the words run from 10 mm to Edges[3] = 125 mm, so the
    // figures that follow sit under the quantity and amount columns.
    s.items << ReportItem::label(QStringLiteral("合计:"), QRectF(0, PadMm, 10, LineMm), Left, type);
    s.items << ReportItem::label(capitals(h.hjje, kind.slipNegativeMark), QRectF(10, PadMm, Edges[3] - 10, LineMm),
                                 Left, type);
    s.items << ReportItem::label(h.hjsl.toShortString(), cell(3, PadMm, LineMm), right, type).asFigure();
    s.items << ReportItem::label(QStringLiteral("￥") + h.hjje.toString2(), cell(5, PadMm, LineMm), right, type)
                   .asFigure();
    // The second summary line starts at 1 + 5 = 6 mm.
    double y = PadMm + LineMm;
    // Without a receipt, two name pairs go at x 0 and x 78; stacked kinds put 经办 first and 制单
    // second, the one-line kinds the reverse. The band is 6 + 5 = 11 mm high.
    if (!kind.slipShowsReceipt) {
        const QPair<QString, QString> first{QStringLiteral("制单:"), operatorName};
        const QPair<QString, QString> second{QStringLiteral("经办:"), h.jsr};
        pair(s, (stacked ? second : first).first, (stacked ? second : first).second, 0, y, 60, type);
        pair(s, (stacked ? first : second).first, (stacked ? first : second).second, 78, y, 60, type);
        s.heightMm = y + LineMm;
        return r;
    }
    pair(s, QStringLiteral("应收:"), QStringLiteral("￥") + h.payable.toString2(), 0, y, 46, type, true);
    pair(s, QStringLiteral("实收:"), QStringLiteral("￥") + h.paid.toString2(), 46, y, 32, type, true);
    // Both are stored figures (or typed ones the print checks passed): their
    // difference is always held.
    if (const std::optional<Money> owed = h.payable.minus(h.paid); owed && !owed->isZero()) {
        s.items << ReportItem::label(QStringLiteral("欠款:"), QRectF(78, y, 10, LineMm), Left, type);
        s.items << ReportItem::label(capitals(*owed), QRectF(88, y, WidthMm - 88, LineMm), Left, type);
    }
    y += LineMm;
    pair(s, QStringLiteral("经办:"), h.jsr, 0, y, 46, type);
    s.items << ReportItem::label(QStringLiteral("客户签收:"), QRectF(78, y, 18, LineMm), Left, type);
    // The signature underline runs from 96 to 150 mm, half a millimetre above the bottom of its
    // line.
    s.lines << ReportLine{QLineF(96, y + LineMm - 0.5, 150, y + LineMm - 0.5)};
    y += LineMm;
    for (const QString &note : {shop.bz3, shop.bz4}) {
        s.items << ReportItem::label(note, QRectF(0, y, WidthMm, 4), Left, 10);
        y += 4;
    }
    // For receipt kinds: 6 + 5 for the receipt line, + 5 for the 经办 line, + 4 + 4 for the two
    // notes = 24 mm.
    s.heightMm = y;
    return r;
}
