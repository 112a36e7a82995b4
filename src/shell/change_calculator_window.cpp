#include "change_calculator_window.h"

#include "common/widgets/mdi_placement.h"
#include "common/money.h"
#include "common/widgets/typing_validator.h"
#include "form_parts.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A number as it is typed: one "-", one ".", digits. The unfinished forms
// "", "-", "." and "-." count as 0. Thirteen integer digits are more than any
// till sees and keep the difference of two amounts exact.
const int TypedWholeDigits = 13;

QLineEdit *amountEdit(QWidget *parent, const QString &name, int pixels, bool bold)
{
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = e->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    e->setFont(f);
    e->setMinimumWidth(180);
    return e;
}

// Selects the whole field, so the next figure typed replaces it.
void takeFocus(QLineEdit *e)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
}

} // namespace

ChangeCalculatorWindow::ChangeCalculatorWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("计算零钱"));
    // Read across the counter: larger than the program's usual text.
    QFont larger = font();
    larger.setPixelSize(15);
    setFont(larger);

    m_due = amountEdit(this, QStringLiteral("Edit1"), 18, false);
    m_tendered = amountEdit(this, QStringLiteral("Edit2"), 18, false);
    m_change = amountEdit(this, QStringLiteral("Edit3"), 22, true);
    m_change->setReadOnly(true);
    m_change->setFocusPolicy(Qt::NoFocus);
    m_change->setText(QStringLiteral("0"));
    for (QLineEdit *e : {m_due, m_tendered}) {
        TypingValidator::figure(e, true)->setWholeDigits(TypedWholeDigits);
        connect(e, &QLineEdit::textChanged, this, &ChangeCalculatorWindow::recompute);
    }
    // Enter goes from one amount to the other: due, tendered, the next sale's due.
    connect(m_due, &QLineEdit::returnPressed, this, [this] { takeFocus(m_tendered); });
    connect(m_tendered, &QLineEdit::returnPressed, this, [this] { takeFocus(m_due); });

    m_close = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("关闭"));
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    FormParts::addRow(form, QStringLiteral("应付/应收"), m_due);
    FormParts::addRow(form, QStringLiteral("实付/实收"), m_tendered);
    FormParts::addRow(form, QStringLiteral("找零金额"), m_change);
    FormParts::fieldsOverButtons(this, form, {m_close});
    setFixedSize(sizeHint());
    setFocusProxy(m_due);
}

void ChangeCalculatorWindow::recompute()
{
    // A difference Money cannot hold shows as no number.
    const std::optional<Money> change = Money::parse(m_tendered->text()).minus(Money::parse(m_due->text()));
    m_change->setText(change ? change->toString2() : QString());
    QPalette p = m_change->palette();
    p.setColor(QPalette::Text,
               change && change->round2().isNegative() ? QColor(Qt::red) : palette().color(QPalette::Text));
    m_change->setPalette(p);
}

void ChangeCalculatorWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        MdiPlacement::centre(this);
    }
    takeFocus(m_due);
}

void ChangeCalculatorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_close->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
