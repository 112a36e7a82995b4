#pragma once

#include "common/printing/report.h"
#include "common/database/shop_record.h"
#include "document_kind.h"
#include "stored_document.h"

// The slip of one document on the shop's 241 x 93 mm continuous paper: the
// purchase slip (`TFdycgd1`), the movement slip (`TFdyrkd1`) or, for both
// sales kinds, the sales slip (`TFdyxsd1`) with its receivable, received and
// arrears lines.
namespace DocumentSlip {

// `doc.rq` is the date as printed; `operatorName` the one who prints (制单).
Report build(const DocumentKind &kind, const StoredDocument &doc, const ShopRecord &shop,
             const QString &operatorName);

// "(大写)" + the words of the amount, and after them `negativeMark` ("(退)",
// a movement's "(出)") when it is below zero.
QString capitals(Money amount, const QString &negativeMark = QStringLiteral("(退)"));

} // namespace DocumentSlip
