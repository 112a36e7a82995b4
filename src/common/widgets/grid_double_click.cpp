/*
 * Installs an event filter on a view's viewport that runs a callback on every left-button
 * double-click there, whether or not a row lies under the pointer.
 */
#include "grid_double_click.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(std::function<void()> run, QObject *parent) : QObject(parent), m_run(std::move(run)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_run();
            // Returning true consumes the event, so the view never receives that double-click.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_run;
};

} // namespace

void GridDoubleClick::connect(QAbstractItemView *view, std::function<void()> run)
{
    // The filter is a child of the viewport, so it is deleted with it.
    view->viewport()->installEventFilter(new DoubleClickFilter(std::move(run), view->viewport()));
}
