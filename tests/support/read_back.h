#pragma once

#include "common/database/stored_figure.h"

#include <QVariant>

// A figure a test reads back from the shop's tables. One out of the range of
// stored figures fails the test (std::bad_optional_access) instead of being
// taken for some number.
inline Money readBack(const QVariant &value)
{
    return StoredFigure::tryRead(value).value();
}
