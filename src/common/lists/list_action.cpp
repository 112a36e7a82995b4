/*
 * Builds toolbar actions: each factory fills in a name, caption, command and icon, and the chained
 * setters adjust where the action appears.
 */
#include "list_action.h"

namespace {
ListAction made(ListAction::Command c, const char *name, const char *caption, QStyle::StandardPixmap icon)
{
    ListAction a;
    // Object names are plain ASCII, while captions are UTF-8 text.
    a.objectName = QString::fromLatin1(name);
    a.caption = QString::fromUtf8(caption);
    a.command = c;
    a.icon = icon;
    return a;
}
} // namespace

ListAction ListAction::custom(const char *name, const char *caption, std::function<void(ListWindow &)> run,
                              QStyle::StandardPixmap icon)
{
    ListAction a = made(Command::Custom, name, caption, icon);
    a.run = std::move(run);
    return a;
}

ListAction ListAction::query(const char *name, const char *caption)
{
    return made(Command::Query, name, caption, QStyle::SP_FileDialogContentsView);
}

ListAction ListAction::print(const char *name)
{
    return made(Command::Print, name, "打印", QStyle::SP_DialogSaveButton);
}

ListAction ListAction::exporting(const char *name)
{
    return made(Command::Export, name, "导出", QStyle::SP_ArrowRight);
}

ListAction ListAction::close(const char *name)
{
    return made(Command::Close, name, "关闭", QStyle::SP_DialogCloseButton);
}

ListAction &ListAction::inPopup(const char *name, const char *caption)
{
    popupName = QString::fromLatin1(name);
    // A null caption leaves popupCaption empty, and the popup menu then shows the action's own
    // caption.
    if (caption)
        popupCaption = QString::fromUtf8(caption);
    return *this;
}

// Each setter returns the action, so calls chain:
// ListAction::query().inPopup("x").onDoubleClickToo().
ListAction &ListAction::onDoubleClickToo()
{
    onDoubleClick = true;
    return *this;
}

ListAction &ListAction::popupOnly()
{
    onToolbar = false;
    return *this;
}

ListAction &ListAction::withMenu(std::vector<ListAction> items)
{
    menu = std::move(items);
    return *this;
}
