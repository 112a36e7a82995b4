/*
 * Builds the recipe dialog from two boxes, the whole and the part, each a ProductSlot over its
 * code field plus a number; the part box also holds the add and remove buttons and the recipe
 * grid. m_operations does every store: setting the whole's quantity, adding and removing parts,
 * running the assembly. m_shownWhole names the whole the grid shows, which can differ from the
 * whole now typed, so removal and refreshes follow the grid. Enter walks code, quantity, part code
 * and coefficient, and figures are trimmed when left or before use.
 */
#include "recipe_dialog.h"

#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialogs.h"
#include "stock_dialog_fields.h"
#include "recipe_grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *label(const QString &text, QWidget *buddy)
{
    // The label takes the buddy's parent, so the buddy must already have one.
    auto *l = new QLabel(text, buddy->parentWidget());
    l->setBuddy(buddy);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel *notes(const QStringList &lines, QWidget *parent)
{
    auto *l = new QLabel(lines.join(QLatin1Char('\n')), parent);
    l->setStyleSheet(QStringLiteral("color: #1f4e9c;"));
    return l;
}

// One step of the dialog: the product (商品编码 with its picker button, then
// the name, unit and stock the slot fills), under it a number with its notes.
struct ProductGroup {
    QGroupBox *box;
    QGridLayout *grid;
    ProductSlot::Fields fields;
    QToolButton *pick;
    QLineEdit *number;
    QHBoxLayout *extras;   // the notes beside the number, and room for buttons before them
};

ProductGroup productGroup(QWidget *dialog, const QString &title, const QString &n, const QString &word,
                          const QString &numberName, const QString &numberLabel, const QStringList &numberNotes,
                          const QString &emptyNumber)
{
    ProductGroup g;
    g.box = new QGroupBox(title, dialog);
    auto *code = new QLineEdit(g.box);
    // n, "1" or "2", keeps the object names of the two boxes apart.
    code->setObjectName(QStringLiteral("txm") + n);
    code->setAccessibleName(QStringLiteral("商品编码"));
    g.fields = {code, StockDialogFields::shown(g.box, QStringLiteral("ppgg") + n, word + QStringLiteral("名称")),
                StockDialogFields::shown(g.box, QStringLiteral("dw") + n, word + QStringLiteral("单位")),
                StockDialogFields::shown(g.box, QStringLiteral("kcsl") + n, word + QStringLiteral("库存"))};
    g.pick = DialogButtons::pickButton(g.box, QStringLiteral("SpeedButton") + n, QStringLiteral("选择") + word);
    g.number = StockDialogFields::number(g.box, numberName, numberLabel, emptyNumber);

    // Row 0: code with its button in column 1, name across 3 to 5, unit in 7, stock in 9, each
    // after its label; row 1: the number in column 1, the extras across columns 2 to 9.
    g.grid = new QGridLayout(g.box);
    g.grid->addWidget(label(QStringLiteral("商品编码"), code), 0, 0);
    auto *codeRow = new QHBoxLayout;
    codeRow->setSpacing(2);
    codeRow->addWidget(code, 1);
    codeRow->addWidget(g.pick);
    g.grid->addLayout(codeRow, 0, 1);
    g.grid->addWidget(label(QStringLiteral("名称"), g.fields.name), 0, 2);
    g.grid->addWidget(g.fields.name, 0, 3, 1, 3);
    g.grid->addWidget(label(QStringLiteral("单位"), g.fields.unit), 0, 6);
    g.grid->addWidget(g.fields.unit, 0, 7);
    g.grid->addWidget(label(QStringLiteral("库存"), g.fields.stock), 0, 8);
    g.grid->addWidget(g.fields.stock, 0, 9);
    g.grid->addWidget(label(numberLabel, g.number), 1, 0);
    g.grid->addWidget(g.number, 1, 1);
    // What follows the number spans the product's columns, so both steps line up.
    g.extras = new QHBoxLayout;
    g.extras->addWidget(notes(numberNotes, g.box), 1);
    g.grid->addLayout(g.extras, 1, 2, 1, 8);
    // Only column 5, the name's last, stretches, so spare width goes to the name.
    g.grid->setColumnStretch(5, 1);
    code->setFixedWidth(120);
    g.number->setFixedWidth(120);
    g.fields.unit->setFixedWidth(56);
    g.fields.stock->setFixedWidth(80);
    g.fields.stock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return g;
}

} // namespace

