#include "blocked_windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace {

struct Held {
    QPointer<QActionGroup> actions;
    QList<QPointer<QAbstractButton>> buttons;
};

// The buttons and actions of `object`'s part of its window: child windows
// other than its menus are left out.
void collect(QObject *object, QList<QAbstractButton *> &buttons, QSet<QAction *> &actions)
{
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            buttons << button;
        for (QAction *action : widget->actions())
            actions << action;
    } else if (auto *action = qobject_cast<QAction *>(object)) {
        actions << action;
    }
    for (QObject *child : object->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu *>(widget))
            continue;
        collect(child, buttons, actions);
    }
}

// A button disabled the way a disabled parent disables it: no explicit
// state of its own is set, so the one the program gives it stands.
void setImplicitlyDisabled(QAbstractButton *button, bool disabled)
{
    if (disabled == button->testAttribute(Qt::WA_Disabled))
        return;
    if (!disabled && (button->testAttribute(Qt::WA_ForceDisabled)
                      || (button->parentWidget() && !button->parentWidget()->isEnabled())))
        return;
    button->setAttribute(Qt::WA_Disabled, disabled);
    QEvent changed(QEvent::EnabledChange);
    QCoreApplication::sendEvent(button, &changed);
}

class Guard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            // One the program enables meanwhile waits as the others do.
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (button && button->isEnabled()) {
                const auto held = m_held.find(button->window());
                if (held != m_held.end()) {
                    setImplicitlyDisabled(button, true);
                    if (!held->buttons.contains(button))
                        held->buttons << button;
                }
            }
            return false;
        }
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
            auto *window = qobject_cast<QWidget *>(watched);
            if (window && window->isWindow()) {
                if (event->type() == QEvent::WindowBlocked)
                    hold(window);
                else
                    release(window);
            }
        }
        return false;
    }

private:
    void hold(QWidget *window)
    {
        if (m_held.contains(window))
            return;
        QList<QAbstractButton *> buttons;
        QSet<QAction *> actions;
        collect(window, buttons, actions);
        Held held;
        held.actions = new QActionGroup(this);
        held.actions->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        for (QAction *action : std::as_const(actions)) {
            // One already in a group of the program's keeps it.
            if (!action->actionGroup())
                held.actions->addAction(action);
        }
        held.actions->setEnabled(false);
        for (QAbstractButton *button : std::as_const(buttons)) {
            if (button->isEnabled()) {
                setImplicitlyDisabled(button, true);
                held.buttons << button;
            }
        }
        m_held.insert(window, held);
        connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
    }

    void release(QWidget *window)
    {
        disconnect(window, &QObject::destroyed, this, nullptr);
        const Held held = m_held.take(window);
        for (const QPointer<QAbstractButton> &button : held.buttons) {
            if (button)
                setImplicitlyDisabled(button, false);
        }
        freeActions(held);
    }

    // A window that goes while blocked takes its buttons along; an action
    // it shared with others outlives it, and gets its own state back.
    void forget(QObject *window) { freeActions(m_held.take(window)); }

    static void freeActions(const Held &held)
    {
        if (!held.actions)
            return;
        held.actions->setEnabled(true);
        for (QAction *action : held.actions->actions())
            held.actions->removeAction(action);
        delete held.actions;
    }

    QHash<QObject *, Held> m_held;
};

void install()
{
    static QPointer<Guard> guard;
    if (guard || !QCoreApplication::instance())
        return;
    guard = new Guard(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
}

} // namespace

// Every program and test that has windows has them watched from the start.
Q_COREAPP_STARTUP_FUNCTION(install)

void BlockedWindows::watch()
{
    install();
}
