#include "window_host.h"

#include "dialogs.h"
#include "mdi_placement.h"
#include "modal_loop.h"
#include "unsaved_work.h"

#include <QMdiArea>

#include <algorithm>

namespace {

// The control the window chose for its first key (an entry form's 经办人),
// else the window itself: focusing the window would take the caret away.
void focusInside(QWidget *w)
{
    if (!w)
        return;
    QWidget *chosen = w->focusWidget();
    (chosen && w->isAncestorOf(chosen) ? chosen : w)->setFocus();
}

} // namespace

WindowHost::WindowHost(QMdiArea *area, QObject *parent) : QObject(parent), m_area(area)
{
    if (m_area)
        connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
            if (sub && sub->widget())
                emit cameToFront(sub->widget());
        });
}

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
    focusInside(sub->widget());
    return sub->widget();
}

namespace {
// Enough for the search field and some ten rows of a picker.
constexpr int LowerRightMinimumHeight = 340;
} // namespace

QWidget *WindowHost::show(const QString &kind, const std::function<QWidget *()> &factory, Placement placement)
{
    if (QWidget *open = bringToFront(kind))
        return open;
    QWidget *w = factory();
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Its box or dialog may be up when the close comes (the exit, a close
    // from assistive technology): the window goes once it is answered. The
    // MDI frame's close asks the window first, so this holds both.
    ModalLoop::holdClosesOf(w);
    // A window of fixed size has a fixed border: it can be minimised, not maximised.
    QMdiSubWindow *sub = w->minimumSize() == w->maximumSize()
        ? m_area->addSubWindow(w, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
        : m_area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon());
    m_children.insert(kind, sub);
    // The child may close itself while it is set up; the pointer then clears.
    QObject::connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
    sub->show();
    if (placement == Placement::Centred)
        MdiPlacement::centre(w);
    else
        MdiPlacement::lowerRight(w, LowerRightMinimumHeight);
    m_area->setActiveSubWindow(sub);
    focusInside(w);
    return w;
}

bool WindowHost::childrenHoldUnsavedWork() const
{
    const QList<QMdiSubWindow *> subs = m_area->subWindowList();
    return std::any_of(subs.cbegin(), subs.cend(), [](QMdiSubWindow *sub) {
        const auto *work = dynamic_cast<const UnsavedWork *>(sub->widget());
        return work && work->hasUnsavedWork();
    });
}

bool WindowHost::letGoOfDocuments(QWidget *asker)
{
    if (childrenHoldUnsavedWork() && !Dialogs::instance().askOkCancel(asker, UnsavedWorkQuestion))
        return false;
    bool closed = true;
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        // Each closes as its own close would: an entry form abandons its lines.
        if (dynamic_cast<UnsavedWork *>(sub->widget()) && !sub->close())
            closed = false;
    }
    // Closed windows delete themselves later; none of them counts as open now.
    for (auto it = m_children.begin(); it != m_children.end();) {
        if (!it.value() || it.value()->isHidden())
            it = m_children.erase(it);
        else
            ++it;
    }
    return closed;
}

void WindowHost::closeWindowOf(QWidget *content)
{
    if (!content)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(content->parentWidget()))
        sub->close();
    else
        content->close();
}

void WindowHost::notifyDataChanged(const QStringList &tables, const QWidget *source)
{
    emit dataChanged(tables, source);
}

bool WindowHost::isInFront(const QWidget *content) const
{
    const auto *sub = content ? qobject_cast<const QMdiSubWindow *>(content->parentWidget()) : nullptr;
    if (!sub || !m_area || sub->mdiArea() != m_area)
        return true;
    // The current child, also while a dialog of the program has the focus.
    return m_area->currentSubWindow() == sub;
}
