#pragma once

#include "modal_loop.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

// The wait cursor while long work runs on the GUI thread (a restore, a big
// statistics): the clerk sees that the program works, not that it hangs.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_shown;
};

// Work that counts its rows (export, import): the wait cursor, and once the
// work has lasted a moment a progress dialog over `parent` showing the rows
// done of the rows to do. It has no cancel button: the work finishes whole.
class WorkProgress {
public:
    WorkProgress(QWidget *parent, const QString &label, int total = 0);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    void setTotal(int total);
    // One more row done.
    void step() { advance(m_done + 1); }
    void advance(int done);
    int done() const { return m_done; }
    int total() const { return m_total; }
    // The dialog, once it was made (tests).
    QProgressDialog *dialog() const { return m_dialog; }

    // How long the work runs before the dialog shows.
    static constexpr int ShowAfterMs = 500;

private:
    void show();

    // The dialog's setValue lets events through while the work's window is
    // on the stack: that window is not deleted, nor closed, before the work ends.
    const ModalLoop m_loop;
    BusyCursor m_busy;
    QPointer<QWidget> m_parent;
    QString m_label;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_started;
    QElapsedTimer m_shown;
    int m_done = 0;
    int m_total = 0;
};
