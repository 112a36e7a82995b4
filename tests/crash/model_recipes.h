#pragma once

#include "model_part.h"

// Recipes and what assembly and split do with them: a recipe row keeps its
// coefficient and the working quantity of the quantity last entered for its
// whole; assembling moves the whole up by the quantity and each part down by
// its working quantity (split the other way), each at its own unit cost, a
// part by its id.
class ModelRecipes : public ModelPart {
public:
    using ModelPart::ModelPart;

    bool addPart(const QJsonObject &op, QString *problem);
    bool removePart(const QJsonObject &op, QString *problem);
    bool setQuantity(const QJsonObject &op, QString *problem);
    bool assemble(const QJsonObject &op, bool assembly, QString *problem);

private:
    QList<RecipeRow> &recipe(const QJsonObject &op);
    // Every row of the whole: working quantity := coefficient x quantity.
    static void setWorking(QList<RecipeRow> &rows, qint64 whole, Quantity quantity);
};
