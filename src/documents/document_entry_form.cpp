#include "document_entry_form.h"

#include "common/database.h"
#include "common/dialog_buttons.h"
#include "common/dialogs.h"
#include "common/fonts.h"
#include "common/window_host.h"
#include "decimal_text.h"
#include "document_checks.h"
#include "document_line_grid.h"
#include "product_lookup.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString textOf(Money v) { return v.toShortString(); }

} // namespace

DocumentEntryForm::DocumentEntryForm(const DocumentKind &kind, const AppContext &context, QWidget *parent)
    : QWidget(parent), m_session(context.db, kind), m_context(context)
{
    setObjectName(kind.windowName);
    build();
    wireAmounts();
    wireKeys();
    guard([&] { DocumentSession::discardLeftovers(m_context.db, kind); });
    reset();
}

DocumentEntryForm::~DocumentEntryForm() = default;

QLineEdit *DocumentEntryForm::edit(const QString &name, const QString &tip, bool readOnly)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    e->setToolTip(tip);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f1e8; }"));
    e->installEventFilter(this);
    m_w.insert(name, e);
    return e;
}

QPushButton *DocumentEntryForm::button(const QString &name, const QString &caption, const QString &tip)
{
    QPushButton *b = DialogButtons::button(this, name, caption);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    m_w.insert(name, b);
    return b;
}

