#pragma once

#include <QString>
#include <QStringList>

// The documents a viewer steps through, in the order of the list that opened
// it: first, prior, next and last move within these numbers.
class DocumentNavigator {
public:
    virtual ~DocumentNavigator() = default;
    virtual int count() const = 0;
    virtual QString numberAt(int index) const = 0;
};

// A fixed list of numbers.
class NumberListNavigator : public DocumentNavigator {
public:
    explicit NumberListNavigator(QStringList numbers) : m_numbers(std::move(numbers)) {}
    int count() const override { return int(m_numbers.size()); }
    QString numberAt(int index) const override { return m_numbers.value(index); }

private:
    QStringList m_numbers;
};
