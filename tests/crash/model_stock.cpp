/*
 * Applies stock movements to the model shop's products. find locates a product by code, name and
 * unit. post routes a line's quantity and value according to its posting rule, and adjust moves
 * one product's quantity. convert and zero replay the journal's operations. The figures on a
 * product are computed by ExpectedStock; this code only chooses the row, and a missing row is
 * created with the next id so that later finds see it.
 */
#include "model_stock.h"

#include "expected_stock.h"
#include "journal_values.h"

#include <QJsonArray>

using JournalValues::sameNoCase;
using ModelKinds::Posting;

qint64 ModelStock::find(const QString &txm, const QString &ppgg, const QString &dw) const
{
    for (auto p = m_shop.products.cbegin(); p != m_shop.products.cend(); ++p)
        if (sameNoCase(p->txm, txm) && sameNoCase(p->ppgg, ppgg) && sameNoCase(p->dw, dw))
            return p.key();
    return 0;
}

qint64 ModelStock::add(const ProductState &p)
{
    // nextProductId is post-incremented, so consecutive adds get consecutive ids.
    const qint64 id = m_shop.nextProductId++;
    m_shop.products.insert(id, p);
    return id;
}

void ModelStock::unknown(const LineState &line, Quantity kcsl, Money kcjg, Money kcje, std::optional<Money> jj)
{
    add(ProductState{QStringLiteral("未知"), line.txm, line.ppgg, line.dw, jj, {}, {}, kcsl, kcjg, kcje, {}, {}, {}, {}});
}

// Un-approve is the posting of the line taken back (direction -1); a row
// it makes again also takes the price it is made at as its purchase price.
void ModelStock::post(Posting rule, const LineState &l, int direction)
{
    // Taking back negates both quantity and value. For example, a receive of 5 worth 50 undone
    // acts as a receive of -5 worth -50 on the same row.
    const Quantity sl = direction > 0 ? l.sl : -l.sl;
    const Money je = direction > 0 ? l.je : -l.je;
    // Only an un-approve gives its newly made row a purchase price, the line's price. A forward
    // posting leaves the purchase price empty.
    auto made = [&](Money price) { return direction > 0 ? std::optional<Money>() : std::optional<Money>(price); };
    const qint64 id = find(l.txm, l.ppgg, l.dw);
    ProductState *p = id ? &m_shop.products[id] : nullptr;
    switch (rule) {
    case Posting::Receive:
        if (p)
            ExpectedStock::receive(*p, sl, je);
        else
            unknown(l, sl, l.jg, je, made(l.jg));
        return;
    case Posting::Issue:
        if (p)
            ExpectedStock::setQuantity(*p, ExpectedStock::minus(p->kcsl, sl));
        else
            unknown(l, -sl, l.cbjg, ExpectedStock::cents(ExpectedStock::times(-sl, l.cbjg)), made(l.cbjg));
        return;
    case Posting::Move:
        if (p)
            ExpectedStock::setQuantity(*p, ExpectedStock::plus(p->kcsl, sl));
        else
            unknown(l, sl, l.jg, je, made(l.jg));
        return;
    }
}

bool ModelStock::adjust(qint64 id, Quantity change)
{
    const auto p = m_shop.products.find(id);
    if (p == m_shop.products.end())
        return false;
    ExpectedStock::setQuantity(*p, ExpectedStock::plus(p->kcsl, change));
    return true;
}

bool ModelStock::convert(const QJsonObject &op, QString *problem)
{
    using namespace JournalValues;
    const qint64 source = id(op, "source");
    // The source is reduced first. If the source is missing, the op fails before any target is
    // touched.
    if (!adjust(source, -number(op, "qty")))
        return fail(problem, QStringLiteral("conversion from %1: no such product").arg(source));
    const LineState target{{}, {}, text(op, "txm"), text(op, "ppgg"), text(op, "dw"), {}, {}, {}, {}, {}, {}};
    // For example, factor 10 and qty 1.5 give 15.00 for the target.
    const Quantity total = ExpectedStock::cents(ExpectedStock::times(number(op, "factor"), number(op, "qty")));
    if (const qint64 found = find(target.txm, target.ppgg, target.dw))
        adjust(found, total);
    else
        unknown(target, total, Money(), Money());
    return true;
}

bool ModelStock::zero(const QJsonObject &op, QString *)
{
    for (const QJsonValue &v : op.value(QLatin1String("ids")).toArray()) {
        const auto p = m_shop.products.find(v.toInteger());
        if (p == m_shop.products.end())
            continue;
        p->kcsl = Quantity();
        p->kcje = Money();
    }
    return true;
}
