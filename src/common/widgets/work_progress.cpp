#include "work_progress.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>

namespace {
// The dialog is drawn again at most this often: drawing it for each of
// 700,000 rows would cost more than writing them.
constexpr int RedrawMs = 100;
} // namespace

// Work done without a screen (a tool on QCoreApplication) has no cursor.
BusyCursor::BusyCursor() : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
{
    if (m_shown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

WorkProgress::WorkProgress(QWidget *parent, const QString &label, int total)
    : m_loop(parent), m_parent(parent), m_label(label), m_total(qMax(0, total))
{
    m_started.start();
}

WorkProgress::~WorkProgress()
{
    delete m_dialog;
}

void WorkProgress::setTotal(int total)
{
    m_total = qMax(0, total);
    if (m_dialog)
        m_dialog->setMaximum(qMax(m_total, m_done));
}

void WorkProgress::advance(int done)
{
    m_done = done;
    if (!m_dialog) {
        if (m_started.elapsed() < ShowAfterMs)
            return;
        show();
    } else if (m_shown.elapsed() < RedrawMs && m_done < m_total) {
        return;
    }
    m_shown.restart();
    m_dialog->setMaximum(qMax(m_total, m_done));
    // A modal dialog's setValue lets the window draw itself.
    m_dialog->setValue(m_done);
}

void WorkProgress::show()
{
    auto *dialog = new QProgressDialog(m_parent);
    dialog->setWindowTitle(QStringLiteral("提示"));
    dialog->setLabelText(m_label);
    dialog->setCancelButton(nullptr);
    auto *bar = new QProgressBar(dialog);
    bar->setFormat(QStringLiteral("%v / %m"));
    dialog->setBar(bar);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setRange(0, qMax(m_total, m_done));
    dialog->setMinimumWidth(320);
    dialog->show();
    m_dialog = dialog;
}