RecipeDialog::RecipeDialog(const RecipeKind &kind, const AppContext &context, QWidget *parent)
    : QDialog(parent), m_operations(context.db, kind, context.host)
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const ProductGroup whole = productGroup(this, kind.wholeGroup, QStringLiteral("1"), QStringLiteral("整件"),
                                            kind.quantityName, kind.quantityLabel, kind.quantityNotes,
                                            QStringLiteral("1"));
    const ProductGroup part = productGroup(this, kind.partGroup, QStringLiteral("2"), QStringLiteral("零件"),
                                           kind.coefficientName, kind.coefficientLabel, kind.coefficientNotes,
                                           QStringLiteral("0"));
    m_txm1 = whole.fields.code;
    m_ppgg1 = whole.fields.name;
    m_dw1 = whole.fields.unit;
    m_kcsl1 = whole.fields.stock;
    m_quantity = whole.number;
    m_txm2 = part.fields.code;
    m_ppgg2 = part.fields.name;
    m_dw2 = part.fields.unit;
    m_kcsl2 = part.fields.stock;
    m_coefficient = part.number;
    // The picker's caption is the pick button's tooltip.
    m_whole = new ProductSlot(context.db, whole.fields, whole.pick->toolTip(), this);
    m_part = new ProductSlot(context.db, part.fields, part.pick->toolTip(), this);

    auto *add = new QToolButton(part.box);
    add->setObjectName(QStringLiteral("SB1"));
    add->setText(QStringLiteral("新增"));
    add->setToolTip(QStringLiteral("新增零件"));
    auto *remove = new QToolButton(part.box);
    remove->setObjectName(QStringLiteral("SB2"));
    remove->setText(QStringLiteral("删除"));
    remove->setToolTip(QStringLiteral("删除零件"));
    int at = 0;
    for (QToolButton *b : {add, remove}) {
        b->setAccessibleName(b->toolTip());
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(56);
        // Add and remove go first in the extras row, then an 8-pixel gap, then the notes.
        part.extras->insertWidget(at++, b);
    }
    part.extras->insertSpacing(at, 8);
    m_grid = new RecipeGrid(kind.coefficientLabel, kind.workingTitle, part.box);
    // The grid spans row 2 across all ten columns and takes the box's spare height.
    part.grid->addWidget(m_grid, 2, 0, 1, 10);
    part.grid->setRowStretch(2, 1);

    const DialogButtons buttons(this, kind.confirmCaption);
    m_confirm = buttons.main;
    DialogButtons::recaption(buttons.close, QStringLiteral("取消"));
    for (QPushButton *b : {buttons.main, buttons.close})
        b->setFocusPolicy(Qt::NoFocus);

    auto *root = new QVBoxLayout(this);
    root->addWidget(whole.box);
    root->addWidget(part.box, 1);
    root->addLayout(buttons.row);

    connect(whole.pick, &QToolButton::clicked, m_whole, &ProductSlot::choose);
    connect(part.pick, &QToolButton::clicked, m_part, &ProductSlot::choose);
    // Only the whole's changes are followed; the part is read when it is added.
    connect(m_whole, &ProductSlot::changed, this, &RecipeDialog::wholeChanged);
    connect(m_quantity, &QLineEdit::textChanged, this, &RecipeDialog::quantityChanged);
    connect(add, &QToolButton::clicked, this, &RecipeDialog::addPart);
    connect(remove, &QToolButton::clicked, this, &RecipeDialog::removePart);
    connect(m_confirm, &QPushButton::clicked, this, &RecipeDialog::confirm);
    // The read-only fields are filtered too, so Enter on them is steered in eventFilter.
    for (QLineEdit *e : {m_txm1, m_quantity, m_txm2, m_coefficient, m_ppgg1, m_dw1, m_kcsl1, m_ppgg2, m_dw2, m_kcsl2})
        e->installEventFilter(this);
    setTabOrder(m_txm1, m_quantity);
    setTabOrder(m_quantity, m_txm2);
    setTabOrder(m_txm2, m_coefficient);
    setTabOrder(m_coefficient, m_grid);

    // Set after the connections, so quantityChanged runs, but with no whole yet it returns at
    // once.
    m_quantity->setText(QStringLiteral("1"));
    m_coefficient->setText(QStringLiteral("0"));
    setFixedSize(732, 473);
}

