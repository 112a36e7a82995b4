/*
 * The add and modify dialog for one product row. It has one QLineEdit per ProductStore field,
 * indexed by Field; category and unit are read-only and filled from the CodeLists pickers, and the
 * name keeps the code field filled through PinyinInitials. startAdd() and startModify() set the
 * mode, the id and the shown texts, and setTexts() keeps the loaded texts as the baseline for the
 * validators and for modify. save() rounds the number fields against that baseline, shows the
 * rounded values, saves through ProductEditing and reports through RecordPanel. After a save, add
 * mode stays open for another product, while modify mode closes the dialog. An application-wide
 * event filter opens the lists on a double-click, or on Enter in an empty category or unit.
 */
#include "product_form.h"

#include "code_lists.h"
#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/field_label.h"
#include "common/widgets/modal_loop.h"
#include "common/widgets/record_panel.h"
#include "common/widgets/typing_validator.h"
#include "pinyin_initials.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using Field = ProductStore::Field;

ProductForm::ProductForm(QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_db(db), m_editing(db)
{
    setObjectName(QStringLiteral("Ftjsp1"));
    QFrame *panel = RecordPanel::make(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Column 2 is an empty gap between the two label and edit pairs, which sit in columns 0–1 and
    // 3–4.
    grid->setColumnMinimumWidth(2, 16);

    for (int f = 0; f < ProductStore::FieldCount; ++f)
        m_edits[f] = makeEdit(Field(f));
    // texts() takes category and unit from these ChosenText values, not from the edits' text.
    m_lb = ChosenText(m_edits[Field::Lb]);
    m_dw = ChosenText(m_edits[Field::Dw]);
    QToolButton *lbButton = DialogButtons::pickButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("选择商品类别"));
    QToolButton *dwButton = DialogButtons::pickButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("选择计量单位"));
    connect(lbButton, &QToolButton::clicked, this, &ProductForm::chooseCategory);
    connect(dwButton, &QToolButton::clicked, this, &ProductForm::chooseUnit);

    // Two fields a row in tab order, then the two long texts across.
    const auto place = [&](Field f, int row, int column, int span, QToolButton *button = nullptr) {
        grid->addWidget(FieldLabel::make(ProductStore::label(f), m_edits[f], panel), row, column);
        if (!button) {
            grid->addWidget(m_edits[f], row, column + 1, 1, span);
            return;
        }
        // The pick button shares the cell with its edit; only the edit stretches.
        auto *pair = new QHBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(m_edits[f], 1);
        pair->addWidget(button);
        grid->addLayout(pair, row, column + 1, 1, span);
    };
    place(Field::Lb, 0, 0, 1, lbButton);
    place(Field::Ppgg, 0, 3, 1);
    place(Field::Txm, 1, 0, 1);
    place(Field::Dw, 1, 3, 1, dwButton);
    // Two fields to a row from row 2 on. For example, n = 5 gives row 2 + 5/2 = 4 and column (5 %
    // 2) * 3 = 3.
    for (int f = Field::Jj; f <= Field::Kcjg; ++f) {
        const int n = f - Field::Jj;
        place(Field(f), 2 + n / 2, (n % 2) * 3, 1);
    }
    // A span of 4 reaches across columns 1 to 4, both pairs and the gap between them.
    place(Field::Ms, 6, 0, 4);
    place(Field::Bz, 7, 0, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    const DialogButtons buttons(this, QStringLiteral("保存"));
    m_save = buttons.main;
    connect(m_save, &QPushButton::clicked, this, &ProductForm::save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons.row);

    // Tab order is the order of the fields, whatever their places.
    for (int f = 1; f < ProductStore::FieldCount; ++f)
        setTabOrder(m_edits[f - 1], m_edits[f]);
    setTabOrder(m_edits[Field::Bz], m_save);
    setTabOrder(m_save, buttons.close);

    new DialogKeys(this, m_save, buttons.close, m_edits[Field::Bz]);
    // Installed after the dialog keys, so it sees Enter in an empty category or unit first.
    qApp->installEventFilter(this);
    setFixedSize(560, 360);
    // The form opens in add mode; a caller switches to modify by calling startModify() after
    // construction.
    startAdd();
}

QLineEdit *ProductForm::makeEdit(Field field)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(ProductStore::column(field));
    if (field == Field::Lb || field == Field::Dw) {
        // Filled from their lists only.
        edit->setReadOnly(true);
    } else if (field == Field::Ppgg) {
        // The code follows every change of the name, while typing and while filled.
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString &name) { m_edits[Field::Txm]->setText(PinyinInitials::of(name)); });
    } else if (ProductStore::isNumber(field)) {
        TypingValidator::figure(edit, false);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return edit;
}

