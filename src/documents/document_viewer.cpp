#include "document_viewer.h"

#include "common/database.h"
#include "common/dialogs.h"
#include "common/fonts.h"
#include "common/print_service.h"
#include "common/shop_record.h"
#include "common/window_host.h"
#include "document_line_grid.h"
#include "document_slip.h"
#include "stored_document.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString NotOpenMessage = QStringLiteral("数据未打开，关闭窗口后重新打开！");

QLabel *panel(const QString &text, int width, Qt::Alignment alignment, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(alignment | Qt::AlignVCenter);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

} // namespace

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

    auto row = [this](const QList<QPair<QString, QString>> &fields, const QList<int> &stretches) {
        auto *layout = new QHBoxLayout;
        for (int i = 0; i < fields.size(); ++i) {
            QLineEdit *e = field(fields[i].first, fields[i].second);
            auto *l = new QLabel(fields[i].second, this);
            l->setBuddy(e);
            layout->addWidget(l);
            layout->addWidget(e, stretches.value(i, 1));
        }
        return layout;
    };
    root->addLayout(row({{QStringLiteral("dh"), QStringLiteral("单号")}, {QStringLiteral("rq"), QStringLiteral("日期")},
                         {QStringLiteral("jsr"), QStringLiteral("经办人")}, {kind.partyColumn, kind.partyLabel}},
                        {3, 2, 2, 4}));
    m_grid = new DocumentLineGrid(this);
    root->addWidget(m_grid, 1);
    QList<QPair<QString, QString>> amounts;
    if (kind.hasMoney())
        amounts << qMakePair(QStringLiteral("yhe"), QStringLiteral("抹零额"))
                << qMakePair(kind.payableColumn, kind.payableWord + QStringLiteral("额"))
                << qMakePair(kind.paidColumn, kind.paidWord + QStringLiteral("额"));
    amounts << qMakePair(QStringLiteral("bz"), QStringLiteral("备注"));
    if (!kind.note.isEmpty())
        amounts << qMakePair(QStringLiteral("sm"), QStringLiteral("说明"));
    root->addLayout(row(amounts, kind.hasMoney() ? QList<int>{2, 2, 2, 6} : QList<int>{6, 6}));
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
    auto *esc = new QShortcut(Qt::Key_Escape, this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    // Status panels: 合计, quantity at 2, amount at 4.
    auto *status = new QWidget(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    auto *panels = new QHBoxLayout(status);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(2);
    m_hjsl = panel(QString(), 100, Qt::AlignRight, status);
    m_hjje = panel(QString(), 120, Qt::AlignRight, status);
    const QList<QLabel *> all{panel(QStringLiteral("合计"), 150, Qt::AlignHCenter, status),
                              panel(QString(), 60, Qt::AlignLeft, status), m_hjsl,
                              panel(QString(), 60, Qt::AlignLeft, status), m_hjje,
                              panel(QString(), 0, Qt::AlignLeft, status)};
    for (int i = 0; i < all.size(); ++i) {
        all[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels->addWidget(all[i], i == all.size() - 1 ? 1 : 0);
    }
    root->addWidget(status);
}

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

DocumentViewer *DocumentViewer::open(const AppContext &context, const DocumentKind &kind,
                                     std::unique_ptr<DocumentNavigator> navigator, int index)
{
    if (!context.host)
        return nullptr;
    auto *viewer = qobject_cast<DocumentViewer *>(
        context.host->show(kind.viewerName, [&] { return new DocumentViewer(kind, context); }));
    if (viewer)
        viewer->setNavigator(std::move(navigator), index);
    return viewer;
}

void DocumentViewer::setNavigator(std::unique_ptr<DocumentNavigator> navigator, int index)
{
    m_navigator = std::move(navigator);
    load(index);
}

QString DocumentViewer::currentNumber() const
{
    return m_navigator ? m_navigator->numberAt(m_index) : QString();
}

void DocumentViewer::first() { load(0); }
void DocumentViewer::prior() { load(m_index - 1); }
void DocumentViewer::next() { load(m_index + 1); }
void DocumentViewer::last() { load(m_navigator ? m_navigator->count() - 1 : 0); }

void DocumentViewer::closeLater()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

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

void DocumentViewer::load(int index)
{
    if (!m_navigator || m_navigator->count() == 0) {
        Dialogs::instance().warning(this, NotOpenMessage);
        closeLater();
        return;
    }
    m_index = qBound(0, index, m_navigator->count() - 1);
    std::optional<StoredDocument> doc;
    try {
        doc = StoredDocument::read(m_context.db, m_kind, currentNumber());
    } catch (const DbError &e) {
        // One message for one failure: the error says why, and the viewer goes.
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        closeLater();
        return;
    }
    if (!doc) {
        Dialogs::instance().warning(this, NotOpenMessage);
        closeLater();
        return;
    }
    const DocumentHeader &h = doc->header;
    m_grid->setUpdatesEnabled(false);
    m_grid->setLines(doc->lines);
    m_grid->setUpdatesEnabled(true);
    m_shbj->setText(doc->shbj);
    m_shbj->setStyleSheet(doc->shbj == QStringLiteral("未审核") ? QStringLiteral("color: red;") : QString());
    m_fields[QStringLiteral("dh")]->setText(doc->dh);
    m_fields[QStringLiteral("rq")]->setText(doc->rq);
    m_fields[m_kind.partyColumn]->setText(h.party);
    m_fields[QStringLiteral("jsr")]->setText(h.jsr);
    m_fields[QStringLiteral("bz")]->setText(h.bz);
    if (m_kind.hasMoney()) {
        m_fields[QStringLiteral("yhe")]->setText(h.yhe.toShortString());
        m_fields[m_kind.payableColumn]->setText(h.payable.toShortString());
        m_fields[m_kind.paidColumn]->setText(h.paid.toShortString());
    }
    m_hjsl->setText(h.hjsl.toShortString());
    m_hjje->setText(h.hjje.toShortString());

    const bool atStart = m_index == 0;
    const bool atEnd = m_index == m_navigator->count() - 1;
    m_buttons[QStringLiteral("BB1")]->setEnabled(!atStart);
    m_buttons[QStringLiteral("BB2")]->setEnabled(!atStart);
    m_buttons[QStringLiteral("BB3")]->setEnabled(!atEnd);
    m_buttons[QStringLiteral("BB4")]->setEnabled(!atEnd);
}

void DocumentViewer::print()
{
    std::optional<StoredDocument> doc;
    ShopRecord shop;
    try {
        doc = StoredDocument::read(m_context.db, m_kind, currentNumber());
        shop = ShopRecord::load(m_context.db);
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        return;
    }
    if (!doc) {
        Dialogs::instance().warning(this, NotOpenMessage);
        closeLater();
        return;
    }
    m_printer(this, DocumentSlip::build(m_kind, *doc, shop, m_context.session.operatorName()));
}
