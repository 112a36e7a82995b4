/*
 * Edits the lines of the session's current document one at a time: the constructor loads every
 * line, finds the one asked for and shows it in six fields, of which only the quantity, and the
 * price when the kind allows it, accept typing. The navigator and save() share m_lines and
 * m_index, so any change to the list must clamp m_index (reloadLines does) before showLine reads
 * m_lines.at(m_index). Typing a price or quantity refills the amount; save() checks with the
 * session, stores, reloads and steps on, while the event filter steers Enter and trims figures
 * when a field is left.
 */
#include "line_editor_dialog.h"

#include "common/database/database.h"
#include "common/widgets/dialog_buttons.h"
#include "common/widgets/field_label.h"
#include "common/widgets/typed_figure.h"
#include "common/widgets/typing_validator.h"
#include "common/widgets/dialogs.h"
#include "decimal_text.h"
#include "document_session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

LineEditorDialog::LineEditorDialog(DocumentSession &session, qint64 lineId, QWidget *parent)
    : QDialog(parent), m_session(session)
{
    const DocumentKind &kind = session.kind();
    setObjectName(kind.lineEditorName);
    setWindowTitle(session.kind().lineEditorCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_txm = edit(QStringLiteral("txm"), true);
    m_ppgg = edit(QStringLiteral("ppgg"), true);
    m_dw = edit(QStringLiteral("dw"), true);
    // The price stays read-only unless the kind lets it be edited; eventFilter reads that state
    // from the field, save() from the kind.
    m_jg = edit(QStringLiteral("jg"), !kind.lineEditorPriceEditable);
    m_sl = edit(QStringLiteral("sl"), false);
    m_je = edit(QStringLiteral("je"), true);
    TypingValidator::figure(m_jg, false);
    TypingValidator::figure(m_sl, true);

    auto *form = new QGridLayout;
    const QList<QLineEdit *> fields{m_txm, m_ppgg, m_dw, m_jg, m_sl, m_je};
    for (int i = 0; i < fields.size(); ++i) {
        // Each field takes the label at its own index; a label list shorter than six leaves the
        // rest empty, as QList::value answers a default.
        form->addWidget(FieldLabel::make(kind.lineEditorLabels.value(i), fields[i], this, Qt::AlignLeft | Qt::AlignVCenter),
                        i, 0);
        form->addWidget(fields[i], i, 1);
    }
    auto *note = new QLabel(kind.lineEditorNote, this);
    note->setStyleSheet(QStringLiteral("color: red;"));
    // Row 4 is the quantity's row, so the kind's note sits to the right of the quantity field.
    form->addWidget(note, 4, 2);

    auto *nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("DBN1"));
    auto *navRow = new QHBoxLayout(nav);
    navRow->setContentsMargins(0, 0, 0, 0);
    const QList<QPair<QString, QString>> moves{{QStringLiteral("首条"), QStringLiteral("|◀")},
                                               {QStringLiteral("上一条"), QStringLiteral("◀")},
                                               {QStringLiteral("下一条"), QStringLiteral("▶")},
                                               {QStringLiteral("末条"), QStringLiteral("▶|")}};
    for (const auto &[hint, glyph] : moves) {
        auto *b = new QToolButton(nav);
        b->setText(glyph);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        // These buttons, like 保存 and 关闭, never take focus, so a click leaves the cursor in the
        // field being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(34);
        navRow->addWidget(b);
        m_nav << b;
    }
    connect(m_nav[0], &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(m_nav[1], &QToolButton::clicked, this, [this] { moveTo(m_index - 1); });
    connect(m_nav[2], &QToolButton::clicked, this, [this] { moveTo(m_index + 1); });
    // Every step goes through moveTo, which clamps, so no index here can fall outside the list.
    connect(m_nav[3], &QToolButton::clicked, this, [this] { moveTo(lineCount() - 1); });

    m_save = DialogButtons::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    m_close = DialogButtons::button(this, QStringLiteral("BitBtn2"), QStringLiteral("关闭"));
    // Because these buttons take no focus, a click on 保存 raises no FocusOut on the figure being
    // typed, so save() trims the fields itself.
    for (QPushButton *b : {m_save, m_close})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_save, &QPushButton::clicked, this, &LineEditorDialog::save);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(nav);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    auto *root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);

    // showLine sets these texts too, which runs recompute; it writes the amount field last, so a
    // line shown by navigation keeps its stored amount, not a recomputed one.
    for (QLineEdit *e : {m_jg, m_sl})
        connect(e, &QLineEdit::textChanged, this, &LineEditorDialog::recompute);

    // Lines are loaded before the search for lineId; if no line has that id m_index stays at the
    // first line, and with duplicate ids the last match wins.
    reloadLines();
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].id == lineId)
            m_index = i;
    showLine();
    if (kind.lineEditorSize.isValid())
        setFixedSize(kind.lineEditorSize);
}

