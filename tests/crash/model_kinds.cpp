/*
 * Maps document numbers to the model's posting rules by prefix. A static list pairs each document
 * kind with how it moves stock and the remark its payment row carries. Both lookups scan that list
 * without case.
 */
#include "model_kinds.h"

#include "documents/document_kind.h"

#include <QList>

namespace {

const QList<ModelKinds::Rule> &rules()
{
    using ModelKinds::Posting;
    // The first rule whose prefix matches wins, so the order would matter if one prefix began
    // another.
    static const QList<ModelKinds::Rule> all{{&DocumentKind::purchase(), Posting::Receive, "采购业务"},
                                             {&DocumentKind::wholesale(), Posting::Issue, "批发业务"},
                                             {&DocumentKind::retail(), Posting::Issue, "零售业务"},
                                             {&DocumentKind::movement(), Posting::Move, ""}};
    return all;
}

} // namespace

const ModelKinds::Rule *ModelKinds::of(const QString &dh)
{
    for (const Rule &r : rules())
        if (dh.startsWith(r.kind->prefix, Qt::CaseInsensitive))
            return &r;
    return nullptr;
}

const ModelKinds::Rule *ModelKinds::byPrefix(const QString &prefix)
{
    for (const Rule &r : rules())
        if (r.kind->prefix.compare(prefix, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}
