/*
 * Shows stored documents of one kind read-only, stepping through the numbers a DocumentNavigator
 * supplies. open() refuses a shared number before anything is shown, then takes the viewer the
 * host gives for this kind and hands it the navigator. load() reads the document at a clamped
 * index, fills the fields, grid and totals panels and sets the step buttons. m_index stays -1
 * until a load succeeds, and documentsChanged reloads the shown document when its header table
 * changes. print() reads the document again and passes the slip built from it to m_printer, which
 * by default opens a preview.
 */
#include "document_viewer.h"

#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/field_label.h"
#include "common/fonts.h"
#include "common/printing/print_service.h"
#include "common/database/shop_record.h"
#include "common/widgets/window_host.h"
#include "document_line_grid.h"
#include "document_slip.h"
#include "shared_number.h"
#include "stored_document.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shown when there is no document to show; load closes the viewer after it.
const QString NotOpenMessage = QStringLiteral("数据未打开，关闭窗口后重新打开！");
// The operation a shared number is refused for when a document is shown.
const QString ViewWord = QStringLiteral("查单");

// The six status panels: 合计, then the total quantity and the total amount
// each right under its grid column (数量 3, 金额 5), following the columns
// as they are resized or scrolled.
class TotalsPanels : public QWidget {
public:
    // Builds six sunken labels and moves them whenever the header resizes a section or changes
    // geometry, or the grid scrolls sideways. Resizes and shows of the grid itself come in through
    // the event filter.
    TotalsPanels(QTableView *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
    {
        setObjectName(QStringLiteral("StatusBar1"));
        setFixedHeight(22);
        for (int i = 0; i < 6; ++i) {
            auto *l = new QLabel(this);
            l->setObjectName(QStringLiteral("Panel%1").arg(i));
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setContentsMargins(4, 0, 4, 0);
            l->setAlignment((i == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
            m_panels << l;
        }
        m_panels[0]->setText(QStringLiteral("合计"));
        QHeaderView *header = grid->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, &TotalsPanels::place);
        connect(header, &QHeaderView::geometriesChanged, this, &TotalsPanels::place);
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TotalsPanels::place);
        grid->installEventFilter(this);
    }
    QLabel *panel(int i) const { return m_panels.at(i); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        return QWidget::eventFilter(watched, event);
    }

private:
    // A column's left edge is its viewport position mapped from the grid's viewport into the
    // parent and then into this widget, clamped to 0..width().
    void place()
    {
        const QHeaderView *header = m_grid->horizontalHeader();
        auto left = [&](int column) {
            const QPoint at = m_grid->viewport()->mapTo(parentWidget(), QPoint(header->sectionViewportPosition(column), 0));
            return std::clamp(mapFrom(parentWidget(), at).x(), 0, width());
        };
        auto right = [&](int column) {
            return std::clamp(left(column) + header->sectionSize(column), 0, width());
        };
        // Edges: 合计 | empty | quantity | empty | amount | empty.
        const int quantityLeft = left(3), amountLeft = left(5);
        // Seven edges for six panels. If column 3 starts at 300 px, 合计 spans 0 to 150 and the
        // empty panel 150 to 300; if it starts at 120, 合计 ends at 120 and the empty panel has no
        // width. std::max keeps a width at zero when scrolled columns make edges cross.
        const QList<int> edges{0, std::min(150, quantityLeft), quantityLeft, right(3), amountLeft, right(5), width()};
        for (int i = 0; i < m_panels.size(); ++i)
            m_panels[i]->setGeometry(edges[i], 0, std::max(0, edges[i + 1] - edges[i]), height());
    }

    QTableView *m_grid;
    QList<QLabel *> m_panels;
};

} // namespace

