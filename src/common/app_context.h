#pragma once

#include "session.h"

#include <QSqlDatabase>

class WindowHost;
class QWidget;

// What a window is given when it is opened: the connection, who is working,
// and where child windows live.
struct AppContext {
    QSqlDatabase db;
    Session session;
    WindowHost *host = nullptr;
    QWidget *mainWindow = nullptr;
};
