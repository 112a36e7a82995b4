#pragma once

#include "driver_work.h"

// The crash driver's product records, through the product form's use cases,
// the product list's delete and batch codes, and the import: a new product
// (now and then the same product in another unit), a product saved again
// with other prices, stock figures or name, a product deleted, codes made
// from names, a workbook of products imported.
class ProductWork : public DriverWork {
public:
    // `workbook`: the import workbook whose "QQQQQQQ" marks each import numbers anew;
    // copies are written into `workDir`.
    ProductWork(DriverContext &context, const QString &workbook, const QString &workDir)
        : DriverWork(context), m_workbook(workbook), m_workDir(workDir)
    {
    }

    void add();
    void modify();
    void remove();
    void makeCodes();
    void import();

private:
    // A product id of the shop, picked at random; 0 when there is none.
    qint64 anyProduct();
    QString price();

    QString m_workbook, m_workDir;
};
