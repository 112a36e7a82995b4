#pragma once

#include "model_part.h"

// Other income and expenses as their dialog and list write them: the amount
// in the column of its kind (收入 se, 支出 ze), 0 in the other.
class ModelIncome : public ModelPart {
public:
    using ModelPart::ModelPart;

    bool add(const QJsonObject &op, QString *problem);
    bool modify(const QJsonObject &op, QString *problem);
    bool remove(const QJsonObject &op, QString *problem);

private:
    // The row the entry names, as the database held it; -1 when there is none.
    qsizetype find(const QJsonObject &row) const;
};