void RecipeDialog::setChooser(const ProductSlot::Chooser &chooser)
{
    m_whole->setChooser(chooser);
    m_part->setChooser(chooser);
}

Quantity RecipeDialog::quantity() const
{
    return Money::parse(m_quantity->text());
}

void RecipeDialog::stop(const QString &message, QWidget *focus)
{
    Dialogs::instance().info(this, message);
    if (focus)
        focus->setFocus(Qt::TabFocusReason);
}

void RecipeDialog::wholeChanged()
{
    // A whole that was found gets its recipe's working quantities and shows
    // it; when none is found the grid keeps what it shows.
    if (m_whole->id() <= 0)
        return;
    // The grid now follows this whole; a cleared whole returns above and leaves m_shownWhole as it
    // was.
    m_shownWhole = m_whole->id();
    Failure failure;
    // The recipe is shown even when setting the quantity failed.
    if (!m_operations.setQuantity(m_shownWhole, quantity(), &failure))
        Dialogs::instance().failure(this, failure);
    showRecipe();
}

void RecipeDialog::quantityChanged(const QString &text)
{
    if (text.isEmpty())
        return;   // refilled with "1", which ran this already
    // A quantity typed with no whole stores nothing.
    if (m_whole->id() <= 0)
        return;
    Failure failure;
    if (!m_operations.setQuantity(m_whole->id(), quantity(), &failure))
        Dialogs::instance().failure(this, failure);
    showRecipe();
}

void RecipeDialog::showRecipe()
{
    QList<RecipeStore::Row> rows;
    Failure failure;
    // With no whole shown yet, the empty list clears the grid.
    if (m_shownWhole > 0 && !m_operations.recipe(m_shownWhole, &rows, &failure))
        Dialogs::instance().failure(this, failure);
    m_grid->setRows(rows);
}

void RecipeDialog::addPart()
{
    // Both figures are trimmed first, so the zero checks and the stored coefficient use what the
    // fields show.
    StockDialogFields::cut(m_quantity);
    StockDialogFields::cut(m_coefficient);
    const RecipeKind &kind = m_operations.kind();
    // Checks run in order: whole, quantity, part, part not the whole, coefficient; the first that
    // fails shows its message and focuses its field.
    if (m_whole->id() <= 0)
        return stop(kind.noWholeMessage, m_txm1);
    if (quantity().isZero())
        return stop(kind.zeroQuantityMessage, m_quantity);
    if (m_part->id() <= 0)
        return stop(kind.noPartMessage, m_txm2);
    if (m_part->id() == m_whole->id())
        return stop(QStringLiteral("零件不可跟整件相同！"), m_txm2);
    const Money xs = Money::parse(m_coefficient->text());
    if (xs.isZero())
        return stop(kind.zeroCoefficientMessage, m_coefficient);
    Failure failure;
    if (!m_operations.addPart(m_whole->id(), m_part->id(), xs, quantity(), &failure)) {
        Dialogs::instance().failure(this, failure);
        return;
    }
    // The grid switches to the whole just added to.
    m_shownWhole = m_whole->id();
    showRecipe();
    m_grid->selectLast();
    // Focus moves to the part code before the part is cleared, so the next code can be typed at
    // once; clear() empties that field and with it the product.
    m_txm2->setFocus(Qt::TabFocusReason);
    m_part->clear();
    m_coefficient->setText(QStringLiteral("0"));
}

