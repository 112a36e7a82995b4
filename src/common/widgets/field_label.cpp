/*
 * Builds an input's label, makes the input its buddy, and names the input for screen readers with
 * the label text minus its alignment blanks.
 */
#include "field_label.h"

#include <QLabel>

QLabel *FieldLabel::make(const QString &text, QWidget *input, QWidget *parent, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(alignment);
    label->setBuddy(input);
    input->setAccessibleName(spoken(text));
    return label;
}

QString FieldLabel::spoken(const QString &text)
{
    return QString(text).remove(QChar(0x3000)).trimmed();
}