bool ProductForm::addModally(QWidget *parent, QSqlDatabase db)
{
    ProductForm form(db, parent);
    // The dialog's result is ignored: in add mode several products can be saved before closing, so
    // what counts is whether any save succeeded.
    ModalLoop::exec(form);
    return form.wroteAny();
}

ProductStore::Texts ProductForm::texts() const
{
    ProductStore::Texts t;
    for (int f = 0; f < ProductStore::FieldCount; ++f)
        t[f] = m_edits[f]->text();
    // Overrides the edit text read in the loop above with the chosen values.
    t[Field::Lb] = m_lb.value();
    t[Field::Dw] = m_dw.value();
    return t;
}

void ProductForm::setTexts(const ProductStore::Texts &texts)
{
    // Kept as the baseline that save() rounds against and that modify compares with.
    m_loaded = texts;
    // In field order: the name before the code, so a stored code is what shows.
    for (int f = 0; f < ProductStore::FieldCount; ++f) {
        // The filter judges typing against what was loaded (a negative stock keeps its sign).
        if (auto *v = qobject_cast<TypingValidator *>(const_cast<QValidator *>(m_edits[f]->validator())))
            v->setLoaded(texts[f]);
        m_edits[f]->setText(texts[f]);
    }
    m_lb.set(texts[Field::Lb]);
    m_dw.set(texts[Field::Dw]);
}

void ProductForm::startAdd()
{
    m_mode = Mode::Add;
    // In add mode the id is unused; save() passes m_id only to modify.
    m_id = 0;
    setWindowTitle(QStringLiteral("新增商品资料"));
    setTexts(ProductStore::blank());
}

bool ProductForm::startModify(qint64 id)
{
    const std::optional<ProductStore::Texts> stored = m_editing.store().read(id);
    // Nothing was read: the mode, id and texts stay as they were.
    if (!stored)
        return false;
    m_mode = Mode::Modify;
    m_id = id;
    setWindowTitle(QStringLiteral("修改商品资料"));
    setTexts(*stored);
    return true;
}

void ProductForm::save()
{
    const ProductStore::Texts typed = ProductStore::rounded(texts(), m_loaded);
    // The rounded numbers are written back, so the form shows exactly what is saved.
    for (int f = ProductStore::Jj; f <= ProductStore::Kcjg; ++f)
        m_edits[f]->setText(typed[f]);
    const ProductStore::Result r =
        m_mode == Mode::Add ? m_editing.add(typed) : m_editing.modify(m_id, typed, m_loaded);
    // On a refusal the message is shown and the form stays as it is; the lambda gives the edit
    // that belongs to a refused field.
    if (!RecordPanel::tellResult(this, r, [this](int field) { return edit(ProductStore::Field(field)); }))
        return;
    m_wrote = true;
    emit productSaved(r.id, m_mode == Mode::Add);
    // The form stays in add mode with the focus on the name, so the next 保存 adds another row.
    if (m_mode == Mode::Add)
        m_edits[Field::Ppgg]->setFocus();
    else
        accept();
}

void ProductForm::chooseCategory()
{
    // Closing the list without a choice leaves the field unchanged.
    if (const std::optional<QString> name = CodeLists::chooseCategory(this, m_db))
        m_lb.set(*name);
}

void ProductForm::chooseUnit()
{
    if (const std::optional<QString> name = CodeLists::chooseUnit(this, m_db))
        m_dw.set(*name);
}

bool ProductForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool lb = watched == m_edits[Field::Lb];
    // The filter is application-wide, so every other object's events pass through untouched.
    if (!lb && watched != m_edits[Field::Dw])
        return false;
    const auto pick = [this, lb] { lb ? chooseCategory() : chooseUnit(); };
    if (event->type() == QEvent::MouseButtonDblClick) {
        pick();
        // The double-click is consumed after the list has been handled.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter in an empty category or unit opens its list; otherwise it moves on.
        if (enter && (lb ? m_lb : m_dw).value().isEmpty()) {
            pick();
            return true;
        }
    }
    return false;
}

void ProductForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set after the base showEvent, so the category edit, not the default focus widget, starts
    // with the focus.
    m_edits[Field::Lb]->setFocus();
}
