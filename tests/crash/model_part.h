#pragma once

#include "expected_shop.h"

#include <QJsonObject>

// One part of the crash test's model: the rules of a group of operations,
// each member applying one journal entry to the expected shop, or saying
// (false, with the reason) why the model cannot follow it.
class ModelPart {
public:
    explicit ModelPart(ExpectedShop &shop) : m_shop(shop) {}

protected:
    ExpectedShop &m_shop;
};