// m_printer opens a print preview of the slip; the dataChanged connection is made only when a host
// exists.
DocumentViewer::DocumentViewer(const DocumentKind &kind, const AppContext &context, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_context(context),
      m_printer([](QWidget *p, const Report &slip) { PrintService::preview(p, slip); })
{
    setObjectName(kind.viewerName);
    setWindowTitle(kind.viewerCaption);
    setAccessibleName(kind.viewerCaption);
    resize(sizeHint());
    if (m_context.host)
        connect(m_context.host, &WindowHost::dataChanged, this, &DocumentViewer::documentsChanged);
    auto *root = new QVBoxLayout(this);

    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(kind.viewerLabel, this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(Fonts::enlarged(title->font(), 9));
    auto *ztbj = new QLabel(QStringLiteral("浏览"), this);
    ztbj->setObjectName(QStringLiteral("ztbj"));
    m_shbj = new QLabel(this);
    m_shbj->setObjectName(QStringLiteral("shbj"));
    titleRow->addStretch();
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(ztbj);
    titleRow->addWidget(m_shbj);
    root->addLayout(titleRow);

    // Each field gets a caption label and its stretch; a field without a stretch in the list takes
    // 1.
    auto row = [this](const QList<QPair<QString, QString>> &fields, const QList<int> &stretches) {
        auto *layout = new QHBoxLayout;
        for (int i = 0; i < fields.size(); ++i) {
            QLineEdit *e = field(fields[i].first, fields[i].second);
            layout->addWidget(FieldLabel::make(fields[i].second, e, this, Qt::AlignLeft | Qt::AlignVCenter));
            layout->addWidget(e, stretches.value(i, 1));
        }
        return layout;
    };
    root->addLayout(row({{QStringLiteral("dh"), QStringLiteral("单号")}, {QStringLiteral("rq"), QStringLiteral("日期")},
                         {QStringLiteral("jsr"), QStringLiteral("经办人")}, {kind.partyColumn, kind.partyLabel}},
                        {3, 2, 2, 4}));
    m_grid = new DocumentLineGrid(this);
    root->addWidget(m_grid, 1);
    // Money kinds show 抹零额, payable, paid and 备注 with stretches 2, 2, 2, 6. Other kinds show 备注
    // and, when the kind has a note, 说明, each with 6.
    QList<QPair<QString, QString>> amounts;
    if (kind.hasMoney())
        amounts << qMakePair(QStringLiteral("yhe"), QStringLiteral("抹零额"))
                << qMakePair(kind.payableColumn, kind.payableWord + QStringLiteral("额"))
                << qMakePair(kind.paidColumn, kind.paidWord + QStringLiteral("额"));
    amounts << qMakePair(QStringLiteral("bz"), QStringLiteral("备注"));
    if (!kind.note.isEmpty())
        amounts << qMakePair(QStringLiteral("sm"), QStringLiteral("说明"));
    root->addLayout(row(amounts, kind.hasMoney() ? QList<int>{2, 2, 2, 6} : QList<int>{6, 6}));
    // m_fields holds "sm" only when the kind has a note, so the text is set only then.
    if (QLineEdit *sm = m_fields.value(QStringLiteral("sm")))
        sm->setText(kind.note);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QList<QPair<QString, QString>> captions{
        {QStringLiteral("BB1"), QStringLiteral("首单")}, {QStringLiteral("BB2"), QStringLiteral("前单")},
        {QStringLiteral("BB3"), QStringLiteral("后单")}, {QStringLiteral("BB4"), QStringLiteral("尾单")},
        {QStringLiteral("BB5"), QStringLiteral("打印")}, {QStringLiteral("BB6"), QStringLiteral("关闭")}};
    for (const auto &[name, caption] : captions) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        m_buttons.insert(name, b);
    }
    root->addLayout(buttons);
    connect(m_buttons[QStringLiteral("BB1")], &QPushButton::clicked, this, &DocumentViewer::first);
    connect(m_buttons[QStringLiteral("BB2")], &QPushButton::clicked, this, &DocumentViewer::prior);
    connect(m_buttons[QStringLiteral("BB3")], &QPushButton::clicked, this, &DocumentViewer::next);
    connect(m_buttons[QStringLiteral("BB4")], &QPushButton::clicked, this, &DocumentViewer::last);
    connect(m_buttons[QStringLiteral("BB5")], &QPushButton::clicked, this, &DocumentViewer::print);
    connect(m_buttons[QStringLiteral("BB6")], &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the viewer whenever focus is in it or any of its children.
    auto *esc = new QShortcut(Qt::Key_Escape, this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    // Status panels: 合计, quantity at 2, amount at 4.
    auto *status = new TotalsPanels(m_grid, this);
    // Panels 2 and 4 are the ones place() puts under the quantity and amount columns.
    m_hjsl = status->panel(2);
    m_hjje = status->panel(4);
    root->addWidget(status);
}

// A read-only line edit registered in m_fields under its column name, which is how load() finds it
// to fill.
QLineEdit *DocumentViewer::field(const QString &name, const QString &caption)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAccessibleName(caption);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f1e8; }"));
    m_fields.insert(name, e);
    return e;
}

// Returns nullptr without a host, when the number is shared (after a warning) or when the check
// fails (after a failure dialog). The check comes before host->show, so a refusal leaves any open
// viewer as it was. qobject_cast gives nullptr when the host returns anything other than a
// DocumentViewer.
DocumentViewer *DocumentViewer::open(const AppContext &context, const DocumentKind &kind,
                                     std::unique_ptr<DocumentNavigator> navigator, int index, QWidget *asker)
{
    if (!context.host)
        return nullptr;
    // Asked before the viewer shows anything, or lets go of what it shows.
    try {
        if (const std::optional<QString> shared =
                SharedNumber::refusal(context.db, kind.headerTable, navigator->numberAt(index), ViewWord)) {
            Dialogs::instance().warning(asker, *shared);
            return nullptr;
        }
    } catch (const DbError &e) {
        Dialogs::instance().failure(asker, Failure::fromDbError(e));
        return nullptr;
    }
    auto *viewer = qobject_cast<DocumentViewer *>(
        context.host->show(kind.viewerName, [&] { return new DocumentViewer(kind, context); }));
    if (viewer)
        viewer->setNavigator(std::move(navigator), index);
    return viewer;
}

// Setting m_index to -1 first makes load() treat the viewer as showing nothing, so a failed first
// read closes it instead of keeping what it showed before.
void DocumentViewer::setNavigator(std::unique_ptr<DocumentNavigator> navigator, int index)
{
    m_navigator = std::move(navigator);
    m_index = -1;
    load(index);
}

QString DocumentViewer::currentNumber() const
{
    return m_navigator ? m_navigator->numberAt(m_index) : QString();
}

void DocumentViewer::first() { load(0); }
// At index 0 this asks for -1, which load() clamps back to 0.
void DocumentViewer::prior() { load(m_index - 1); }
void DocumentViewer::next() { load(m_index + 1); }
// With no navigator it passes 0, and load() then warns and closes.
void DocumentViewer::last() { load(m_navigator ? m_navigator->count() - 1 : 0); }

// The close runs from the event loop after load() or print() has returned, not while they still
// use the viewer.
void DocumentViewer::closeLater()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

// Only changes to this kind's header table matter, and only once a document is shown. The document
// is reloaded only while it still reads; a DbError is logged without a dialog.
void DocumentViewer::documentsChanged(const QStringList &tables)
{
    if (!tables.contains(m_kind.headerTable) || m_index < 0 || !m_navigator)
        return;
    try {
        if (StoredDocument::read(m_context.db, m_kind, currentNumber()))
            load(m_index);
    } catch (const DbError &e) {
        AppLog::write(e.message());
    }
}

// On a DbError the failure dialog is the only message and `why` is Failed. A nonempty `shared`
// gives a warning and Shared, and a missing document gives NotOpenMessage and Gone. `why` is set
// only on these paths, and callers read it only when nothing came back.
std::optional<StoredDocument> DocumentViewer::read(const QString &number, const QString &operation, Missing *why)
{
    std::optional<StoredDocument> doc;
    QString shared;
    try {
        doc = StoredDocument::readAlone(m_context.db, m_kind, number, operation, &shared);
    } catch (const DbError &e) {
        // One message for one failure: the error says why.
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        *why = Missing::Failed;
        return std::nullopt;
    }
    if (!shared.isEmpty()) {
        Dialogs::instance().warning(this, shared);
        *why = Missing::Shared;
    } else if (!doc) {
        Dialogs::instance().warning(this, NotOpenMessage);
        *why = Missing::Gone;
    }
    return doc;
}

void DocumentViewer::load(int index)
{
    if (!m_navigator || m_navigator->count() == 0) {
        Dialogs::instance().warning(this, NotOpenMessage);
        closeLater();
        return;
    }
    // For a count of 5, index 7 becomes 4 and index -1 becomes 0.
    const int target = qBound(0, index, m_navigator->count() - 1);
    Missing why;
    const std::optional<StoredDocument> doc = read(m_navigator->numberAt(target), ViewWord, &why);
    if (!doc) {
        // A step onto a shared number leaves the document shown; otherwise the viewer goes.
        if (why != Missing::Shared || m_index < 0 || target == m_index)
            closeLater();
        return;
    }
    m_index = target;
    const DocumentHeader &h = doc->header;
    // Updates are held off while the grid is refilled and enabled again once all lines are in.
    m_grid->setUpdatesEnabled(false);
    m_grid->setLines(doc->lines);
    m_grid->setUpdatesEnabled(true);
    m_shbj->setText(doc->shbj);
    // 未审核 documents show their status in red; other statuses get no style.
    m_shbj->setStyleSheet(doc->shbj == QStringLiteral("未审核") ? QStringLiteral("color: red;") : QString());
    m_fields[QStringLiteral("dh")]->setText(doc->dh);
    m_fields[QStringLiteral("rq")]->setText(doc->rq);
    m_fields[m_kind.partyColumn]->setText(h.party);
    m_fields[QStringLiteral("jsr")]->setText(h.jsr);
    m_fields[QStringLiteral("bz")]->setText(h.bz);
    // These fields exist only for money kinds, so they are filled only then.
    if (m_kind.hasMoney()) {
        m_fields[QStringLiteral("yhe")]->setText(h.yhe.toShortString());
        m_fields[m_kind.payableColumn]->setText(h.payable.toShortString());
        m_fields[m_kind.paidColumn]->setText(h.paid.toShortString());
    }
    m_hjsl->setText(h.hjsl.toShortString());
    m_hjje->setText(h.hjje.toShortString());

    // With a single document, all four step buttons are disabled.
    const bool atStart = m_index == 0;
    const bool atEnd = m_index == m_navigator->count() - 1;
    m_buttons[QStringLiteral("BB1")]->setEnabled(!atStart);
    m_buttons[QStringLiteral("BB2")]->setEnabled(!atStart);
    m_buttons[QStringLiteral("BB3")]->setEnabled(!atEnd);
    m_buttons[QStringLiteral("BB4")]->setEnabled(!atEnd);
}

// The document is read again under the 打印 operation, so the slip shows what is stored now. Only a
// Gone document closes the viewer; a shared number or a failed read leaves it open.
void DocumentViewer::print()
{
    Missing why;
    const std::optional<StoredDocument> doc = read(currentNumber(), QStringLiteral("打印"), &why);
    if (!doc) {
        if (why == Missing::Gone)
            closeLater();
        return;
    }
    ShopRecord shop;
    try {
        shop = ShopRecord::load(m_context.db);
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        return;
    }
    // The session's operator is the one printed as 制单 on the slip.
    m_printer(this, DocumentSlip::build(m_kind, *doc, shop, m_context.session.operatorName()));
}
