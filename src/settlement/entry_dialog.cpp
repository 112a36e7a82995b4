/*
 * Base of the settlement entry dialogs: a grid form filled one row at a time, plus 保存, 打印 and 关闭
 * buttons. Callers add inputs with addDate, addField, addPickedField and addAmount in display
 * order. They then call finish with the last input, which lays out the form and buttons and fixes
 * the size. Every input goes through addRow and gets this dialog as its event filter. The filter
 * trims amounts when they lose focus, runs a field's pick on double click, and routes Enter: on
 * the last input it clicks save, on a field with an entry in m_enter it runs that action, and on
 * any other field it moves focus on.
 */
#include "entry_dialog.h"

#include "common/database/database.h"
#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/field_label.h"
#include "common/widgets/typing_validator.h"
#include "common/printing/print_service.h"
#include "common/database/shop_record.h"
#include "documents/decimal_text.h"
#include "masterdata/partner_picker.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString ReadOnlyStyle = QStringLiteral("QLineEdit { background: #f3f1e8; }");

} // namespace

EntryDialog::EntryDialog(const AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_form(new QGridLayout)
{
    // A fixed-size dialog with a title and a close button only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_form->setHorizontalSpacing(6);
    m_form->setVerticalSpacing(10);
    m_save = DialogButtons::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    m_print = DialogButtons::button(this, QStringLiteral("BitBtn3"), QStringLiteral("打印"));
    m_close = DialogButtons::button(this, QStringLiteral("BitBtn2"), QStringLiteral("关闭"));
    connect(m_save, &QPushButton::clicked, this, &EntryDialog::save);
    connect(m_print, &QPushButton::clicked, this, &EntryDialog::print);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void EntryDialog::addRow(const QString &label, QWidget *input)
{
    // Filtering each input lets the dialog see its Enter keys, double clicks and focus loss.
    input->installEventFilter(this);
    m_form->addWidget(FieldLabel::make(label, input, this), m_rows, 0);
    // A picked field's input lives inside a cell widget together with its button, so the cell is
    // what gets placed in the grid.
    m_form->addWidget(input->parentWidget() == this ? input : input->parentWidget(), m_rows, 1);
    ++m_rows;
}

void EntryDialog::addNote(const QString &text)
{
    auto *note = new QLabel(text, this);
    note->setObjectName(QStringLiteral("Label_note"));
    note->setStyleSheet(QStringLiteral("color: red;"));
    // The note goes in the third column of the row added last, so call it right after that row.
    m_form->addWidget(note, m_rows - 1, 2);
}

QDateEdit *EntryDialog::addDate(const QString &label)
{
    // Starts at today's date.
    auto *d = new QDateEdit(QDate::currentDate(), this);
    d->setObjectName(QStringLiteral("DateTimePicker1"));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    d->setFixedWidth(130);
    addRow(label, d);
    return d;
}

QLineEdit *EntryDialog::addField(const QString &name, const QString &label, bool readOnly)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setStyleSheet(ReadOnlyStyle);
    e->setMinimumWidth(230);
    addRow(label, e);
    return e;
}

QLineEdit *EntryDialog::addPickedField(const QString &name, const QString &label, const QString &hint,
                                       const std::function<void()> &pick, bool typed)
{
    auto *cell = new QWidget(this);
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    auto *e = new QLineEdit(cell);
    e->setObjectName(name);
    e->setMinimumWidth(204);
    // An input that is not typed can only be filled by picking.
    e->setReadOnly(!typed);
    if (!typed)
        e->setStyleSheet(ReadOnlyStyle);
    QToolButton *b = DialogButtons::pickButton(cell, name + QStringLiteral("Pick"), hint);
    line->addWidget(e, 1);
    line->addWidget(b);
    connect(b, &QToolButton::clicked, this, pick);
    // Double-clicking the input runs the same pick as the button; eventFilter looks the input up
    // in this map.
    m_doubleClick.insert(e, pick);
    addRow(label, e);
    return e;
}

void EntryDialog::pickWhenEmpty(const ChosenText &chosen, std::function<void()> pick)
{
    // chosen is captured by reference and must outlive the dialog. Enter on an empty value picks,
    // and on a filled one moves on.
    onEnter(chosen.field(), [this, &chosen, pick = std::move(pick)] {
        if (chosen.value().trimmed().isEmpty())
            pick();
        else
            moveOn(chosen.field());
    });
}

QLineEdit *EntryDialog::addAmount(const QString &name, const QString &label, bool allowSign, const QString &emptyText)
{
    QLineEdit *e = addField(name, label);
    // Starts at "0" rather than empty.
    e->setText(QStringLiteral("0"));
    TypingValidator::figure(e, allowSign, emptyText);
    // Listed so that eventFilter trims its decimals when it loses focus.
    m_amounts << e;
    return e;
}

void EntryDialog::finish(QWidget *last)
{
    // Enter on this widget clicks save instead of moving on.
    m_last = last;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_save, m_print, m_close})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(24, 18, 24, 14);
    root->setSpacing(16);
    root->addLayout(m_form);
    root->addLayout(buttons);
    // The size is fixed from the layout at this point, so rows added after finish would not resize
    // the dialog.
    setFixedSize(sizeHint());
}

void EntryDialog::moveOn(QWidget *from)
{
    DialogKeys::focusNext(from);
}

void EntryDialog::pickEmployeeInto(ChosenText &jsr)
{
    // A closed picker leaves jsr unchanged and the focus where it was.
    if (const std::optional<QSqlRecord> r = PartnerPicker::choose(PartnerPicker::Kind::Employee, m_context.db, this)) {
        jsr.set(r->value(QStringLiteral("xm")).toString());
        moveOn(jsr.field());
    }
}

void EntryDialog::showSlip(const std::function<Report(const QString &printHeader)> &slip)
{
    QString header;
    try {
        // The print header is the shop record's mcdy; if it cannot be loaded, the failure is shown
        // and no preview opens.
        header = ShopRecord::load(m_context.db).mcdy;
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        return;
    }
    PrintService::preview(this, slip(header));
}

void EntryDialog::refuse(const InputRefusal &refusal)
{
    Dialogs::instance().info(this, refusal.message);
    // refusal.field is an object name; if no child has that name, nothing takes focus.
    if (auto *w = findChild<QWidget *>(refusal.field))
        w->setFocus();
}

bool EntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // There is no return here, so focus-out events still reach the base handling.
    if (event->type() == QEvent::FocusOut)
        if (auto *e = qobject_cast<QLineEdit *>(watched); e && m_amounts.contains(e))
            DecimalText::cut(e, true);
    if (event->type() == QEvent::MouseButtonDblClick && m_doubleClick.contains(w)) {
        m_doubleClick.value(w)();
        // The double click is consumed once the pick has run.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (w == m_last)
                m_save->click();   // refused, as the button is, while it is disabled
            else if (m_enter.contains(w))
                m_enter.value(w)();
            else
                moveOn(w);
            // Every Enter is consumed here, so it never reaches the dialog's default-button
            // handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