QLineEdit *LineEditorDialog::edit(const QString &name, bool readOnly)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f1e8; }"));
    e->setMinimumWidth(220);
    // Every field, read-only ones included, passes through eventFilter, which gives Enter a
    // meaning in each.
    e->installEventFilter(this);
    return e;
}

void LineEditorDialog::reloadLines()
{
    try {
        // On a database failure m_lines keeps what it held and the user is shown the failure.
        m_lines = m_session.lines();
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
    }
    // With 3 lines and m_index 5 this gives 2; with no lines the upper bound is qMax(0, -1) = 0,
    // so m_index is 0 and showLine must still test for emptiness.
    m_index = qBound(0, m_index, qMax(0, lineCount() - 1));
}

void LineEditorDialog::showLine()
{
    const bool any = !m_lines.isEmpty();
    // With no lines a default DocumentLine fills the fields.
    const DocumentLine line = any ? m_lines.at(m_index) : DocumentLine();
    m_txm->setText(line.txm);
    m_ppgg->setText(line.ppgg);
    m_dw->setText(line.dw);
    m_jg->setText(line.jg.toString2());
    m_sl->setText(line.sl.toShortString());
    m_je->setText(line.je.toString2());
    // With no lines lineCount() - 1 is -1, so all four navigator buttons and 保存 are disabled; at
    // index 0 of 3 only next and last are enabled.
    m_save->setEnabled(any);
    m_nav[0]->setEnabled(m_index > 0);
    m_nav[1]->setEnabled(m_index > 0);
    m_nav[2]->setEnabled(m_index < lineCount() - 1);
    m_nav[3]->setEnabled(m_index < lineCount() - 1);
}

void LineEditorDialog::recompute()
{
    const Money jg = Money::parse(m_jg->text()), sl = Money::parse(m_sl->text());
    // The product is taken only when productFits allows it; otherwise the amount field is emptied.
    const std::optional<Money> je = TypedFigure::productFits(jg, sl) ? jg.times(sl) : std::nullopt;
    m_je->setText(je ? je->toString2() : QString());
}

void LineEditorDialog::moveTo(int index)
{
    // With no lines the upper bound below would be -1.
    if (m_lines.isEmpty())
        return;
    m_index = qBound(0, index, lineCount() - 1);
    showLine();
}

void LineEditorDialog::save()
{
    // This guard covers a direct call; Enter reaches save() only through m_save->click().
    if (m_lines.isEmpty())
        return;
    // Trimmed before parsing, so the check and the stored figures match what the fields show.
    DecimalText::cut(m_jg, false);
    DecimalText::cut(m_sl, true);
    DecimalText::cut(m_je, false);
    const bool priceEditable = m_session.kind().lineEditorPriceEditable;
    const Quantity sl = Money::parse(m_sl->text());
    // A price the kind keeps is the line's own; its read-only field only shows it.
    const Money jg = priceEditable ? Money::parse(m_jg->text()) : m_lines.at(m_index).jg;
    // The session judges quantity and price against the line's cbjg; a refusal names a field, and
    // focus goes to the price only when it names jg and the price is editable, otherwise to the
    // quantity.
    if (const std::optional<CheckFailure> refused = m_session.lineRefusal(sl, jg, m_lines.at(m_index).cbjg)) {
        Dialogs::instance().info(this, refused->message);
        (refused->field == QLatin1String("jg") && priceEditable ? m_jg : m_sl)->setFocus();
        return;
    }
    try {
        // A false answer, unlike a DbError, shows no message: the list is reloaded and whatever
        // line now sits at m_index is shown.
        if (!m_session.updateLine(m_lines.at(m_index).id, sl, jg)) {
            // Gone from the document (it was saved or abandoned meanwhile).
            reloadLines();
            showLine();
            return;
        }
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        return;
    }
    // The list is reloaded before stepping, so the next line shows current figures; at the last
    // line moveTo keeps the same line.
    Dialogs::instance().info(this, m_session.kind().lineSavedMessage);
    reloadLines();
    moveTo(m_index + 1);
    // Selected so the next line's quantity can be typed over at once.
    m_sl->setFocus();
    m_sl->selectAll();
}

void LineEditorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The quantity takes focus with its text selected each time the dialog appears.
    m_sl->setFocus();
    m_sl->selectAll();
}

bool LineEditorDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in quantity or amount saves; in the price, or anywhere while the price is
            // read-only, it moves to the quantity; in code, name or unit with an editable price it
            // moves to the price.
            if (watched == m_sl || watched == m_je)
                m_save->click();   // refused, as the button is, while it is disabled
            else if (watched == m_jg || m_jg->isReadOnly())
                m_sl->setFocus();
            else
                m_jg->setFocus();
            // Enter is consumed here, so no other handler, the dialog's default button included,
            // sees it.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the price or quantity trims it, so the figure shown afterwards is the one save()
        // uses.
        if (watched == m_jg)
            DecimalText::cut(m_jg, false);
        else if (watched == m_sl)
            DecimalText::cut(m_sl, true);
    }
    return QDialog::eventFilter(watched, event);
}
