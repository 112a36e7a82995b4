#pragma once

#include "masterdata/product_line_target.h"

#include <QSize>
#include <QString>
#include <QStringList>

// What tells one kind of stock document from another: its tables, its party,
// its money columns (or none), how its lines move stock and its wording.
// The entry engine and the posting read everything kind-specific from here.
struct DocumentKind {
    // How a posted line changes the product's stock figures.
    enum class StockRule {
        MovingAverage,   // purchase: quantity and value added, unit cost re-averaged
        SaleAtCost,      // sale: quantity lowered, value recomputed at the unit cost
        MovementAtCost,  // movement: quantity added, value recomputed at the unit cost
    };

    // Where the header's party comes from.
    enum class PartyPicker {
        Supplier,        // the supplier picker
        Customer,        // the customer picker
        MovementReason,  // the movement-reason list
    };

    QString windowName;      // objectName of the entry form
    QString prefix;          // "CGD", "PFD", "XSD", "YDD": of the numbers it gives
    // Whether only the documents whose number carries the prefix are the
    // kind's: the pending picker lists those, 取单 resumes those and the lines
    // left staged are cleared among those. Retail and wholesale share their
    // tables and must. Purchases and movements have tables of their own:
    // every pending header in them is one, whatever number it carries (an
    // older shop's, or one restored).
    bool onlyPrefixedNumbers = true;
    QString title;           // "采购入库单"
    QString headerTable, lineTable, ledgerTable;
    QString settlementTable; // "" when the kind moves no money
    QString partyColumn;     // "ghs", "kh", "lx"
    QString partyLabel;      // "厂商", "客户", "异动原因"
    QString payableColumn, paidColumn;   // "yfe"/"sfe", "yse"/"sse"; "" for movements
    bool linesCarryCost = false;         // sales lines hold cbjg, cbje, maoli
    ProductLineTarget::PriceColumn priceColumn = ProductLineTarget::PriceColumn::Purchase;
    StockRule stockRule = StockRule::MovingAverage;
    QString settlementRemark;            // "采购业务", "批发业务", "零售业务"
    QString quantityHint;                // "采购数量"

    // How the entry form behaves.
    PartyPicker partyPicker = PartyPicker::Supplier;
    bool partyTyped = false;             // retail: a customer typed freely, no picker needed
    QString partyHint;                   // tool tip of the party field
    bool partyPickFillsRemark = false;   // wholesale: the picked customer's address and phone
    bool enterInPriceAddsLine = false;   // sales: Enter in 单价 adds the line
    QString emptyProductField = QStringLiteral("txm");   // focus after "商品不可为空！"
    bool enterInRemarkCloses = true;     // Enter in 备注 runs 结单 (movements: moves to 编码)
    bool saveClearsRemark = false;       // movements: the next document starts without a remark
    QString note;                        // movements' read-only 异动说明 `sm`
    QString printCaption = QStringLiteral("打印-F7");
    QString printHint = QStringLiteral("打印单据");
    bool printAndClose = false;          // sales: 打印结单 `BB31`
    QString paidHint;                    // tool tip of 实付额 / 实收额
    // 结单's wording for a negative rounding-off on a document above 0, when
    // it differs from 挂单's and the print checks' (retail).
    QString closeNegativeRoundingMessage;

    // Wording of the checks and messages.
    QString notOpenMessage;      // "采购数据未打开，关闭窗口后重新打开！"
    QString partyEmptyMessage;   // "厂商不可为空！"
    QString payWord;             // "付款" / "收款": a document whose total is above 0
    QString paidWord;            // "实付" / "实收"
    QString payableWord;         // "应付" / "应收"

    // The windows that serve every kind alike, told apart by these.
    QString lineEditorName = QStringLiteral("Fxgmx1");
    QString lineEditorCaption;   // "修改采购明细"
    bool lineEditorPriceEditable = true;               // movements keep the price
    QString lineEditorNote = QStringLiteral("数量＜0：退货");
    // The six field labels (编码, 商品名称, 单位, 单价, 数量, 金额) and the client size; empty: as laid out.
    QStringList lineEditorLabels{QStringLiteral("编码"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                                 QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("金额")};
    QSize lineEditorSize;
    QString lineSavedMessage;    // "采购明细修改成功！"
    QString pendingPickerName;   // "Fxzcg1"
    QString pendingPickerCaption;
    QSize pendingPickerSize = QSize(720, 420);
    QString pendingFilterLabel;  // "厂商", "客户", "原因"
    bool pendingFilterAfterDates = false;   // movements: 原因 after the dates
    QString viewerName;          // "Fllcgd1"
    QString viewerCaption;       // "浏览采购入库单"
    QString viewerLabel;         // "采购入库单": retail and wholesale share "销售出库单"
    QString slipTitle;           // after the shop's print header: "采购单", "销售单"
    QString slipPartyCaption;    // "厂商:", "客户:", "异动:"
    bool slipShowsReceipt = false;             // sales: 应收, 实收, 欠款, 客户签收 and the footnotes
    QString slipNegativeMark = QStringLiteral("(退)");   // after the capitals of a total below 0
    // The movement slip: a 14 pt title; reason over remark on the left, number
    // over date on the right; rules between the columns; 经办 before 制单.
    bool slipStacksHeader = false;
    // The slip's type, in points, wherever its layout names no other size.
    double slipTypePt = 9;

    bool hasMoney() const { return !payableColumn.isEmpty(); }
    // Every table whose rows carry the kind's numbers: headers, lines, ledger
    // and, for a kind that moves money, payments or receipts. A deleted
    // document's number stays on its ledger and settlement rows.
    QStringList numberTables() const;
    QString newCaption() const { return QStringLiteral("新增") + title; }
    QString modifyCaption() const { return QStringLiteral("修改") + title; }

    static const DocumentKind &purchase();
    static const DocumentKind &wholesale();
    static const DocumentKind &retail();
    static const DocumentKind &movement();
};
