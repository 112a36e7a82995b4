#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// "计算零钱": the till's change. The operator types the amount due and the
// amount tendered and reads the change; a negative change means the customer
// has not paid enough.
class ChangeCalculatorWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Fzhaoling1");

    explicit ChangeCalculatorWindow(QWidget *parent = nullptr);

    QLineEdit *dueEdit() const { return m_due; }
    QLineEdit *tenderedEdit() const { return m_tendered; }
    QLineEdit *changeEdit() const { return m_change; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void recompute();

    QLineEdit *m_due = nullptr;
    QLineEdit *m_tendered = nullptr;
    QLineEdit *m_change = nullptr;
    QPushButton *m_close = nullptr;
    bool m_placed = false;
};
