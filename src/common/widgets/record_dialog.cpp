/*
 * Builds one labelled input per setup field, kept in m_inputs in field order, so the same index
 * names the same field for text, setText, RecordWriter and a refusal's focus. Saving rounds the
 * decimal inputs, collects every text in field order and hands them to RecordEditing as an add or
 * a modify of m_id. RecordPanel shows any refusal or failure, and the dialog then stays as it is.
 * After a successful add the inputs are reset and the dialog stays open; after a modify it is
 * accepted.
 */
#include "record_dialog.h"

#include "dialog_buttons.h"
#include "dialog_keys.h"
#include "field_label.h"
#include "common/money.h"
#include "record_panel.h"
#include "common/database/stored_figure.h"
#include "typing_validator.h"
#include "refill_when_empty.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// Any kind other than Digits or Decimal2 allows every character.
TypingValidator::Chars charsOf(RecordField::Kind kind)
{
    switch (kind) {
    case RecordField::Kind::Digits: return TypingValidator::Chars::Digits;
    case RecordField::Kind::Decimal2: return TypingValidator::Chars::Decimal;
    default: return TypingValidator::Chars::Any;
    }
}

} // namespace

RecordDialog::RecordDialog(const RecordFormSetup &setup, QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_editing(db, setup)
{
    setObjectName(setup.objectName);
    QFrame *panel = RecordPanel::make(this);
    setFixedSize(setup.clientSize);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setVerticalSpacing(8);
    for (const RecordField &f : setup.fields) {
        QWidget *input = makeInput(f);
        input->setParent(panel);
        const int row = grid->rowCount();
        grid->addWidget(FieldLabel::make(f.label, input, panel), row, 0);
        grid->addWidget(input, row, 1, Qt::AlignLeft);
        m_inputs << input;
    }
    // Labels sit in column 0 and inputs in column 1, which takes the spare width.
    grid->setColumnStretch(1, 1);

    const DialogButtons buttons(this, QStringLiteral("保存"));
    m_save = buttons.main;
    m_close = buttons.close;
    connect(m_save, &QPushButton::clicked, this, &RecordDialog::save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons.row);

    new DialogKeys(this, m_save, m_close, m_inputs.isEmpty() ? nullptr : m_inputs.last());
    // A new dialog starts in add mode, showing each field's initial value.
    startAdd();
}

QWidget *RecordDialog::makeInput(const RecordField &f)
{
    QWidget *w = nullptr;
    // An editable combo with NoInsert keeps typed text as its current text without adding it to
    // the list.
    if (f.kind == RecordField::Kind::Choice) {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(f.items);
        w = combo;
    } else {
        auto *edit = new QLineEdit;
        // Only a Text field with no length limit goes without a validator; every other line edit
        // is filtered by its kind and maxLength.
        if (f.kind != RecordField::Kind::Text || f.maxLength > 0)
            edit->setValidator(new TypingValidator(charsOf(f.kind), f.maxLength, edit));
        if (f.kind == RecordField::Kind::Decimal2)
            refillWhenEmpty(edit);
        w = edit;
    }
    w->setObjectName(f.objectName);
    w->setFixedWidth(f.width);
    return w;
}

QString RecordDialog::text(int field) const
{
    // QList::value gives null for an index out of range, so an unknown field reads as empty here
    // and is ignored by setText.
    QWidget *w = m_inputs.value(field);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return {};
}

void RecordDialog::setText(int field, const QString &text)
{
    QWidget *w = m_inputs.value(field);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // The validator learns the text as its loaded value before the edit shows it.
        if (auto *v = qobject_cast<TypingValidator *>(const_cast<QValidator *>(edit->validator())))
            v->setLoaded(text);
        edit->setText(text);
    }
}

void RecordDialog::clearForNext()
{
    // Fields marked keptAfterAdd keep the value just saved; every line edit's validator has its
    // loaded text cleared either way.
    for (int i = 0; i < m_setup.fields.size(); ++i) {
        if (!m_setup.fields[i].keptAfterAdd)
            setText(i, m_setup.fields[i].initial);
        if (auto *edit = qobject_cast<QLineEdit *>(m_inputs[i]))
            if (auto *v = qobject_cast<TypingValidator *>(const_cast<QValidator *>(edit->validator())))
                v->setLoaded(QString());
    }
    if (!m_inputs.isEmpty())
        m_inputs.first()->setFocus();
}

void RecordDialog::startAdd()
{
    m_mode = Mode::Add;
    m_id = 0;
    setWindowTitle(m_setup.addCaption);
    // Every field, kept ones too, goes back to its initial value first; clearForNext alone would
    // leave a kept field's text from an earlier record.
    for (int i = 0; i < m_setup.fields.size(); ++i)
        setText(i, m_setup.fields[i].initial);
    clearForNext();
}

bool RecordDialog::startModify(qint64 id)
{
    // An empty record means no row has this id; the mode, title and inputs are then left
    // unchanged.
    const QSqlRecord r = m_editing.writer().read(id);
    if (r.isEmpty())
        return false;
    m_mode = Mode::Modify;
    m_id = id;
    setWindowTitle(m_setup.modifyCaption);
    for (int i = 0; i < m_setup.fields.size(); ++i) {
        const QVariant v = r.value(m_setup.fields[i].column);
        QString t = v.isNull() ? QString() : v.toString();
        // A non-null Decimal2 value is shown through StoredFigure::editText in Money's short form;
        // a null shows as empty.
        if (m_setup.fields[i].kind == RecordField::Kind::Decimal2 && !v.isNull())
            t = StoredFigure::editText(v, &Money::toShortString);
        setText(i, t);
    }
    return true;
}

void RecordDialog::save()
{
    // A decimal input with more than two places is replaced by its two-place form before reading,
    // so the input shows what gets written: "1.235" is replaced, "1.2" stays as typed.
    for (int i = 0; i < m_setup.fields.size(); ++i)
        if (m_setup.fields[i].kind == RecordField::Kind::Decimal2)
            setText(i, RecordWriter::roundedDecimalText(text(i)));
    QStringList texts;
    for (int i = 0; i < m_setup.fields.size(); ++i)
        texts << text(i);
    const RecordWriter::Result r = m_mode == Mode::Add ? m_editing.add(texts) : m_editing.modify(m_id, texts);
    // On a refusal or failure the method returns here, leaving the mode and the typed texts as
    // they are.
    if (!RecordPanel::tellResult(this, r, [this](int field) { return m_inputs.value(field); }))
        return;
    m_wrote = true;
    // Carries the added or modified id and whether this was an add.
    emit recordSaved(r.id, m_mode == Mode::Add);
    if (m_mode == Mode::Add)
        clearForNext();
    else
        accept();
}

void RecordDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each time the dialog is shown, focus goes to its first input.
    if (!m_inputs.isEmpty())
        m_inputs.first()->setFocus();
}
