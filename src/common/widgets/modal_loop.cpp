#include "modal_loop.h"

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

QList<RunningLoop> g_loops;
QList<QPointer<QWidget>> g_heldCloses;
QList<QPointer<QObject>> g_heldDeletions;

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

// Sees every deferred deletion of the program (deleteLater, the close of a
// window that deletes itself on close) and holds those of the windows that
// own a running loop.
class DeletionHolder : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DeferredDelete || !ownsRunningLoop(watched))
            return false;
        if (!g_heldDeletions.contains(watched))
            g_heldDeletions << watched;
        return true;
    }
};

void holdDeletions()
{
    static QPointer<DeletionHolder> holder;
    if (holder || !QCoreApplication::instance())
        return;
    holder = new DeletionHolder(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(holder);
}

// The held deletions that no running loop waits for any longer go ahead.
void deleteWhatNoLoopHolds()
{
    const QList<QPointer<QObject>> held = std::exchange(g_heldDeletions, {});
    for (const QPointer<QObject> &object : held) {
        if (!object)
            continue;
        if (ownsRunningLoop(object))
            g_heldDeletions << object;
        else
            object->deleteLater();
    }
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
    holdDeletions();
    g_loops << RunningLoop{this, owner};
}

ModalLoop::~ModalLoop()
{
    g_loops.removeIf([this](const RunningLoop &running) { return running.loop == this; });
    deleteWhatNoLoopHolds();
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
