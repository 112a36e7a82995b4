#pragma once

#include <QHash>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;

// Owns the child windows of the main window's MDI area: at most one per
// kind; asking for an open kind brings it back (restored when minimized,
// raised, focused); a new one is placed when it first shows (centred in the
// work area, unless it asks to stay where the area puts it); closing a child
// frees it and forgets it. It also tells every open window when tables
// changed, so lists re-query instead of showing stale rows, and which window
// comes to the front, so a list behind re-queries only when it is looked at.
class WindowHost : public QObject {
    Q_OBJECT
public:
    explicit WindowHost(QMdiArea *area, QObject *parent = nullptr);

    QMdiArea *area() const { return m_area; }

    // The open child of this kind, restored and fronted; nullptr when none is open.
    QWidget *bringToFront(const QString &kind);
    // Where a new child first shows: centred, or in the lower right corner at
    // half the area's height (a picker used beside a document).
    enum class Placement { Centred, LowerRight };

    // Shows the child of this kind: the open one, or a new one made by the factory.
    QWidget *show(const QString &kind, const std::function<QWidget *()> &factory,
                  Placement placement = Placement::Centred);
    QWidget *find(const QString &kind) const;

    // Before the shop's data are replaced or emptied under them: closes the
    // windows that hold one document of the data (see UnsavedWork: entry
    // forms, viewers), after asking once when one of them holds unsaved
    // lines. Lists, the chart and the tools stay (lists are told afterwards
    // what changed). False, with every window left as it was, on 取消; false
    // too when one of them stayed open.
    bool letGoOfDocuments(QWidget *asker);
    static inline const QString UnsavedWorkQuestion =
        QStringLiteral("有未保存的单据明细，继续将放弃这些明细。确定要继续吗？");
    // Tells the open windows that rows of these tables were written; `source`
    // is the window whose own command wrote them (it shows that itself).
    void notifyDataChanged(const QStringList &tables, const QWidget *source = nullptr);
    // Whether `content` is the window in front: the current child of the
    // area, or a window that does not live in it.
    bool isInFront(const QWidget *content) const;
    // "Close me": closes the MDI window that holds `content`, or `content`
    // itself when it stands alone (tests, dialogs).
    static void closeWindowOf(QWidget *content);
    // For a window that may or may not live under a host (tests pass none).
    static void notify(WindowHost *host, const QStringList &tables, const QWidget *source = nullptr)
    {
        if (host)
            host->notifyDataChanged(tables, source);
    }

signals:
    // Rows of these tables changed: a list showing any of them re-queries,
    // without making the sender wait.
    void dataChanged(const QStringList &tables, const QWidget *source);
    // The child window holding `content` became the active one.
    void cameToFront(QWidget *content);

private:
    bool childrenHoldUnsavedWork() const;

    QMdiArea *m_area;
    QHash<QString, QPointer<QMdiSubWindow>> m_children;
};
