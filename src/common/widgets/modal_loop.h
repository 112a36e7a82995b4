#pragma once

class QDialog;
class QWidget;

// One nested event loop the program runs: a message box, a modal dialog's
// exec(), the events a long export lets through. While one runs, the code
// that opened it is still on the stack, most often a method of the window
// that owns the loop, and the box is a child of that window. Two things that
// arrive meanwhile would free them under it:
// - the deletion of the loop's window or of any window it lies in (a dialog
//   closed by its own button, pressed through assistive technology while its
//   box is up, deletes itself on close): while the loop runs such a close only
//   hides the window, which is deleted once no loop it owns runs; the code
//   after the box goes on with the window alive;
// - a close of the main window or of a work-area window: it is held, and
//   asked again once the last loop has returned (the exit then goes on by
//   itself when the box is answered).
class ModalLoop {
public:
    // A loop that `owner` runs (its box, its file dialog, its progress); none
    // for a loop no window owns.
    explicit ModalLoop(QWidget *owner);
    ~ModalLoop();
    ModalLoop(const ModalLoop &) = delete;
    ModalLoop &operator=(const ModalLoop &) = delete;

    // `dialog.exec()`, counted, owned by the dialog.
    static int exec(QDialog &dialog);
    // From now on a close of `window` that arrives while a loop runs is held.
    static void holdClosesOf(QWidget *window);
};
