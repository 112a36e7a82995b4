#pragma once

#include "model_part.h"

// Payments and receipts as the settlement dialogs and lists write them: a
// saved row is approved and counts in its bill (the document of its number
// and its partner); un-approve takes it off again; modify saves an
// un-approved row anew against the bill it then names; delete leaves the
// bill as it is.
class ModelSettlement : public ModelPart {
public:
    using ModelPart::ModelPart;

    bool settle(const QJsonObject &op, QString *problem);
    bool unsettle(const QJsonObject &op, QString *problem);
    bool modify(const QJsonObject &op, QString *problem);
    bool remove(const QJsonObject &op, QString *problem);

private:
    // The bill of the row's number and partner, of the row's side; nullptr when there is none.
    DocumentState *billOf(const PaymentRow &row);
    // The row's amount more settled on its bill, which must be approved.
    bool apply(const PaymentRow &row, QString *problem);
    qsizetype find(const PaymentRow &row) const;
};
