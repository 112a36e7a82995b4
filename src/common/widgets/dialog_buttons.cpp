/*
 * Makes the buttons of shop dialogs, each with an object name and an accessible name equal to its
 * caption. It also lays out the main and close pair in a centred row; that row is created without
 * a parent, ready for a dialog layout to take it.
 */
#include "dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

QPushButton *DialogButtons::button(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAccessibleName(caption);
    // With autoDefault off, a focused button never becomes the default that Enter presses.
    b->setAutoDefault(false);
    return b;
}

void DialogButtons::recaption(QPushButton *button, const QString &caption)
{
    button->setText(caption);
    button->setAccessibleName(caption);
}

QToolButton *DialogButtons::pickButton(QWidget *parent, const QString &objectName, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(QStringLiteral("…"));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

DialogButtons::DialogButtons(QDialog *dialog, const QString &mainCaption)
{
    main = button(dialog, QStringLiteral("BitBtn1"), mainCaption);
    close = button(dialog, QStringLiteral("BitBtn2"), QStringLiteral("关闭"));
    // Only close is wired here, and it rejects the dialog; the caller connects the main button.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(main);
    row->addSpacing(24);
    row->addWidget(close);
    row->addStretch();
}