void DocumentEntryForm::build()
{
    const DocumentKind &kind = m_session.kind();
    setFixedSize(812, 523);
    auto *root = new QVBoxLayout(this);

    // Title line: the kind, its mode and its status.
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(kind.title, this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(Fonts::enlarged(title->font(), 9));
    m_ztbj = new QLabel(this);
    m_ztbj->setObjectName(QStringLiteral("ztbj"));
    m_shbj = new QLabel(QStringLiteral("未审核"), this);
    m_shbj->setObjectName(QStringLiteral("shbj"));
    m_shbj->setStyleSheet(QStringLiteral("color: red;"));
    titleRow->addStretch();
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(m_ztbj);
    titleRow->addWidget(m_shbj);
    root->addLayout(titleRow);

    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        buddy->setAccessibleName(text);
        return l;
    };
    auto pickButton = [this](const QString &name, const QString &tip) {
        QToolButton *b = DialogButtons::pickButton(this, name, tip);
        m_w.insert(name, b);
        return b;
    };

    // Header.
    auto *head = new QHBoxLayout;
    m_dh = edit(QStringLiteral("dh"), QString(), true);
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DateTimePicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_date->installEventFilter(this);
    m_jsr = edit(QStringLiteral("jsr"), QString(), true);
    // Retail takes a customer typed by hand; every other party comes from its picker.
    m_party = edit(kind.partyColumn, kind.partyHint, !kind.partyTyped);
    auto *sb1 = pickButton(QStringLiteral("SpeedButton1"), QStringLiteral("选择经办人"));
    auto *sb2 = pickButton(QStringLiteral("SpeedButton2"), QStringLiteral("选择") + kind.partyLabel);
    head->addWidget(label(QStringLiteral("单号"), m_dh));
    head->addWidget(m_dh, 3);
    head->addWidget(label(QStringLiteral("日期"), m_date));
    head->addWidget(m_date, 2);
    head->addWidget(label(QStringLiteral("经办人"), m_jsr));
    head->addWidget(m_jsr, 2);
    head->addWidget(sb1);
    head->addWidget(label(kind.partyLabel, m_party));
    head->addWidget(m_party, 4);
    head->addWidget(sb2);
    root->addLayout(head);

    // Lines.
    m_grid = new DocumentLineGrid(this);
    m_grid->setToolTip(QStringLiteral("双点列表可修改明细"));
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *popup = new QAction(QStringLiteral("删除明细"), m_grid);
    popup->setObjectName(QStringLiteral("popupDelete"));
    m_grid->addAction(popup);
    connect(popup, &QAction::triggered, this, &DocumentEntryForm::deleteLine);
    connect(m_grid, &QTableView::doubleClicked, this, &DocumentEntryForm::editLine);
    root->addWidget(m_grid, 1);

    // Line entry and totals.
    auto *entry = new QHBoxLayout;
    m_txm = edit(QStringLiteral("txm"));
    m_ppgg = edit(QStringLiteral("ppgg"), QString(), true);
    m_dw = edit(QStringLiteral("dw"), QString(), true);
    m_dw->hide();
    m_jg = edit(QStringLiteral("jg"));
    m_jg->setValidator(new QRegularExpressionValidator(DecimalText::unsignedNumber(), m_jg));
    m_sl = edit(QStringLiteral("sl"), kind.quantityHint);
    m_sl->setValidator(new QRegularExpressionValidator(DecimalText::signedNumber(), m_sl));
    m_kcsl = edit(QStringLiteral("kcsl"), QStringLiteral("库存数量"), true);
    m_kcsl->setAccessibleName(QStringLiteral("库存数量"));
    m_kcsl->setStyleSheet(QStringLiteral("QLineEdit { color: purple; background: #f3f1e8; }"));
    if (kind.linesCarryCost) {
        // Sales: the typed product's unit cost, which its line keeps; never shown.
        m_cbjg = edit(QStringLiteral("cbjg"), QString(), true);
        m_cbjg->hide();
    }
    auto *sb3 = pickButton(QStringLiteral("SpeedButton3"), QStringLiteral("选择商品"));
    entry->addWidget(label(QStringLiteral("编码"), m_txm));
    entry->addWidget(m_txm, 3);
    entry->addWidget(sb3);
    entry->addWidget(label(QStringLiteral("品名"), m_ppgg));
    entry->addWidget(m_ppgg, 5);
    entry->addWidget(label(QStringLiteral("单价"), m_jg));
    entry->addWidget(m_jg, 2);
    entry->addWidget(label(QStringLiteral("数量"), m_sl));
    entry->addWidget(m_sl, 2);
    entry->addWidget(m_kcsl, 2);
    root->addLayout(entry);

    auto *sums = new QHBoxLayout;
    m_hjsl = edit(QStringLiteral("hjsl"), QString(), true);
    m_hjje = edit(QStringLiteral("hjje"), QString(), true);
    sums->addWidget(button(QStringLiteral("SB1"), QStringLiteral("F10"), QStringLiteral("新增明细")));
    sums->addWidget(button(QStringLiteral("SB2"), QStringLiteral("F11"), QStringLiteral("删除明细")));
    sums->addWidget(button(QStringLiteral("SB3"), QStringLiteral("F12"), QStringLiteral("修改明细")));
    sums->addStretch();
    sums->addWidget(label(QStringLiteral("总数量:"), m_hjsl));
    sums->addWidget(m_hjsl);
    sums->addWidget(label(QStringLiteral("总金额:"), m_hjje));
    sums->addWidget(m_hjje);
    root->addLayout(sums);

    // Amounts and remark.
    auto *amounts = new QHBoxLayout;
    if (kind.hasMoney()) {
        m_yhe = edit(QStringLiteral("yhe"), QStringLiteral("正负方向必须跟总金额一致"));
        m_payable = edit(kind.payableColumn, kind.payableWord + QStringLiteral("额＜0：表示应退款"), true);
        m_paid = edit(kind.paidColumn, kind.paidHint);
        for (QLineEdit *e : {m_yhe, m_paid})
            e->setValidator(new QRegularExpressionValidator(DecimalText::signedNumber(), e));
        amounts->addWidget(label(QStringLiteral("抹零额"), m_yhe));
        amounts->addWidget(m_yhe, 2);
        amounts->addWidget(label(kind.payableWord + QStringLiteral("额"), m_payable));
        amounts->addWidget(m_payable, 2);
        amounts->addWidget(label(kind.paidWord + QStringLiteral("额"), m_paid));
        amounts->addWidget(m_paid, 2);
    }
    m_bz = edit(QStringLiteral("bz"));
    amounts->addWidget(label(QStringLiteral("备注"), m_bz));
    amounts->addWidget(m_bz, 6);
    if (!kind.note.isEmpty()) {
        m_sm = edit(QStringLiteral("sm"), QString(), true);
        m_sm->setText(kind.note);
        m_sm->setFocusPolicy(Qt::NoFocus);
        amounts->addWidget(label(QStringLiteral("异动说明"), m_sm));
        amounts->addWidget(m_sm, 6);
    }
    root->addLayout(amounts);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button(QStringLiteral("BB1"), QStringLiteral("开单-F5"), QStringLiteral("新增单据")));
    buttons->addWidget(button(QStringLiteral("BB2"), QStringLiteral("取单-F6"), QStringLiteral("打开挂单")));
    buttons->addWidget(button(QStringLiteral("BB3"), kind.printCaption, kind.printHint));
    if (kind.printAndClose)
        buttons->addWidget(button(QStringLiteral("BB31"), QStringLiteral("打印结单"), QStringLiteral("打印并结单")));
    buttons->addWidget(button(QStringLiteral("BB4"), QStringLiteral("结单-F8"), QStringLiteral("正式保存并审核，收款，过帐")));
    buttons->addWidget(button(QStringLiteral("BB5"), QStringLiteral("挂单-F9"), QStringLiteral("临时保存不审核，不收款，不过帐")));
    buttons->addWidget(button(QStringLiteral("BB6"), QStringLiteral("关闭-ESC"), QString()));
    root->addLayout(buttons);

    // Operations other code triggers by clicking them.
    auto *newButton = button(QStringLiteral("new"), QStringLiteral("new"), QString());
    auto *postButton = button(QStringLiteral("shenhe"), QStringLiteral("shenhe"), QString());
    newButton->hide();
    postButton->hide();

    auto clicked = [this](const QString &name, auto slot) {
        connect(static_cast<QAbstractButton *>(m_w.value(name)), &QAbstractButton::clicked, this, slot);
    };
    clicked(QStringLiteral("BB1"), [this] { startAnew(); });
    clicked(QStringLiteral("BB2"), [this] { if (m_hooks.resumePending) m_hooks.resumePending(this); });
    clicked(QStringLiteral("BB3"), [this] { printDocument(); });
    if (kind.printAndClose)
        clicked(QStringLiteral("BB31"), [this] { printAndClose(); });
    clicked(QStringLiteral("BB4"), [this] { save(true); });
    clicked(QStringLiteral("BB5"), [this] { save(false); });
    clicked(QStringLiteral("BB6"), [this] { close(); });
    clicked(QStringLiteral("SB1"), [this] { addLine(); });
    clicked(QStringLiteral("SB2"), [this] { deleteLine(); });
    clicked(QStringLiteral("SB3"), [this] { editLine(); });
    clicked(QStringLiteral("SpeedButton1"), [this] { pickEmployee(); });
    clicked(QStringLiteral("SpeedButton2"), [this] { pickParty(); });
    clicked(QStringLiteral("SpeedButton3"), [this] { openProductPicker(); });
    clicked(QStringLiteral("new"), [this] { reset(); });
    clicked(QStringLiteral("shenhe"), [this] { save(true); });

    // Tab order of the shop: header, line entry, amounts, grid. A movement's
    // remark belongs to its header.
    QList<QWidget *> order{m_dh, m_date, m_jsr, m_party};
    if (!kind.enterInRemarkCloses)
        order << m_bz;
    order << m_txm << m_ppgg << m_jg << m_sl;
    if (kind.hasMoney())
        order << m_yhe << m_payable << m_paid;
    if (kind.enterInRemarkCloses)
        order << m_bz;
    order << m_grid;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void DocumentEntryForm::wireAmounts()
{
    connect(m_txm, &QLineEdit::textChanged, this, &DocumentEntryForm::lookUpCode);
    for (QLineEdit *e : {m_sl, m_jg})
        connect(e, &QLineEdit::textChanged, this, [e](const QString &t) { if (t.isEmpty()) e->setText(QStringLiteral("0")); });
    if (!m_session.kind().hasMoney())
        return;
    // Each rule runs only when its field's text really changes.
    auto payable = [this] { return textOf(Money::parse(m_hjje->text()) - Money::parse(m_yhe->text())); };
    connect(m_hjje, &QLineEdit::textChanged, this, [this, payable] { m_payable->setText(payable()); });
    connect(m_yhe, &QLineEdit::textChanged, this, [this, payable](const QString &t) {
        if (t.isEmpty()) {
            m_yhe->setText(QStringLiteral("0"));
            return;
        }
        m_payable->setText(t.trimmed() == QLatin1String("-") ? m_hjje->text() : payable());
    });
    connect(m_payable, &QLineEdit::textChanged, this, [this](const QString &t) { m_paid->setText(t); });
    connect(m_paid, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            m_paid->setText(QStringLiteral("0"));
    });
}

