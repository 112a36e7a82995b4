#include "query_dialog.h"

#include "dialog_buttons.h"
#include "dialog_keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QueryDialog::QueryDialog(const QueryFormSetup &setup, Runner runner, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_runner(std::move(runner))
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(setup.clientSize);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    grid->setColumnMinimumWidth(2, 12);
    for (int i = 0; i < setup.fields.size(); ++i) {
        const QueryField &f = setup.fields[i];
        QWidget *input = nullptr;
        if (f.kind == QueryField::Kind::Choice) {
            auto *combo = new QComboBox(this);
            for (const QueryField::Choice &c : f.choices)
                combo->addItem(c.text);
            input = combo;
        } else {
            input = new QLineEdit(this);
        }
        input->setObjectName(f.objectName);
        input->setAccessibleName(f.label);
        input->setFixedWidth(f.width);
        auto *label = new QLabel(f.label + QStringLiteral("："), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(input);
        // Two fields a row, as the dialog is wide and low.
        const int row = i / 2;
        const int col = (i % 2) * 3;
        grid->addWidget(label, row, col);
        grid->addWidget(input, row, col + 1, Qt::AlignLeft);
        m_inputs << input;
    }

    const DialogButtons buttons(this, QStringLiteral("查询"));
    connect(buttons.main, &QPushButton::clicked, this, &QueryDialog::runQuery);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons.row);

    new DialogKeys(this, buttons.main, buttons.close, m_inputs.isEmpty() ? nullptr : m_inputs.last());
}

QStringList QueryDialog::texts() const
{
    QStringList out;
    for (QWidget *w : m_inputs) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            out << combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            out << edit->text();
    }
    return out;
}

void QueryDialog::runQuery()
{
    if (!m_runner || m_runner(m_setup.filterFor(texts())))
        accept();
}

void QueryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (QWidget *w : m_inputs) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setCurrentIndex(0);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->clear();
    }
    if (!m_inputs.isEmpty())
        m_inputs.first()->setFocus();
}
