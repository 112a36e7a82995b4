#pragma once

#include "driver_context.h"

// One group of the crash driver's operations, working through the context.
class DriverWork {
public:
    explicit DriverWork(DriverContext &context) : m_c(context) {}

protected:
    DriverContext &m_c;
};
