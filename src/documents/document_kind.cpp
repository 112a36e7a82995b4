/*
 * Builds the four document kinds as function-local statics, each filled once on its first call by
 * a lambda and then shared by reference. Wholesale and retail start from salesKind, which sets the
 * fields the two sale kinds share (sales tables, customer party, receipt wording), and then
 * override a few. Purchase and movement are filled directly. Fields left unset keep DocumentKind's
 * defaults. numberTables gathers a kind's header, line and ledger tables, plus its settlement
 * table when it has one.
 */
#include "document_kind.h"

namespace {

// lineWord and savedWord fill the line editor texts. E.g. wholesale gets "修改批发明细" and "批发明细修改成功！",
// while retail gets "修改零售明细" and "销售明细修改成功！".
DocumentKind salesKind(const QString &window, const QString &prefix, const QString &title,
                       ProductLineTarget::PriceColumn price, const QString &remark, const QString &lineWord,
                       const QString &savedWord)
{
    DocumentKind k;
    k.windowName = window;
    k.prefix = prefix;
    k.title = title;
    k.headerTable = QStringLiteral("xsglz");
    k.lineTable = QStringLiteral("xsglc");
    k.ledgerTable = QStringLiteral("xsfx");
    k.settlementTable = QStringLiteral("skfx");
    k.partyColumn = QStringLiteral("kh");
    k.partyLabel = QStringLiteral("客户");
    k.payableColumn = QStringLiteral("yse");
    k.paidColumn = QStringLiteral("sse");
    // Only the sale kinds set linesCarryCost; purchase and movement keep the default.
    k.linesCarryCost = true;
    k.priceColumn = price;
    k.stockRule = DocumentKind::StockRule::SaleAtCost;
    k.settlementRemark = remark;
    k.quantityHint = QStringLiteral("销售数量");
    k.notOpenMessage = QStringLiteral("销售数据未打开，关闭窗口后重新打开！");
    k.partyEmptyMessage = QStringLiteral("客户不可为空！");
    k.payWord = QStringLiteral("收款");
    k.paidWord = QStringLiteral("实收");
    k.payableWord = QStringLiteral("应收");
    k.partyPicker = DocumentKind::PartyPicker::Customer;
    // In the sale kinds, Enter in the price field adds the line at once, instead of moving to the
    // quantity.
    k.enterInPriceAddsLine = true;
    k.emptyProductField = QStringLiteral("ppgg");
    k.printCaption = QStringLiteral("打印预览");
    k.printHint = QStringLiteral("打印不保存");
    // With printAndClose, the entry form wires BB31 to save with approval and then print the saved
    // number.
    k.printAndClose = true;
    k.lineEditorCaption = QStringLiteral("修改%1明细").arg(lineWord);
    k.lineSavedMessage = QStringLiteral("%1明细修改成功！").arg(savedWord);
    k.pendingPickerName = QStringLiteral("Fxzxs1");
    k.pendingPickerCaption = QStringLiteral("选择销售挂单（未审销售单）");
    k.pendingFilterLabel = QStringLiteral("客户");
    k.viewerName = QStringLiteral("Fllxsd1");
    k.viewerCaption = QStringLiteral("浏览销售出库单");
    k.viewerLabel = QStringLiteral("销售出库单");
    k.slipTitle = QStringLiteral("销售单");
    k.slipPartyCaption = QStringLiteral("客户:");
    k.slipShowsReceipt = true;
    return k;
}

} // namespace

const DocumentKind &DocumentKind::purchase()
{
    // The lambda runs once, on the first call; later calls return the same object.
    static const DocumentKind k = [] {
        DocumentKind k;
        k.windowName = QStringLiteral("Ftjcgd1");
        k.prefix = QStringLiteral("CGD");
        // Purchase and movement set onlyPrefixedNumbers to false; the sale kinds keep the default.
        k.onlyPrefixedNumbers = false;
        k.title = QStringLiteral("采购入库单");
        k.headerTable = QStringLiteral("cgglz");
        k.lineTable = QStringLiteral("cgglc");
        k.ledgerTable = QStringLiteral("cgfx");
        k.settlementTable = QStringLiteral("fkfx");
        k.partyColumn = QStringLiteral("ghs");
        k.partyLabel = QStringLiteral("厂商");
        k.payableColumn = QStringLiteral("yfe");
        k.paidColumn = QStringLiteral("sfe");
        k.priceColumn = ProductLineTarget::PriceColumn::Purchase;
        k.stockRule = StockRule::MovingAverage;
        k.settlementRemark = QStringLiteral("采购业务");
        k.quantityHint = QStringLiteral("采购数量");
        k.notOpenMessage = QStringLiteral("采购数据未打开，关闭窗口后重新打开！");
        k.partyEmptyMessage = QStringLiteral("厂商不可为空！");
        k.payWord = QStringLiteral("付款");
        k.paidWord = QStringLiteral("实付");
        k.payableWord = QStringLiteral("应付");
        k.lineEditorCaption = QStringLiteral("修改采购明细");
        k.lineSavedMessage = QStringLiteral("采购明细修改成功！");
        k.pendingPickerName = QStringLiteral("Fxzcg1");
        k.pendingPickerCaption = QStringLiteral("选择采购挂单（未审采购单）");
        k.pendingFilterLabel = QStringLiteral("厂商");
        k.paidHint = QStringLiteral("正负方向必须跟应付额一致");
        k.viewerName = QStringLiteral("Fllcgd1");
        k.viewerCaption = QStringLiteral("浏览采购入库单");
        k.viewerLabel = QStringLiteral("采购入库单");
        k.slipTitle = QStringLiteral("采购单");
        k.slipPartyCaption = QStringLiteral("厂商:");
        return k;
    }();
    return k;
}

