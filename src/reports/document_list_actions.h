#pragma once

#include "documents/document_kind.h"

class ListWindow;

// What the buttons of a document list do with its current document.
namespace DocumentListActions {

// 查单: the document in its kind's viewer, which then steps through the
// documents of the list in the order shown; a number that two documents
// carry is refused, naming it, and nothing is shown.
void view(ListWindow &list, const DocumentKind &kind);
// 反审: after the checks and "确定要反审此单据么？", the posting is undone.
void unapprove(ListWindow &list, const DocumentKind &kind);
// 删除: after the question, the document, its lines and ledger rows go.
void remove(ListWindow &list, const DocumentKind &kind);

} // namespace DocumentListActions