void RecipeDialog::removePart()
{
    if (m_grid->rowCount() == 0) {
        Dialogs::instance().warning(this, QStringLiteral("当前无数据，不可删除！"));
        return;
    }
    // The row the user sees selected, of the whole the grid shows.
    Failure failure;
    // Removes the grid's current row from m_shownWhole, not from the whole typed now; a false
    // answer with an empty failure shows nothing.
    if (!m_operations.removePart(m_shownWhole, m_grid->currentRowId(), &failure) && !failure.isEmpty())
        Dialogs::instance().failure(this, failure);
    showRecipe();
}

void RecipeDialog::confirm()
{
    // Only the quantity is trimmed, as the coefficient plays no part in a run.
    StockDialogFields::cut(m_quantity);
    const RecipeKind &kind = m_operations.kind();
    if (m_whole->id() <= 0)
        return stop(kind.noWholeMessage, m_txm1);
    if (quantity().isZero())
        return stop(kind.zeroQuantityMessage, m_quantity);
    Failure failure;
    // Every outcome but Done ends here; PartRefused puts focus on the quantity.
    switch (m_operations.run(m_whole->id(), quantity(), &failure)) {
    case StockAssembly::Outcome::NoParts:
        return stop(StockAssembly::NoPartsMessage, nullptr);
    case StockAssembly::Outcome::WholeGone:
        return stop(kind.wholeGoneMessage, m_txm1);
    case StockAssembly::Outcome::PartRefused:
        return stop(failure.message, m_quantity);
    case StockAssembly::Outcome::Failed:
        Dialogs::instance().failure(this, failure);
        return;
    case StockAssembly::Outcome::Done:
        break;
    }
    // Set only after a Done run, and never reset here.
    m_changed = true;
    // Ready for the next whole; the grid keeps the recipe just used, with the
    // stock it has now.
    m_whole->clear();
    // The whole was cleared above, which returns early in wholeChanged, and this "1" returns early
    // in quantityChanged, so m_shownWhole stays and showRecipe refreshes the recipe just used.
    m_quantity->setText(QStringLiteral("1"));
    showRecipe();
    m_txm1->setFocus(Qt::TabFocusReason);
}

void RecipeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_txm1->setFocus(Qt::TabFocusReason);
}

bool RecipeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_quantity || watched == m_coefficient)) {
        StockDialogFields::cut(static_cast<QLineEdit *>(watched));
        // false lets the field handle its own FocusOut as well.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // On a code with no product Enter opens the picker; with one it moves on.
    if (watched == m_txm1) {
        if (!m_whole->product())
            m_whole->choose();
        else
            m_quantity->setFocus(Qt::TabFocusReason);
    } else if (watched == m_quantity) {
        m_txm2->setFocus(Qt::TabFocusReason);
    } else if (watched == m_txm2) {
        if (!m_part->product())
            m_part->choose();
        else
            m_coefficient->setFocus(Qt::TabFocusReason);
    } else if (watched == m_coefficient) {
        addPart();
    } else if (watched == m_ppgg1 || watched == m_dw1 || watched == m_kcsl1) {
        m_quantity->setFocus(Qt::TabFocusReason);
    } else {
        // Of the filtered fields, only the part's name, unit and stock reach here.
        m_coefficient->setFocus(Qt::TabFocusReason);
    }
    // Enter is consumed, so the dialog's buttons never see it.
    return true;
}
