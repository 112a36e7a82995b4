/*
 * Turns a typed amount into its capital-numeral words. Keys typed into the amount field go through
 * eventFilter, which lets through digits, one point, editing keys and shortcut keys, and sends
 * Enter to the convert button. Text from an input method or a paste skips that filter, so the
 * textEdited handler maps it to half-width instead. convert() checks for an empty field, then the
 * digit count, the parse and the range, in that order, and writes the words with 负 in front of a
 * negative amount. Leaving the field rewrites any amount that can be read in its two-decimal form.
 */
#include "amount_converter_window.h"

#include "common/amount_in_words.h"
#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialogs.h"
#include "common/money.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Integer digits of a typed amount, leading zeros not counted; the money type
// cannot even hold some of the texts the field accepts, so count the text.
int integerDigits(const QString &typed)
{
    // Only the part before the first '.' is counted, after one leading sign and then the leading
    // zeros are dropped: "-007.50" leaves "7", one digit, and "0.5" leaves "", zero digits.
    QString whole = typed.trimmed().section(QLatin1Char('.'), 0, 0);
    if (whole.startsWith(QLatin1Char('-')) || whole.startsWith(QLatin1Char('+')))
        whole.remove(0, 1);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    return int(whole.size());
}

bool tooLong(const QString &typed)
{
    // Works on the text, so a run of digits too long to parse is refused before Money::tryParse
    // ever sees it.
    return integerDigits(typed) > AmountInWords::MaxIntegerDigits;
}

// An input method types full-width digits (１２．５); they are digits all the same.
QString halfWidth(const QString &typed)
{
    // Each character maps to exactly one character, so the length never changes: "１２．５" becomes
    // "12.5", and anything outside U+FF10..U+FF19, U+FF0E and U+FF0D stays as it is.
    QString out = typed;
    for (QChar &c : out) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        else if (c.unicode() == 0xFF0E)
            c = QLatin1Char('.');
        else if (c.unicode() == 0xFF0D)
            c = QLatin1Char('-');
    }
    return out;
}

} // namespace

AmountConverterWindow::AmountConverterWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fntoc1"));
    setWindowTitle(QStringLiteral("人民币大小写转换"));

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("Edit1"));
    // eventFilter ignores every object but m_amount, so this is the only field it filters.
    m_amount->installEventFilter(this);
    m_words = new QLineEdit(this);
    m_words->setObjectName(QStringLiteral("Edit2"));
    m_words->setReadOnly(true);
    m_words->setMinimumWidth(360);

    auto *amountLabel = new QLabel(QStringLiteral("金额小写"), this);
    amountLabel->setBuddy(m_amount);
    auto *wordsLabel = new QLabel(QStringLiteral("金额大写"), this);
    wordsLabel->setBuddy(m_words);
    m_amount->setAccessibleName(amountLabel->text());
    m_words->setAccessibleName(wordsLabel->text());

    m_convert = DialogButtons::button(this, QStringLiteral("BitBtn1"), QStringLiteral("转换"));
    m_cancel = DialogButtons::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(m_convert, &QPushButton::clicked, this, &AmountConverterWindow::convert);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    // What an input method or a paste brings in bypasses the key filter.
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString plain = halfWidth(text);
        // setText moves the cursor to the end, so the old position is put back; because halfWidth
        // keeps the length, that position still points to the same place.
        if (plain != text) {
            const int cursor = m_amount->cursorPosition();
            m_amount->setText(plain);
            m_amount->setCursorPosition(cursor);
        }
    });

    auto *fields = new QGridLayout;
    fields->addWidget(amountLabel, 0, 0);
    fields->addWidget(m_amount, 0, 1);
    fields->addWidget(wordsLabel, 1, 0);
    fields->addWidget(m_words, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_convert);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    m_amount->setText(QStringLiteral("0.00"));
    m_words->setText(QStringLiteral("零"));
    // Focusing the window moves the focus to the amount field.
    setFocusProxy(m_amount);
}

void AmountConverterWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The text is selected on every show, so the first key typed replaces the last amount.
    m_amount->setFocus();
    m_amount->selectAll();
}

void AmountConverterWindow::convert()
{
    // Mapped again here because setText() called from outside does not emit textEdited, so such
    // text never went through the handler above.
    const QString typed = halfWidth(m_amount->text());
    // Shows the reason and puts the focus back on the amount. It returns void, so each check below
    // can end with `return refuse(...)`.
    const auto refuse = [this](const QString &why) {
        Dialogs::instance().info(this, why);
        m_amount->setFocus();
    };
    if (typed.trimmed().isEmpty())
        return refuse(QStringLiteral("小写金额不可为空！"));
    Money value;
    // Checked before the number: the money type cannot hold every long text.
    if (tooLong(typed))
        return refuse(QStringLiteral("金额不可超过13位整数！"));
    // Pasted text ("1,234.56") is refused, never read as zero.
    if (!Money::tryParse(typed, &value))
        return refuse(QStringLiteral("金额小写必须是数字！"));
    // A value can parse and still be one that AmountInWords cannot spell; it gets the same message
    // as too many digits.
    if (!AmountInWords::fits(value))
        return refuse(QStringLiteral("金额不可超过13位整数！"));
    const QString words = AmountInWords::text(value);
    // Whether 负 is added depends on value.round2(), not on the unrounded value.
    m_words->setText(value.round2().isNegative() ? QStringLiteral("负") + words : words);
}

void AmountConverterWindow::tidyAmount()
{
    // Kept as typed, so that 转换 refuses it rather than turning it into zero.
    Money value;
    // Same order as convert(): the digit count first, then the parse.
    if (tooLong(m_amount->text()) || !Money::tryParse(m_amount->text(), &value))
        return;
    m_amount->setText(value.toString2());
}

// Returns true to swallow an event meant for m_amount and false to let the line edit have it.
// Printable keys that reach the end are swallowed: "a" and "-" are swallowed, and so is "." typed
// into "12.5", because the text already holds a point.
bool AmountConverterWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_amount)
        return false;
    if (event->type() == QEvent::FocusOut) {
        tidyAmount();
        // Focus-out is not consumed, so the line edit still handles it after the tidy.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        m_convert->click();
        return true;
    }
    // Escape is not swallowed, so it can reach keyPressEvent below.
    if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Backspace)
        return false;
    // Ctrl and Alt chords pass, so copy, paste and select-all keep working; pasted text is then
    // mapped by the textEdited handler.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;   // cursor and editing keys
    if (typed == QLatin1String(".") && !m_amount->text().contains(QLatin1Char('.')))
        return false;
    if (typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9'))
        return false;
    return true;
}

void AmountConverterWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape anywhere in the window clicks 取消, which closes it.
    if (event->key() == Qt::Key_Escape) {
        m_cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
