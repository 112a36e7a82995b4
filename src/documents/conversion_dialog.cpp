/*
 * Turns stock of one product into another product with a different unit. The upper box shows the
 * source row as the caller gave it. The lower box takes the target product through ProductSlot, a
 * factor and a quantity, and shows their total. The ten edits are numbered 1 to 10 in m_edits
 * order (the event filter uses index plus one): 1 to 4 sit in the source box, 5 to 10 in the
 * target box. Enter walks from field to field and ends in convert, which checks the input and then
 * hands the work to m_conversion.run, closing or staying open according to its outcome.
 */
#include "conversion_dialog.h"

#include "common/widgets/dialog_buttons.h"
#include "common/widgets/field_label.h"
#include "common/widgets/dialogs.h"
#include "stock_dialog_fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Code = QStringLiteral("编　　码");
const QString Name = QStringLiteral("商品名称");
const QString Unit = QStringLiteral("计量单位");

// Label and field pairs, two pairs a row; a cell may hold the field with its button.
void place(QGridLayout *grid, const QList<QPair<QString, QWidget *>> &cells, const QList<QLineEdit *> &edits)
{
    // Cell i goes to row i / 2, its label in column 0 or 2 and its field in column 1 or 3: the
    // fifth pair (i = 4) lands in row 2, columns 0 and 1. The label is made for edits[i], so cells
    // and edits must line up index by index; the code cell is a row widget, but its label is made
    // for the code edit.
    for (int i = 0; i < cells.size(); ++i) {
        QLabel *label = FieldLabel::make(cells[i].first, edits[i], cells[i].second->parentWidget(),
                                         Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // Only the field columns stretch, so the labels keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

} // namespace

ConversionDialog::ConversionDialog(const AppContext &context, const ProductRow &source, QWidget *parent)
    : QDialog(parent), m_conversion(context.db, context.host), m_source(source)
{
    setObjectName(QStringLiteral("Fxgkcfx2"));
    setWindowTitle(QStringLiteral("同一商品不同单位换算"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *sourceBox = new QGroupBox(QStringLiteral("当前商品"), this);
    auto *targetBox = new QGroupBox(QStringLiteral("换算商品"), this);
    // Field 5, the target code, is a plain edit; 8 and 9, factor and quantity, are number fields;
    // the others come from StockDialogFields::shown.
    for (int n = 1; n <= 10; ++n) {
        const QString name = QStringLiteral("Edit%1").arg(n);
        QWidget *box = n <= 4 ? sourceBox : targetBox;
        if (n == 5)
            m_edits << new QLineEdit(box);
        else if (n == 8 || n == 9)
            m_edits << StockDialogFields::number(box, name, QString());
        else
            m_edits << StockDialogFields::shown(box, name, QString());
        m_edits.last()->setObjectName(name);
    }
    // Enter in 完成总量 converts, so it takes the focus like an input.
    field(10)->setFocusPolicy(Qt::StrongFocus);
    field(10)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field(4)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QToolButton *pick = DialogButtons::pickButton(targetBox, QStringLiteral("SpeedButton1"), QStringLiteral("选择商品"));
    auto *code = new QWidget(targetBox);
    auto *codeRow = new QHBoxLayout(code);
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->setSpacing(2);
    codeRow->addWidget(field(5), 1);
    codeRow->addWidget(pick);

    place(new QGridLayout(sourceBox),
          {{Code, field(1)}, {Name, field(2)}, {Unit, field(3)}, {QStringLiteral("库存数量"), field(4)}},
          m_edits.mid(0, 4));
    place(new QGridLayout(targetBox),
          {{Code, code}, {Name, field(6)}, {Unit, field(7)}, {QStringLiteral("换算基数"), field(8)},
           {QStringLiteral("换算数量"), field(9)}, {QStringLiteral("完成总量"), field(10)}},
          m_edits.mid(4, 6));

    // The slot fills fields 5, 6 and 7 from the chosen product; its fourth place is left null.
    m_target = new ProductSlot(context.db, {field(5), field(6), field(7), nullptr}, QStringLiteral("选择商品"), this);
    connect(pick, &QToolButton::clicked, m_target, &ProductSlot::choose);

    const DialogButtons buttons(this, QStringLiteral("确定换算"));
    m_convert = buttons.main;
    DialogButtons::recaption(buttons.close, QStringLiteral("取消"));
    // The buttons never take the focus, so Tab moves among the fields only.
    for (QPushButton *b : {buttons.main, buttons.close})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_convert, &QPushButton::clicked, this, &ConversionDialog::convert);

    auto *root = new QVBoxLayout(this);
    root->addWidget(sourceBox);
    root->addWidget(targetBox);
    root->addStretch();
    root->addLayout(buttons.row);

    // Every change to factor or quantity reruns recompute, so 完成总量 follows them.
    for (QLineEdit *e : {field(8), field(9)})
        connect(e, &QLineEdit::textChanged, this, &ConversionDialog::recompute);
    for (QLineEdit *e : m_edits)
        e->installEventFilter(this);
    // Tab runs code, factor, quantity, total, passing over name and unit.
    setTabOrder(field(5), field(8));
    setTabOrder(field(8), field(9));
    setTabOrder(field(9), field(10));

    field(1)->setText(source.txm);
    field(2)->setText(source.ppgg);
    field(3)->setText(source.dw);
    field(4)->setText(source.kcsl.toShortString());
    field(8)->setText(QStringLiteral("0"));
    field(9)->setText(QStringLiteral("0"));
    // As the stock list fills it; each change of factor or quantity then writes "0.00".
    field(10)->setText(QStringLiteral("0"));
    setFixedSize(492, 303);
}

void ConversionDialog::recompute()
{
    const std::optional<Quantity> total =
        UnitConversion::total(Money::parse(field(8)->text()), Money::parse(field(9)->text()));
    // When total gives no value, 完成总量 is emptied rather than left showing a stale figure.
    field(10)->setText(total ? total->toString2() : QString());
}

void ConversionDialog::stop(const QString &message, QWidget *focus)
{
    Dialogs::instance().info(this, message);
    focus->setFocus(Qt::TabFocusReason);
}

void ConversionDialog::convert()
{
    // The figures are cut first, as happens on leaving 8 or 9, so the values read below are the
    // cut ones.
    for (int n : {8, 9, 10})
        StockDialogFields::cut(field(n));
    // A source with zero stock cannot convert at all, so the dialog closes rejected instead of
    // putting the focus back in a field.
    if (m_source.kcsl.isZero()) {
        Dialogs::instance().info(this, QStringLiteral("当前商品数量为0，不可换算！"));
        reject();
        return;
    }
    // Both products as the stock list and the look-up gave them; the
    // read-only fields, 完成总量 among them, only show them.
    const std::optional<ProductRow> &chosen = m_target->product();
    if (!chosen || chosen->ppgg.trimmed().isEmpty())
        return stop(QStringLiteral("换算商品不可为空！"), field(6));
    // Units compare as the unit column does: letter case aside.
    if (QString::compare(m_source.dw.trimmed(), chosen->dw.trimmed(), Qt::CaseInsensitive) == 0)
        return stop(QStringLiteral("计量单位相同，不可转换！"), field(3));
    // Factor is checked before quantity; the first zero found takes the focus.
    const Quantity factor = Money::parse(field(8)->text());
    if (factor.isZero())
        return stop(QStringLiteral("换算基数不可为0！"), field(8));
    const Quantity quantity = Money::parse(field(9)->text());
    if (quantity.isZero())
        return stop(QStringLiteral("换算数量不可为0"), field(9));

    const StockService::Product target{chosen->txm, chosen->ppgg, chosen->dw};
    Failure failure;
    // Done accepts; SourceGone shows its message and rejects; Refused shows the service's message
    // with the focus on the quantity; Failed reports the failure and leaves the dialog open.
    switch (m_conversion.run(m_source.id, target, quantity, factor, &failure)) {
    case UnitConversion::Outcome::Done:
        accept();
        return;
    case UnitConversion::Outcome::SourceGone:
        Dialogs::instance().info(this, UnitConversion::SourceGoneMessage);
        reject();
        return;
    case UnitConversion::Outcome::Refused:
        return stop(failure.message, field(9));
    case UnitConversion::Outcome::Failed:
        Dialogs::instance().failure(this, failure);
        return;
    }
}

void ConversionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus starts on the target code, the first field the clerk fills.
    field(5)->setFocus(Qt::TabFocusReason);
}

bool ConversionDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // An object outside m_edits gives index -1, so n is 0 and its events pass untouched.
    const int n = int(m_edits.indexOf(edit)) + 1;
    if (n == 0)
        return false;
    if (event->type() == QEvent::FocusOut && (n == 8 || n == 9)) {
        StockDialogFields::cut(edit);
        // The focus change still goes ahead; only the text was cut.
        return false;
    }
    // A double click on the code opens the picker and is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && n == 5) {
        m_target->choose();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter on the code opens the picker while no product is chosen; otherwise it moves on: source
    // fields to the code, code, name or unit to the factor, factor to the quantity, and from
    // quantity or total it converts.
    if (n == 5 && !m_target->product())
        m_target->choose();
    else if (n <= 4)
        field(5)->setFocus(Qt::TabFocusReason);
    else if (n <= 7)
        field(8)->setFocus(Qt::TabFocusReason);
    else if (n == 8)
        field(9)->setFocus(Qt::TabFocusReason);
    else
        convert();
    return true;
}
