/*
 * Builds the two buttons under a dialog and the centred row holding them, wiring only 关闭 to
 * reject. The caller connects the main button and adds `row`, which is made without a parent
 * widget, to its own layout.
 */
#include "dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

DialogButtons::DialogButtons(QDialog *dialog, const QString &mainCaption)
{
    main = new QPushButton(mainCaption, dialog);
    main->setObjectName(QStringLiteral("BitBtn1"));
    close = new QPushButton(QStringLiteral("关闭"), dialog);
    close->setObjectName(QStringLiteral("BitBtn2"));
    // Enter is the dialog keys' business, not a default button's.
    main->setAutoDefault(false);
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(main);
    row->addSpacing(24);
    row->addWidget(close);
    row->addStretch();
}
