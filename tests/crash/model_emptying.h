#pragma once

#include "model_part.h"

// Emptying groups of tables (数据清空), by the model's own list of what each
// group empties: purchases (CB2), sales (CB3), stock (CB4: the movements,
// the recipes, the reasons and every product's stock quantity and value; the
// unit costs stay) and finance (CB5: payments, receipts, income and expense
// items and rows).
class ModelEmptying : public ModelPart {
public:
    using ModelPart::ModelPart;

    bool empty(const QJsonObject &op, QString *problem);

private:
    // The headers, lines and ledger rows of the numbers with one of these prefixes.
    void emptyDocuments(const QStringList &prefixes);
};
