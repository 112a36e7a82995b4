/*
 * Builds a fixed-size dialog from a CodeListConfig, with a kind drop-down only when the list has a
 * kind column, a name field, and 保存 and 关闭 buttons. 保存 runs save(), which passes the text to
 * CodeListEditing to add or rename a row. It then shows a failure or refusal as a message, or
 * emits saved with the row id. The config and the store are held by reference, so both must
 * outlive the dialog.
 */
#include "masterdata/code_entry_dialog.h"

#include "common/text_rule.h"

#include "common/colors.h"
#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/field_label.h"
#include "masterdata/code_list_editing.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CodeEntryDialog::CodeEntryDialog(const CodeListConfig &config, CodeListStore &store, Mode mode,
                                 QWidget *parent, qint64 id, const QString &name)
    : QDialog(parent), m_config(config), m_store(store), m_mode(mode), m_id(id)
{
    setObjectName(config.dialogName);
    setWindowTitle(mode == Mode::Add ? config.addCaption : config.modifyCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(342, 173);

    auto *panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette cream = panel->palette();
    cream.setColor(QPalette::Window, Colors::cream());
    panel->setPalette(cream);
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(40, 24, 40, 16);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only lists with a kind get the combo box; otherwise m_kind stays null and save() passes an
    // empty kind.
    if (config.hasKind()) {
        m_kind = new QComboBox(panel);
        m_kind->setObjectName(QStringLiteral("ComboBox1"));
        m_kind->addItems(config.kinds);
        // The first of config.kinds is selected in advance, so an add on a list with kinds never
        // starts without a kind.
        m_kind->setCurrentIndex(0);
        form->addRow(FieldLabel::make(config.kindLabel, m_kind, panel), m_kind);
    }
    // In Add mode `name` defaults to empty, so the field starts blank.
    m_name = new QLineEdit(name, panel);
    m_name->setObjectName(QStringLiteral("Edit1"));
    form->addRow(FieldLabel::make(config.nameLabel, m_name, panel), m_name);

    QPushButton *saveButton = DialogButtons::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    saveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QPushButton *closeButton = DialogButtons::button(this, QStringLiteral("BitBtn2"), QStringLiteral("关闭"));
    closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(saveButton, &QPushButton::clicked, this, &CodeEntryDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    new DialogKeys(this, saveButton, closeButton, m_name);
    m_name->setFocus();
}

void CodeEntryDialog::save()
{
    Dialogs &dialogs = Dialogs::instance();
    const CodeListEditing editing(m_store);
    // Only an add takes the kind; a rename changes the name column alone and leaves the row's kind
    // as it was.
    const CodeListEditing::Result result = m_mode == Mode::Add
        ? editing.add(m_name->text(), m_kind ? m_kind->currentText() : QString())
        : editing.rename(m_id, m_name->text());
    // A non-empty failure means the work did not complete; it is shown and the refusal is not
    // looked at.
    if (!result.failure.isEmpty()) {
        dialogs.failure(this, result.failure);
        return;
    }
    // A refusal leaves the dialog open with focus back on the name, so the user can correct it.
    // Duplicate can only come from an add, because the store does not check renames against other
    // names.
    if (result.refusal) {
        switch (*result.refusal) {
        case CodeListStore::Refusal::EmptyName:
            dialogs.info(this, m_config.emptyName);
            break;
        case CodeListStore::Refusal::ControlCharacter:
            // This message is built from the field's label rather than taken from the config.
            dialogs.info(this, TextRule::refusal(m_config.nameLabel));
            break;
        case CodeListStore::Refusal::Duplicate:
            dialogs.warning(this, m_config.duplicateName);
            break;
        }
        m_name->setFocus();
        return;
    }
    // Emitted before the dialog closes or clears, so the window can show the saved row.
    emit saved(result.id);
    if (m_mode == Mode::Modify) {
        accept();
        return;
    }
    // Adding clears only the name for the next entry; the chosen kind stays selected.
    m_name->clear();
    m_name->setFocus();
}