void DocumentEntryForm::wireKeys()
{
    const QList<QPair<QKeySequence, QString>> keys{
        {Qt::Key_F5, QStringLiteral("BB1")}, {Qt::Key_F6, QStringLiteral("BB2")}, {Qt::Key_F7, QStringLiteral("BB3")},
        {Qt::Key_F8, QStringLiteral("BB4")}, {Qt::Key_F9, QStringLiteral("BB5")}, {Qt::Key_Escape, QStringLiteral("BB6")},
        {Qt::Key_F10, QStringLiteral("SB1")}, {Qt::Key_F11, QStringLiteral("SB2")}, {Qt::Key_F12, QStringLiteral("SB3")}};
    for (const auto &[key, name] : keys) {
        auto *s = new QShortcut(key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        auto *b = static_cast<QAbstractButton *>(m_w.value(name));
        connect(s, &QShortcut::activated, b, &QAbstractButton::click);
    }
}

bool DocumentEntryForm::guard(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        return false;
    }
}

void DocumentEntryForm::closeLater()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

void DocumentEntryForm::reset()
{
    const DocumentKind &kind = m_session.kind();
    setWindowTitle(kind.newCaption());
    m_ztbj->setText(QStringLiteral("新增"));
    m_date->setDate(QDate::currentDate());
    for (QLineEdit *e : {m_jsr, m_party, m_bz, m_txm, m_ppgg, m_dw})
        e->clear();
    for (QLineEdit *e : {m_yhe, m_payable, m_paid, m_kcsl, m_jg, m_sl, m_hjsl, m_hjje})
        if (e)
            e->setText(QStringLiteral("0"));
    m_product.reset();
    DocumentNumberer::Result r;
    const bool read = guard([&] { r = m_session.start(QDate::currentDate()); });
    if (read && r.status == DocumentNumberer::Result::Status::Limit) {
        Dialogs::instance().warning(this, DocumentNumberer::LimitMessage);
        closeLater();
        return;
    }
    m_dh->setText(m_session.number());
    refreshLines();
    m_jsr->setFocus();
    if (read && m_session.number().isEmpty())
        Dialogs::instance().warning(this, DocumentSession::NoNumberMessage);
}

