/*
 * Keeps one MDI child per kind string. show first tries bringToFront, which revives the child
 * recorded under the kind, and builds a new one through the factory only when none is alive.
 * m_children holds guarded pointers, so a closed child's entry reads null and is dropped on the
 * next lookup of that kind.
 */
#include "window_host.h"

#include <QMdiArea>

QWidget *WindowHost::find(const QString &kind) const
{
    const QPointer<QMdiSubWindow> sub = m_children.value(kind);
    return sub ? sub->widget() : nullptr;
}

QWidget *WindowHost::bringToFront(const QString &kind)
{
    QPointer<QMdiSubWindow> sub = m_children.value(kind);
    if (!sub) {
        m_children.remove(kind);
        return nullptr;
    }
    if (sub->isMinimized())
        sub->showNormal();
    else if (!sub->isVisible())
        sub->show();
    m_area->setActiveSubWindow(sub);
    sub->raise();
    if (sub->widget())
        sub->widget()->setFocus();
    return sub->widget();
}

QWidget *WindowHost::show(const QString &kind, const std::function<QWidget *()> &factory)
{
    if (QWidget *open = bringToFront(kind))
        return open;
    QWidget *w = factory();
    if (!w)
        return nullptr;
    // Both the content and its frame delete on close, which clears the guarded pointer.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon());
    m_children.insert(kind, sub);
    // The child may close itself while it is set up; the pointer then clears.
    QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
    sub->show();
    m_area->setActiveSubWindow(sub);
    w->setFocus();
    return w;
}
