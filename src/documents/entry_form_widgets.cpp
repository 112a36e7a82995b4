/*
 * Builds every widget of an entry form from its DocumentKind and lays them out top to bottom in a
 * fixed-size window: the title line, header, line grid, line entry, sums, amounts and remark, then
 * the operation buttons. Each edit field and button is recorded in m_named under its objectName,
 * so the form can look it up by name. The edit fields pass their events to the form's filter.
 * Fields a kind does not need (cbjg, the three money fields, sm) stay null, and setTabOrder chains
 * only the fields the kind has.
 */
#include "entry_form_widgets.h"

#include "common/widgets/dialog_buttons.h"
#include "common/widgets/field_label.h"
#include "common/fonts.h"
#include "common/widgets/typing_validator.h"
#include "document_kind.h"
#include "document_line_grid.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

EntryFormWidgets::EntryFormWidgets(QWidget *form, const DocumentKind &kind) : m_form(form)
{
    // The same 812 by 523 the viewer gives as its size hint.
    form->setFixedSize(812, 523);
    auto *root = new QVBoxLayout(form);

    // Title line: the kind, its mode and its status.
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(kind.title, form);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(Fonts::enlarged(title->font(), 9));
    // ztbj starts with no text.
    ztbj = new QLabel(form);
    ztbj->setObjectName(QStringLiteral("ztbj"));
    shbj = new QLabel(QStringLiteral("未审核"), form);
    shbj->setObjectName(QStringLiteral("shbj"));
    shbj->setStyleSheet(QStringLiteral("color: red;"));
    titleRow->addStretch();
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(ztbj);
    titleRow->addWidget(shbj);
    root->addLayout(titleRow);

    // Header.
    auto *head = new QHBoxLayout;
    dh = edit(QStringLiteral("dh"), QString(), true);
    date = new QDateEdit(form);
    date->setObjectName(QStringLiteral("DateTimePicker1"));
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setCalendarPopup(true);
    // The date is not made through edit(), so it is not in m_named and has no tooltip, and its
    // event filter is installed here by hand.
    date->installEventFilter(form);
    jsr = edit(QStringLiteral("jsr"), QString(), true);
    // Retail takes a customer typed by hand; every other party comes from its picker.
    party = edit(kind.partyColumn, kind.partyHint, !kind.partyTyped);
    QToolButton *sb1 = pickButton(QStringLiteral("SpeedButton1"), QStringLiteral("选择经办人"));
    QToolButton *sb2 = pickButton(QStringLiteral("SpeedButton2"), QStringLiteral("选择") + kind.partyLabel);
    addLabelled(head, QStringLiteral("单号"), dh, 3);
    addLabelled(head, QStringLiteral("日期"), date, 2);
    addLabelled(head, QStringLiteral("经办人"), jsr, 2);
    head->addWidget(sb1);
    addLabelled(head, kind.partyLabel, party, 4);
    head->addWidget(sb2);
    root->addLayout(head);

    // Lines.
    grid = new DocumentLineGrid(form);
    grid->setToolTip(QStringLiteral("双点列表可修改明细"));
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The action is parented to the grid and, because of ActionsContextMenu, appears as the grid's
    // right-click menu.
    deleteLineItem = new QAction(QStringLiteral("删除明细"), grid);
    deleteLineItem->setObjectName(QStringLiteral("popupDelete"));
    grid->addAction(deleteLineItem);
    root->addWidget(grid, 1);

    // Line entry and totals.
    auto *entry = new QHBoxLayout;
    txm = edit(QStringLiteral("txm"));
    ppgg = edit(QStringLiteral("ppgg"), QString(), true);
    dw = edit(QStringLiteral("dw"), QString(), true);
    // dw is recorded under its name but is hidden and never laid out.
    dw->hide();
    jg = edit(QStringLiteral("jg"));
    TypingValidator::figure(jg, false);
    sl = edit(QStringLiteral("sl"), kind.quantityHint);
    TypingValidator::figure(sl, true);
    // A read-only stock display with no label beside it. Its accessible name is set here, where
    // addLabelled would otherwise give one.
    kcsl = edit(QStringLiteral("kcsl"), QStringLiteral("库存数量"), true);
    kcsl->setAccessibleName(QStringLiteral("库存数量"));
    kcsl->setStyleSheet(QStringLiteral("QLineEdit { color: purple; background: #f3f1e8; }"));
    if (kind.linesCarryCost) {
        // Never added to a layout, so it stays hidden. It exists only when the kind's lines carry
        // cost, and is null otherwise.
        cbjg = edit(QStringLiteral("cbjg"), QString(), true);
        cbjg->hide();
    }
    QToolButton *sb3 = pickButton(QStringLiteral("SpeedButton3"), QStringLiteral("选择商品"));
    addLabelled(entry, QStringLiteral("编码"), txm, 3);
    entry->addWidget(sb3);
    addLabelled(entry, QStringLiteral("品名"), ppgg, 5);
    addLabelled(entry, QStringLiteral("单价"), jg, 2);
    addLabelled(entry, QStringLiteral("数量"), sl, 2);
    entry->addWidget(kcsl, 2);
    root->addLayout(entry);

    auto *sums = new QHBoxLayout;
    hjsl = edit(QStringLiteral("hjsl"), QString(), true);
    hjje = edit(QStringLiteral("hjje"), QString(), true);
    sums->addWidget(makeButton(QStringLiteral("SB1"), QStringLiteral("F10"), QStringLiteral("新增明细")));
    sums->addWidget(makeButton(QStringLiteral("SB2"), QStringLiteral("F11"), QStringLiteral("删除明细")));
    sums->addWidget(makeButton(QStringLiteral("SB3"), QStringLiteral("F12"), QStringLiteral("修改明细")));
    sums->addStretch();
    addLabelled(sums, QStringLiteral("总数量:"), hjsl);
    addLabelled(sums, QStringLiteral("总金额:"), hjje);
    root->addLayout(sums);

    // Amounts and remark.
    auto *amounts = new QHBoxLayout;
    // Only kinds with money get yhe, payable and paid. The payable's objectName, caption and
    // tooltip come from the kind's words.
    if (kind.hasMoney()) {
        yhe = edit(QStringLiteral("yhe"), QStringLiteral("正负方向必须跟总金额一致"));
        payable = edit(kind.payableColumn, kind.payableWord + QStringLiteral("额＜0：表示应退款"), true);
        paid = edit(kind.paidColumn, kind.paidHint);
        for (QLineEdit *e : {yhe, paid})
            TypingValidator::figure(e, true);
        addLabelled(amounts, QStringLiteral("抹零额"), yhe, 2);
        addLabelled(amounts, kind.payableWord + QStringLiteral("额"), payable, 2);
        addLabelled(amounts, kind.paidWord + QStringLiteral("额"), paid, 2);
    }
    bz = edit(QStringLiteral("bz"));
    addLabelled(amounts, QStringLiteral("备注"), bz, 6);
    // sm appears only when the kind has a note. It is read-only and takes no focus, so Tab and
    // typing pass it by.
    if (!kind.note.isEmpty()) {
        sm = edit(QStringLiteral("sm"), QString(), true);
        sm->setText(kind.note);
        sm->setFocusPolicy(Qt::NoFocus);
        addLabelled(amounts, QStringLiteral("异动说明"), sm, 6);
    }
    root->addLayout(amounts);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton(QStringLiteral("BB1"), QStringLiteral("开单-F5"), QStringLiteral("新增单据")));
    buttons->addWidget(makeButton(QStringLiteral("BB2"), QStringLiteral("取单-F6"), QStringLiteral("打开挂单")));
    buttons->addWidget(makeButton(QStringLiteral("BB3"), kind.printCaption, kind.printHint));
    // BB31 exists only for kinds with printAndClose, so button("BB31") is null for the others.
    if (kind.printAndClose)
        buttons->addWidget(makeButton(QStringLiteral("BB31"), QStringLiteral("打印结单"), QStringLiteral("打印并结单")));
    buttons->addWidget(makeButton(QStringLiteral("BB4"), QStringLiteral("结单-F8"), QStringLiteral("正式保存并审核，收款，过帐")));
    buttons->addWidget(makeButton(QStringLiteral("BB5"), QStringLiteral("挂单-F9"), QStringLiteral("临时保存不审核，不收款，不过帐")));
    buttons->addWidget(makeButton(QStringLiteral("BB6"), QStringLiteral("关闭-ESC"), QString()));
    root->addLayout(buttons);

    // Operations other code triggers by clicking them; each presses its
    // visible button (DocumentEntryForm).
    makeButton(QStringLiteral("new"), QStringLiteral("new"), QString())->hide();
    // Hidden, but still recorded in m_named, so button() can find them.
    makeButton(QStringLiteral("shenhe"), QStringLiteral("shenhe"), QString())->hide();

    setTabOrder(kind);
}

