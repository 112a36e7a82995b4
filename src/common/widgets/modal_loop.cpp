#include "modal_loop.h"
#include "blocked_windows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

struct RunningLoop {
    const ModalLoop *loop;
    QPointer<QWidget> owner;
};

// A window that deletes itself on close, on the chain of a running loop's
// window: the attribute is lifted while the loop runs, so that a close then
// only hides it, and the one deletion is asked once no loop it owns runs.
// (Holding the deletion event instead does not work: since Qt 6.7 an object
// posts its deferred deletion once, so one held event can never be asked
// again.)
struct LiftedWindow {
    QPointer<QWidget> window;
    bool closeAsked = false;
};

QList<RunningLoop> g_loops;
QList<QPointer<QWidget>> g_heldCloses;
QList<LiftedWindow> g_lifted;

// Whether `object` is the window of a running loop, or one it lies in.
bool ownsRunningLoop(const QObject *object)
{
    for (const RunningLoop &running : g_loops) {
        for (const QObject *o = running.owner.data(); o; o = o->parent()) {
            if (o == object)
                return true;
        }
    }
    return false;
}

LiftedWindow *liftedOf(const QObject *object)
{
    for (LiftedWindow &lifted : g_lifted) {
        if (lifted.window == object)
            return &lifted;
    }
    return nullptr;
}

// Notes the closes asked of a lifted window: one the window took hides it.
class CloseWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            if (LiftedWindow *lifted = liftedOf(watched))
                lifted->closeAsked = true;
        }
        return false;
    }
};

void watchCloses()
{
    static QPointer<CloseWatcher> watcher;
    if (watcher || !QCoreApplication::instance())
        return;
    watcher = new CloseWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

void liftDeleteOnClose(QWidget *owner)
{
    for (QObject *o = owner; o; o = o->parent()) {
        auto *window = qobject_cast<QWidget *>(o);
        if (!window || liftedOf(window) || !window->testAttribute(Qt::WA_DeleteOnClose))
            continue;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        g_lifted << LiftedWindow{window, false};
    }
}

// Windows closed while a loop they own ran, for deleteLater() once back in
// an event loop that none of them owns. Not at once: the code after the box
// may open another loop of the same window, and a deleteLater() asked where
// no event loop runs (a test, a start-up dialog) is carried out by the next
// loop, whichever it is.
QList<QPointer<QWidget>> g_toDelete;

void deleteWhatNoLoopHolds()
{
    const QList<QPointer<QWidget>> closed = std::exchange(g_toDelete, {});
    for (const QPointer<QWidget> &window : closed) {
        if (!window || !window->isHidden())
            continue;
        if (ownsRunningLoop(window))
            g_toDelete << window;   // asked again when that loop returns
        else
            window->deleteLater();
    }
}

// The windows that no running loop owns any longer get their attribute back,
// or, closed meanwhile, the deletion their close would have asked.
void restoreWhatNoLoopHolds()
{
    const QList<LiftedWindow> lifted = std::exchange(g_lifted, {});
    for (const LiftedWindow &entry : lifted) {
        QWidget *window = entry.window.data();
        if (!window)
            continue;
        if (ownsRunningLoop(window))
            g_lifted << entry;
        else if (entry.closeAsked && window->isHidden())
            g_toDelete << entry.window;
        else
            window->setAttribute(Qt::WA_DeleteOnClose, true);
    }
    if (!g_toDelete.isEmpty() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), deleteWhatNoLoopHolds);
}

// Refuses the closes of the window it watches while a loop runs, and
// remembers the window for when the loops are done.
class CloseHolder : public QObject {
public:
    explicit CloseHolder(QWidget *window) : QObject(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || g_loops.isEmpty())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!g_heldCloses.contains(window))
            g_heldCloses << window;
        event->ignore();
        return true;
    }
};

void askHeldClosesAgain()
{
    const QList<QPointer<QWidget>> held = std::exchange(g_heldCloses, {});
    for (const QPointer<QWidget> &window : held) {
        if (!window)
            continue;
        // A window closed meanwhile (the main window's exit closes its
        // children) is not asked again.
        QTimer::singleShot(0, window, [window] {
            if (window && window->isVisible())
                window->close();
        });
    }
}

} // namespace

ModalLoop::ModalLoop(QWidget *owner)
{
    watchCloses();
    BlockedWindows::watch();
    liftDeleteOnClose(owner);
    g_loops << RunningLoop{this, owner};
}

ModalLoop::~ModalLoop()
{
    g_loops.removeIf([this](const RunningLoop &running) { return running.loop == this; });
    restoreWhatNoLoopHolds();
    if (g_loops.isEmpty())
        askHeldClosesAgain();
}

int ModalLoop::exec(QDialog &dialog)
{
    const ModalLoop loop(&dialog);
    return dialog.exec();
}

void ModalLoop::holdClosesOf(QWidget *window)
{
    window->installEventFilter(new CloseHolder(window));
}
