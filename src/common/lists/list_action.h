#pragma once

#include <QString>
#include <QStyle>
#include <functional>
#include <vector>

class ListWindow;

// A toolbar button, and what it does. Query, Print, Export and Close are the
// window's own; a custom action runs its function with the window.
struct ListAction {
    enum class Command { Custom, Query, Print, Export, Close };

    QString objectName;        // SB77
    QString caption;           // 查询
    Command command = Command::Custom;
    std::function<void(ListWindow &)> run;
    QStyle::StandardPixmap icon = QStyle::SP_FileIcon;
    bool onToolbar = true;
    QString popupName;         // also in the grid's popup menu under this name
    QString popupCaption;      // its text there; empty: the caption
    bool onDoubleClick = false;
    // A button that drops these actions down as a menu when it is pressed
    // (a list that prints two ways); the button itself then does nothing.
    std::vector<ListAction> menu;

    static ListAction custom(const char *name, const char *caption, std::function<void(ListWindow &)> run,
                             QStyle::StandardPixmap icon = QStyle::SP_FileIcon);
    static ListAction query(const char *name = "SB77", const char *caption = "查询");
    static ListAction print(const char *name = "SB88");
    static ListAction exporting(const char *name = "SB99");
    static ListAction close(const char *name = "SB100");

    ListAction &inPopup(const char *name, const char *caption = nullptr);
    ListAction &onDoubleClickToo();
    ListAction &popupOnly();
    ListAction &withMenu(std::vector<ListAction> items);
};