// Callers must pass a button's name, because the cast is not checked. An unknown name gives null.
QAbstractButton *EntryFormWidgets::button(const QString &name) const
{
    return static_cast<QAbstractButton *>(m_named.value(name));
}

// Each edit is parented to the form, filters its events through the form and is recorded by name;
// a read-only edit gets the shaded background. A second widget made under the same name replaces
// the first in m_named.
QLineEdit *EntryFormWidgets::edit(const QString &name, const QString &tip, bool readOnly)
{
    auto *e = new QLineEdit(m_form);
    e->setObjectName(name);
    e->setToolTip(tip);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f1e8; }"));
    e->installEventFilter(m_form);
    m_named.insert(name, e);
    return e;
}

// Buttons take no focus, so Tab never lands on them.
QPushButton *EntryFormWidgets::makeButton(const QString &name, const QString &caption, const QString &tip)
{
    QPushButton *b = DialogButtons::button(m_form, name, caption);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    m_named.insert(name, b);
    return b;
}

void EntryFormWidgets::addLabelled(QHBoxLayout *row, const QString &text, QWidget *input, int stretch)
{
    row->addWidget(FieldLabel::make(text, input, m_form, Qt::AlignLeft | Qt::AlignVCenter));
    row->addWidget(input, stretch);
}

QToolButton *EntryFormWidgets::pickButton(const QString &name, const QString &tip)
{
    QToolButton *b = DialogButtons::pickButton(m_form, name, tip);
    m_named.insert(name, b);
    return b;
}

// For a kind with money where enterInRemarkCloses is set, the order is dh, date, jsr, party, txm,
// ppgg, jg, sl, yhe, payable, paid, bz, grid. Without that flag, bz comes right after party.
void EntryFormWidgets::setTabOrder(const DocumentKind &kind)
{
    // Tab order of the shop: header, line entry, amounts, grid. A movement's
    // remark belongs to its header.
    QList<QWidget *> order{dh, date, jsr, party};
    if (!kind.enterInRemarkCloses)
        order << bz;
    order << txm << ppgg << jg << sl;
    if (kind.hasMoney())
        order << yhe << payable << paid;
    if (kind.enterInRemarkCloses)
        order << bz;
    order << grid;
    // Links each widget to the next, pair by pair, so one Tab moves from order[i-1] to order[i].
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
