/*
 * Keeps the chosen value and mirrors it into its read-only field.
 */
#include "chosen_text.h"

#include <QLineEdit>

void ChosenText::set(const QString &value)
{
    m_value = value;
    m_field->setText(value);
}
