#pragma once

#include "expected_shop.h"
#include "shop_state.h"

#include <QJsonObject>
#include <QSqlDatabase>

// The crash test's own expectation of the shop: the generated shop as it was
// before the first operation, with every committed operation of the driver's
// journal applied by the shop's rules, written out here once more (figures by
// ExpectedStock's arithmetic, not by the program's code). It never reads the
// database under test.
class ShopModel {
public:
    static ShopModel read(const QSqlDatabase &pristine);

    // Applies one committed operation; false (with the reason) when the
    // operation names what the model does not hold, or is unknown.
    bool apply(const QJsonObject &op, QString *problem);

    ShopState state() const { return m_shop.state(); }

private:
    ExpectedShop m_shop;
};
