#pragma once

#include "common/money.h"
#include "common/database/prepared_statement.h"
#include "document_kind.h"
#include "document_line.h"
#include "product_match.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The stock figures of a product row (kcsl, kcjg, kcje) and the rules that
// move them. Statements are prepared once per service, so a posting of many
// lines reuses them; run it inside the caller's transaction. A product whose
// stored figures Money cannot hold, or whose figures would come out of
// range, stops it with a DbError naming the product and the figure.
class StockService {
public:
    // A product is the triple of code, name and unit, matched by ProductMatch.
    using Product = ProductMatch::Product;
    struct Figures {
        Quantity kcsl;
        Money kcjg, kcje;
    };

    explicit StockService(const QSqlDatabase &db);

    // The posting of one document line by its kind's rule: the one place that
    // says how each kind moves stock (un-approve mirrors it).
    void post(DocumentKind::StockRule rule, const DocumentLine &line);
    // Un-approve: the mirror of `post` for the same rule and line, found by the
    // same match. The line's quantity and amount are taken back and the same
    // figures rule applies: a purchase re-averages (a stock back at zero keeps
    // the unit cost posting set), a sale or movement revalues at the unchanged
    // unit cost. A product gone since is created "未知" at the line's price
    // (a sale's unit cost), which also becomes its purchase price `jj`.
    void reverse(DocumentKind::StockRule rule, const DocumentLine &line);

    // Purchase: quantity and value added; the unit cost becomes the new value
    // over the new quantity. A stock of zero keeps its unit cost and has no value.
    // Unknown product: created "未知" with the line's price, quantity and amount.
    void receive(const Product &p, Quantity sl, Money jg, Money je);
    // Sale: quantity lowered, value recomputed at the unchanged unit cost.
    // Unknown product: created "未知" at the line's unit cost with the negated quantity.
    void issue(const Product &p, Quantity sl, Money cbjg);
    // Movement: quantity added (signed), value recomputed at the unchanged unit cost.
    // Unknown product: created "未知" with the line's price, quantity and amount.
    void move(const Product &p, Quantity sl, Money jg, Money je);
    // Assembly, split, conversion: the row with this id gains `change` (signed),
    // its value recomputed at the unchanged unit cost. False when no row has it.
    bool adjust(qint64 id, Quantity change);
    // Zeroing: the row with this id holds nothing and is worth nothing; its
    // unit cost stays as it was. False when no row has it.
    bool zero(qint64 id);

    // Pure rules, for reuse and tests. A figure they cannot hold (the new
    // quantity given as nothing included) throws DbError naming it as a
    // figure of the product `ppgg`: StoredFigure::result.
    static Figures movingAverage(const QString &ppgg, Figures f, Quantity sl, Money je);
    static Figures atUnitCost(const QString &ppgg, Figures f, const std::optional<Quantity> &newQuantity);

private:
    bool find(const Product &p, qint64 *id, Figures *f);
    // The figures `after` of the row with this id, computed from `before`.
    void write(qint64 id, const Figures &before, const Figures &after);
    // `jj`: the purchase price of the new row; null for none.
    void create(const Product &p, const Figures &f, const QVariant &jj = QVariant());

    ProductMatch m_match;
    PreparedStatement m_byId, m_update, m_revalue, m_insert, m_zero;
};