void DocumentEntryForm::startAnew()
{
    guard([&] { m_session.abandon(); });
    reset();
}

bool DocumentEntryForm::resumeDocument(const QString &number)
{
    std::optional<DocumentHeader> h;
    if (!guard([&] { h = m_session.resume(number); }))
        return false;
    if (!h) {
        // Approved or deleted from another window since the pending list was read.
        Dialogs::instance().warning(this, QStringLiteral("没有单据可选择！"));
        return false;
    }
    setWindowTitle(m_session.kind().modifyCaption());
    m_ztbj->setText(QStringLiteral("修改"));
    m_dh->setText(number);
    m_date->setDate(h->rq);
    m_jsr->setText(h->jsr);
    m_party->setText(h->party);
    m_bz->setText(h->bz);
    clearLineEntry();
    refreshLines();
    if (m_yhe) {
        m_yhe->setText(textOf(h->yhe));
        m_payable->setText(textOf(h->payable));
        m_paid->setText(textOf(h->paid));
    }
    return true;
}

void DocumentEntryForm::refreshLines()
{
    QList<DocumentLine> lines;
    if (!guard([&] { lines = m_session.lines(); }))
        return;
    m_grid->setLines(lines);
    Money hjsl, hjje;
    for (const DocumentLine &l : lines) {
        hjsl += l.sl;
        hjje += l.je;
    }
    m_hjsl->setText(textOf(hjsl));
    m_hjje->setText(textOf(hjje));
}


void DocumentEntryForm::lookUpCode(const QString &code)
{
    std::optional<ProductRow> p;
    guard([&] { p = ProductLookup::byCode(m_context.db, code); });
    m_product = p;
    if (p) {
        m_ppgg->setText(p->ppgg);
        m_dw->setText(p->dw);
        m_jg->setText(textOf(priceOf(*p, priceColumn())));
        m_kcsl->setText(textOf(p->kcsl));
        if (m_cbjg)
            m_cbjg->setText(textOf(p->kcjg));
    } else {
        m_ppgg->clear();
        m_dw->clear();
        m_jg->setText(QStringLiteral("0"));
        m_kcsl->setText(QStringLiteral("0"));
        if (m_cbjg)
            m_cbjg->setText(QStringLiteral("0"));
    }
}

