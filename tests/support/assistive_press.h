#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>

// What a screen reader does with a button, hidden or disabled too: the press
// action of its accessible. True when the button was clicked (Qt presses
// with an animated click that lands a moment later); false at once when the
// press was refused.
inline bool pressAccessibly(QAbstractButton *button)
{
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    if (!accessible || !accessible->actionInterface())
        return false;
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (!clicked.isEmpty())
        return true;
    return button->isDown() && clicked.wait(2000);
}
