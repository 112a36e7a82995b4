#pragma once

#include "driver_work.h"

// The crash driver's emptying of groups of tables (数据清空), through the
// maintenance use case: purchases, sales, stock or finance, one or two
// groups at a time. The basic data stays: it holds the names the
// operations pick from.
class MaintenanceWork : public DriverWork {
public:
    using DriverWork::DriverWork;

    void empty();
};
