/*
 * An application-wide key filter that lets Enter and Esc, pressed anywhere inside one picker,
 * click that picker's buttons.
 */
#include "picker_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

PickerKeys::PickerKeys(QWidget *picker, QAbstractButton *choose, QAbstractButton *close)
    : QObject(picker), m_picker(picker), m_choose(choose), m_close(close)
{
    qApp->installEventFilter(this);
}

bool PickerKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != m_picker && !m_picker->isAncestorOf(w)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QAbstractButton *target = nullptr;
    if (key->key() == Qt::Key_Escape)
        target = m_close;
    else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        target = qobject_cast<QAbstractButton *>(w) ? qobject_cast<QAbstractButton *>(w) : m_choose.data();
    else
        return false;
    if (target && target->isEnabled())
        target->click();
    // The key is consumed even when the target is disabled, so Enter never reaches other handlers.
    return true;
}
