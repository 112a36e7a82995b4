#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

// The shop's dialog keys: Enter in an input moves the focus to the next
// control and Enter in the last input presses the main button; Esc presses
// the cancel or close button. Installed once per dialog.
class DialogKeys : public QObject {
    Q_OBJECT
public:
    // lastInput: the field whose Enter presses `main` (nullptr: Enter only moves on).
    DialogKeys(QWidget *dialog, QAbstractButton *main, QAbstractButton *cancel,
               QWidget *lastInput = nullptr);

    void setMainButton(QAbstractButton *b) { m_main = b; }
    // Enter in `from` puts the focus in `to` instead of the next control.
    void enterMovesTo(QWidget *from, QWidget *to) { m_jumps.insert(from, to); }
    // A character typed in `from` moves the focus on as Enter does.
    void typingMovesOn(QWidget *from) { m_typingMovesOn.insert(from); }

    // Moves the focus from `from` to the next control that takes Tab focus.
    static void focusNext(QWidget *from);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_dialog;
    QPointer<QAbstractButton> m_main;
    QPointer<QAbstractButton> m_cancel;
    QPointer<QWidget> m_last;
    QHash<QWidget *, QPointer<QWidget>> m_jumps;
    QSet<QWidget *> m_typingMovesOn;
};
