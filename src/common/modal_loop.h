#pragma once

class QDialog;
class QWidget;

// One nested event loop the program runs: a message box, a modal dialog's
// exec(), the events a long export lets through. While one runs, the code
// that opened it is still on the stack, and the box is a child of its window.
// A close of the main window or of a work-area window arriving then would
// free them under it: such a close is held, and asked again once the last
// loop has returned (the exit then goes on by itself when the box is
// answered).
class ModalLoop {
public:
    ModalLoop();
    ~ModalLoop();
    ModalLoop(const ModalLoop &) = delete;
    ModalLoop &operator=(const ModalLoop &) = delete;

    // `dialog.exec()`, counted.
    static int exec(QDialog &dialog);
    // From now on a close of `window` that arrives while a loop runs is held.
    static void holdClosesOf(QWidget *window);
};