void DocumentEntryForm::clearLineEntry()
{
    m_txm->clear();
    lookUpCode(QString());
}

void DocumentEntryForm::fail(const CheckFailure &failure)
{
    Dialogs::instance().info(this, failure.message);
    if (QWidget *w = m_w.value(failure.field))
        w->setFocus();
}

void DocumentEntryForm::addLine()
{
    DecimalText::cut(m_sl, true);
    DecimalText::cut(m_jg, false);
    std::optional<CheckFailure> failure;
    // The line names the product as its row holds it (blanks and letter case
    // included), so posting finds that very row.
    LineInput in;
    if (m_product)
        in = {m_product->txm, m_product->ppgg, m_product->dw, {}, {}, m_product->kcjg};   // cbjg shows the same
    in.sl = Money::parse(m_sl->text());
    in.jg = Money::parse(m_jg->text());
    if (!guard([&] { failure = m_session.addLine(in); }))
        return;
    if (failure) {
        fail(*failure);
        return;
    }
    m_txm->setFocus();
    clearLineEntry();
    refreshLines();
    m_grid->selectLast();
}

void DocumentEntryForm::appendChosenProduct(const ProductRow &product)
{
    const LineInput in{product.txm, product.ppgg, product.dw, Quantity::fromInt(1),
                       priceOf(product, priceColumn()), product.kcjg};
    std::optional<CheckFailure> failure;
    if (guard([&] { failure = m_session.addLine(in); }) && !failure)
        refreshLines();
    else if (failure)
        fail(*failure);
}

void DocumentEntryForm::deleteLine()
{
    if (m_grid->rowCount() == 0) {
        Dialogs::instance().warning(this, QStringLiteral("没有明细可删除！"));
        return;
    }
    if (!Dialogs::instance().askOkCancel(this, QStringLiteral("确定要删除此明细么？")))
        return;
    const qint64 id = m_grid->currentLineId();
    guard([&] { m_session.deleteLine(id); });
    refreshLines();
}

void DocumentEntryForm::editLine()
{
    if (m_grid->rowCount() == 0) {
        Dialogs::instance().warning(this, QStringLiteral("没有明细可修改！"));
        return;
    }
    if (m_hooks.editLine) {
        m_hooks.editLine(this, m_grid->currentLineId());
        refreshLines();
    }
}

DocumentHeader DocumentEntryForm::header() const
{
    DocumentHeader h;
    h.rq = m_date->date();
    h.jsr = m_jsr->text().trimmed();
    h.party = m_party->text().trimmed();
    h.bz = m_bz->text();
    h.hjsl = Money::parse(m_hjsl->text());
    h.hjje = Money::parse(m_hjje->text());
    if (m_yhe) {
        h.yhe = Money::parse(m_yhe->text());
        h.payable = Money::parse(m_payable->text());
        h.paid = Money::parse(m_paid->text());
    }
    return h;
}

void DocumentEntryForm::printDocument()
{
    const auto failure = DocumentChecks::check(m_session.kind(), header(), m_grid->rowCount(),
                                               DocumentChecks::Purpose::Print);
    if (failure) {
        fail(*failure);
        return;
    }
    if (m_hooks.print)
        m_hooks.print(this);
}

void DocumentEntryForm::printAndClose()
{
    // The sale is recorded first: a slip is never printed for a sale that a
    // check or a failed save left unrecorded, and a printer fault never undoes it.
    const QString number = save(true);
    if (!number.isEmpty() && m_hooks.printSaved)
        m_hooks.printSaved(this, number);
}

