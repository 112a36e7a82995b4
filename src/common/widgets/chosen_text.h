#pragma once

#include <QString>

class QLineEdit;

// A value the program put into a read-only field: what a picker chose or a
// look-up found. Work reads the value from here, never the field's text,
// which an assistive tool can set.
class ChosenText {
public:
    explicit ChosenText(QLineEdit *field = nullptr) : m_field(field) {}

    // Keeps the value and shows it.
    void set(const QString &value);
    void clear() { set(QString()); }
    const QString &value() const { return m_value; }
    QLineEdit *field() const { return m_field; }

private:
    QLineEdit *m_field;
    QString m_value;
};
