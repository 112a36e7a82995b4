#pragma once

#include "product_rows_grid.h"
#include "recipe_store.h"

// `DBGrid1` of the assembly and split dialogs: a whole's recipe, read-only,
// with the parts' stock and the working quantities on cyan.
class RecipeGrid : public ProductRowsGrid {
    Q_OBJECT
public:
    RecipeGrid(const QString &coefficientTitle, const QString &workingTitle, QWidget *parent = nullptr);

    // Shows the rows, keeping the current row where it can.
    void setRows(const QList<RecipeStore::Row> &rows);
    // The recipe row under the cursor (the first when none is current); 0 when empty.
    qint64 currentRowId() const { return idAt(currentIndex().isValid() ? currentIndex().row() : 0); }
};