QString DocumentEntryForm::save(bool approve)
{
    // A "-" or a long decimal left in an amount counts even when the field was never left.
    DecimalText::cut(m_payable, true);
    DecimalText::cut(m_paid, true);
    DecimalText::cut(m_yhe, true);
    const bool wasNew = m_session.mode() == DocumentSession::Mode::New;
    const auto out = m_session.save(header(), approve, m_context.session.operatorName(), QDate::currentDate());
    switch (out.status) {
    case DocumentSession::SaveOutcome::Status::CheckFailed:
        fail(out.failure);
        return QString();
    case DocumentSession::SaveOutcome::Status::Gone:
        Dialogs::instance().warning(this, out.error);
        return QString();
    case DocumentSession::SaveOutcome::Status::Failed:
        Dialogs::instance().error(this, out.error);
        return QString();
    case DocumentSession::SaveOutcome::Status::Saved:
        break;
    }
    tellOpenLists(approve);
    if (out.next.status == DocumentNumberer::Result::Status::Limit) {
        Dialogs::instance().warning(this, DocumentNumberer::LimitMessage);
        closeLater();
        return out.savedNumber;
    }
    if (!wasNew) {
        reset();
        return out.savedNumber;
    }
    // The next document keeps the employee and date (and, but for movements, the remark).
    m_party->clear();
    if (m_session.kind().saveClearsRemark)
        m_bz->clear();
    for (QLineEdit *e : {m_yhe, m_payable, m_paid, m_hjsl, m_hjje})
        if (e)
            e->setText(QStringLiteral("0"));
    clearLineEntry();
    m_sl->setText(QStringLiteral("0"));
    m_dh->setText(m_session.number());
    refreshLines();
    m_party->setFocus();
    if (m_session.number().isEmpty())
        Dialogs::instance().warning(this, DocumentSession::NoNumberMessage);
    return out.savedNumber;
}

void DocumentEntryForm::tellOpenLists(bool approved)
{
    // Lists of these tables show the document as it now stands.
    const DocumentKind &kind = m_session.kind();
    QStringList tables{kind.headerTable, kind.lineTable};
    if (approved) {
        tables << kind.ledgerTable << QStringLiteral("sp");
        if (!kind.settlementTable.isEmpty())
            tables << kind.settlementTable;
    }
    WindowHost::notify(m_context.host, tables);
}

void DocumentEntryForm::pickEmployee()
{
    if (!m_hooks.pickEmployee)
        return;
    const QString name = m_hooks.pickEmployee(this);
    if (!name.isEmpty())
        m_jsr->setText(name);
}

void DocumentEntryForm::pickParty()
{
    if (!m_hooks.pickParty)
        return;
    const std::optional<PartyChoice> choice = m_hooks.pickParty(this);
    if (!choice || choice->name.isEmpty())
        return;
    m_party->setText(choice->name);
    if (m_session.kind().partyPickFillsRemark)
        m_bz->setText(choice->contact);
}

void DocumentEntryForm::openProductPicker()
{
    if (m_hooks.openProductPicker)
        m_hooks.openProductPicker(this);
}

void DocumentEntryForm::enterPressed(QWidget *w)
{
    // The caret arrives with the text selected, so typing replaces a shown "0".
    auto focus = [](QWidget *next) {
        next->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(next))
            e->selectAll();
    };
    if (w == m_dh || w == m_date)
        focus(m_jsr);
    else if (w == m_jsr)
        m_jsr->text().trimmed().isEmpty() ? pickEmployee() : focus(m_party);
    else if (w == m_party)
        m_party->text().trimmed().isEmpty() ? pickParty() : focus(m_txm);
    else if (w == m_txm)
        m_ppgg->text().trimmed().isEmpty() ? openProductPicker() : focus(m_sl);
    else if (w == m_ppgg)
        focus(m_sl);
    else if (w == m_jg)
        m_session.kind().enterInPriceAddsLine ? addLine() : focus(m_sl);
    else if (w == m_sl)
        addLine();
    else if (m_yhe && (w == m_yhe || w == m_payable || w == m_paid))
        focus(m_bz);
    else if (w == m_bz)
        m_session.kind().enterInRemarkCloses ? void(save(true)) : focus(m_txm);
}

bool DocumentEntryForm::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed(w);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (w == m_sl || w == m_yhe || w == m_paid)
            DecimalText::cut(static_cast<QLineEdit *>(w), true);
        else if (w == m_jg)
            DecimalText::cut(m_jg, false);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (w == m_jsr)
            pickEmployee();
        else if (w == m_party)
            pickParty();
    }
    return QWidget::eventFilter(watched, event);
}

bool DocumentEntryForm::hasUnsavedWork() const
{
    try {
        return m_session.hasStagedLines();
    } catch (const DbError &) {
        return true;   // unknown: better asked once too often
    }
}

void DocumentEntryForm::closeEvent(QCloseEvent *event)
{
    // Unsaved lines never outlive the form; removed saved lines come back.
    guard([&] { m_session.abandon(); });
    emit closing();
    QWidget::closeEvent(event);
}
