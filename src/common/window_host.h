#pragma once

#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;

// Keeps at most one child window per kind in the main window's MDI area.
// Asking for an open kind brings it back (restored when minimized, raised,
// focused); closing a child frees it and forgets it.
class WindowHost {
public:
    explicit WindowHost(QMdiArea *area) : m_area(area) {}

    QMdiArea *area() const { return m_area; }

    // The open child of this kind, restored and fronted; nullptr when none is open.
    QWidget *bringToFront(const QString &kind);
    // Shows the child of this kind: the open one, or a new one made by the factory.
    QWidget *show(const QString &kind, const std::function<QWidget *()> &factory);
    QWidget *find(const QString &kind) const;

private:
    QMdiArea *m_area;
    QHash<QString, QPointer<QMdiSubWindow>> m_children;
};
