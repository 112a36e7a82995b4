/*
 * An application-wide event filter that gives one dialog its keys. Escape clicks cancel. Enter, or
 * a printable key in a field registered with typingMovesOn, does one of four things: clicks a
 * focused push button, jumps to a registered target, presses main from the last input, or moves to
 * the next tab stop. Keys with Ctrl or Alt, keys in other windows, and keys while the dialog is
 * inactive pass through.
 */
#include "dialog_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

DialogKeys::DialogKeys(QWidget *dialog, QAbstractButton *main, QAbstractButton *cancel,
                       QWidget *lastInput)
    : QObject(dialog), m_dialog(dialog), m_main(main), m_cancel(cancel), m_last(lastInput)
{
    // Key preview: the dialog sees keys before its children.
    qApp->installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != m_dialog || !m_dialog->isActiveWindow())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (key->key() == Qt::Key_Escape) {
        // An open drop-down list closes first.
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view()->isVisible())
            return false;
        if (m_cancel && m_cancel->isEnabled()) {
            m_cancel->click();
            return true;
        }
        return false;
    }
    const bool typed = m_typingMovesOn.contains(w) && !key->text().isEmpty() && key->text().at(0).isPrint();
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && !typed)
        return false;
    if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
        return false;
    // A check box or radio button is an input like the others: Enter moves on.
    if (auto *button = qobject_cast<QAbstractButton *>(w);
        button && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w)) {
        button->click();
        return true;
    }
    if (QWidget *to = m_jumps.value(w)) {
        to->setFocus(Qt::TabFocusReason);
        return true;
    }
    QWidget *field = w;
    // In an editable combo box the line edit has the focus; mapping it to the combo lets m_last
    // name the combo and lets focusNext skip the combo's own children.
    if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()); combo && combo->lineEdit() == w)
        field = combo;
    if (m_last && (field == m_last || m_last->isAncestorOf(field))) {
        if (m_main && m_main->isEnabled())
            m_main->click();
        // Enter in the last input is consumed even while main is disabled, so it never moves the
        // focus on from there.
        return true;
    }
    focusNext(field);
    return true;
}

void DialogKeys::focusNext(QWidget *from)
{
    QWidget *window = from->window();
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        // A candidate must be a visible, enabled tab stop of the same window, lie outside from,
        // and have no focus proxy; the loop ends after one full circle back to from.
        if (next->window() == window && next->isVisibleTo(window) && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus) && !from->isAncestorOf(next)
            && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
