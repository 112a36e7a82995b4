#include "modal_loop.h"

#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

int g_depth = 0;
QList<QPointer<QWidget>> g_held;

// Refuses the closes of the window it watches while a loop runs, and
// remembers the window for when the loops are done.
class CloseHolder : public QObject {
public:
    explicit CloseHolder(QWidget *window) : QObject(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || g_depth == 0)
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!g_held.contains(window))
            g_held << window;
        event->ignore();
        return true;
    }
};

void askHeldClosesAgain()
{
    const QList<QPointer<QWidget>> held = std::exchange(g_held, {});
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

ModalLoop::ModalLoop()
{
    ++g_depth;
}

ModalLoop::~ModalLoop()
{
    if (--g_depth == 0)
        askHeldClosesAgain();
}

int ModalLoop::exec(QDialog &dialog)
{
    const ModalLoop loop;
    return dialog.exec();
}

void ModalLoop::holdClosesOf(QWidget *window)
{
    window->installEventFilter(new CloseHolder(window));
}