const DocumentKind &DocumentKind::wholesale()
{
    static const DocumentKind k = [] {
        DocumentKind k = salesKind(QStringLiteral("Ftjpfd1"), QStringLiteral("PFD"), QStringLiteral("批发出库单"),
                                   ProductLineTarget::PriceColumn::Wholesale, QStringLiteral("批发业务"),
                                   QStringLiteral("批发"), QStringLiteral("批发"));
        // Picking a wholesale customer also writes the customer's contact into the remark.
        k.partyPickFillsRemark = true;
        k.paidHint = QStringLiteral("正负方向必须跟应收额一致");
        return k;
    }();
    return k;
}

const DocumentKind &DocumentKind::retail()
{
    static const DocumentKind k = [] {
        DocumentKind k = salesKind(QStringLiteral("Ftjxsd1"), QStringLiteral("XSD"), QStringLiteral("零售出库单"),
                                   ProductLineTarget::PriceColumn::Retail, QStringLiteral("零售业务"),
                                   QStringLiteral("零售"), QStringLiteral("销售"));
        // The retail customer is read from the typed field, not from a picker's choice, although
        // Enter in an empty field still calls the party picker hook.
        k.partyTyped = true;
        k.partyHint = QStringLiteral("直接录入客户，不进入客户资料表");
        // Used only when closing a positive total with a negative 抹零额; holding keeps the default
        // wording built from payWord.
        k.closeNegativeRoundingMessage = QStringLiteral("收款单据， 抹零额不可为负数！");
        return k;
    }();
    return k;
}

const DocumentKind &DocumentKind::movement()
{
    static const DocumentKind k = [] {
        DocumentKind k;
        k.windowName = QStringLiteral("Ftjrkd1");
        k.prefix = QStringLiteral("YDD");
        k.onlyPrefixedNumbers = false;
        k.title = QStringLiteral("库存异动单");
        k.headerTable = QStringLiteral("rkglz");
        k.lineTable = QStringLiteral("rkglc");
        k.ledgerTable = QStringLiteral("rkfx");
        // Movement has no payable or paid columns and no settlement table, so numberTables and
        // tellOpenLists list only its own three tables.
        k.partyColumn = QStringLiteral("lx");
        k.partyLabel = QStringLiteral("异动原因");
        k.priceColumn = ProductLineTarget::PriceColumn::StockCost;
        k.stockRule = StockRule::MovementAtCost;
        k.quantityHint = QStringLiteral("异动数量");
        k.notOpenMessage = QStringLiteral("异动数据未打开，关闭窗口后重新打开！");
        k.partyEmptyMessage = QStringLiteral("异动原因不可为空！");
        k.partyPicker = PartyPicker::MovementReason;
        // Enter in a movement's remark returns to the code field instead of pressing 结单.
        k.enterInRemarkCloses = false;
        // After a new movement is saved, its remark is cleared; the other kinds keep theirs for
        // the next document.
        k.saveClearsRemark = true;
        k.note = QStringLiteral("    数量＞0：入库    数量＜0：出库");
        k.lineEditorName = QStringLiteral("Fxgmx2");
        k.lineEditorCaption = QStringLiteral("修改异动明细");
        // The movement line editor does not let the price be edited.
        k.lineEditorPriceEditable = false;
        k.lineEditorNote = QStringLiteral("数量＜0：出库");
        k.lineEditorLabels = {QStringLiteral("　　编码"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                              QStringLiteral("　　单价"), QStringLiteral("　　数量"), QStringLiteral("　　金额")};
        k.lineEditorSize = QSize(392, 253);
        k.slipStacksHeader = true;
        k.slipTypePt = 10;
        k.lineSavedMessage = QStringLiteral("异动明细修改成功！");
        k.pendingPickerName = QStringLiteral("Fxzrk1");
        k.pendingPickerCaption = QStringLiteral("选择异动挂单（未审异动单）");
        k.pendingPickerSize = QSize(692, 473);
        k.pendingFilterLabel = QStringLiteral("原因");
        k.pendingFilterAfterDates = true;
        k.viewerName = QStringLiteral("Fllrkd1");
        k.viewerCaption = QStringLiteral("浏览库存异动单");
        k.viewerLabel = QStringLiteral("库存异动单");
        k.slipTitle = QStringLiteral("库存异动单");
        k.slipPartyCaption = QStringLiteral("异动:");
        // The movement slip carries this mark on outgoing lines.
        k.slipNegativeMark = QStringLiteral("(出)");
        return k;
    }();
    return k;
}

QStringList DocumentKind::numberTables() const
{
    // E.g. purchase gives cgglz, cgglc, cgfx and fkfx; movement gives rkglz, rkglc and rkfx.
    QStringList tables{headerTable, lineTable, ledgerTable};
    if (!settlementTable.isEmpty())
        tables << settlementTable;
    return tables;
}
