#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// The keys of every picker: Enter in the search box or the grid (and a double
// click in the grid, wired by the picker) presses 选择; Esc presses 关闭. Unlike
// the dialogs' keys, Enter never moves on. Works for a picker inside an MDI
// child as well as for a modal one.
class PickerKeys : public QObject {
    Q_OBJECT
public:
    PickerKeys(QWidget *picker, QAbstractButton *choose, QAbstractButton *close);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_picker;
    QPointer<QAbstractButton> m_choose;
    QPointer<QAbstractButton> m_close;
};
