#pragma once

#include <QHash>
#include <QString>

class DocumentLineGrid;
class QAbstractButton;
class QAction;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
struct DocumentKind;

// The widgets of a document's entry form, made from its kind and laid out
// on the form: the title line with the mode and status, the header, the line
// grid, the line entry, the line buttons and sums, the amounts and remark,
// and the operation buttons, in the shop's tab order. Each is the form's
// child under its objectName, every input has its label as accessible name,
// and the inputs' keys, focus and clicks go to the form's event filter. The
// form gives them their work.
class EntryFormWidgets {
public:
    EntryFormWidgets(QWidget *form, const DocumentKind &kind);

    // A field or button by objectName (a check names the field it stops at).
    QWidget *named(const QString &name) const { return m_named.value(name); }
    QAbstractButton *button(const QString &name) const;

    QLabel *ztbj = nullptr;          // 新增 / 修改
    QLabel *shbj = nullptr;          // 未审核
    QLineEdit *dh = nullptr;
    QDateEdit *date = nullptr;
    QLineEdit *jsr = nullptr;
    QLineEdit *party = nullptr;
    DocumentLineGrid *grid = nullptr;
    QAction *deleteLineItem = nullptr;   // the grid's popup 删除明细
    QLineEdit *txm = nullptr;
    QLineEdit *ppgg = nullptr;
    QLineEdit *dw = nullptr;
    QLineEdit *jg = nullptr;
    QLineEdit *sl = nullptr;
    QLineEdit *kcsl = nullptr;
    QLineEdit *cbjg = nullptr;       // sales only: the typed product's unit cost, which its line keeps; never shown
    QLineEdit *hjsl = nullptr;
    QLineEdit *hjje = nullptr;
    QLineEdit *yhe = nullptr;        // these three only for a kind with money
    QLineEdit *payable = nullptr;
    QLineEdit *paid = nullptr;
    QLineEdit *bz = nullptr;
    QLineEdit *sm = nullptr;         // a movement's 异动说明

private:
    QLineEdit *edit(const QString &name, const QString &tip = QString(), bool readOnly = false);
    QPushButton *makeButton(const QString &name, const QString &caption, const QString &tip);
    // The input under its label, which is also its accessible name.
    void addLabelled(QHBoxLayout *row, const QString &text, QWidget *input, int stretch = 0);
    QToolButton *pickButton(const QString &name, const QString &tip);
    void setTabOrder(const DocumentKind &kind);

    QWidget *m_form;
    QHash<QString, QWidget *> m_named;
};
