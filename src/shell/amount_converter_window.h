/*
 * Declares the amount converter window. Callers and tests reach its two fields through
 * amountEdit() and wordsEdit() and may call convert() without clicking a button.
 */
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// "人民币大小写转换": the operator types an amount and reads it in capital numerals.
class AmountConverterWindow : public QWidget {
    Q_OBJECT
public:
    explicit AmountConverterWindow(QWidget *parent = nullptr);

    QLineEdit *amountEdit() const { return m_amount; }
    QLineEdit *wordsEdit() const { return m_words; }
    void convert();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Called when the amount field loses focus.
    void tidyAmount();

    QLineEdit *m_amount = nullptr;
    QLineEdit *m_words = nullptr;
    QPushButton *m_convert = nullptr;
    QPushButton *m_cancel = nullptr;
};
