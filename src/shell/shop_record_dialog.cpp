/*
 * Edits the shop's record with one line edit per field, labelled from labels. The first two fields
 * are shown read-only. save copies only the later fields onto the record as loaded, checks the
 * required fields and writes the record in one transaction before accepting. A failed load reports
 * the error and leaves every edit empty.
 */
#include "shop_record_dialog.h"

#include "common/database/database.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "form_parts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Name and print header: shown, not edited here.
constexpr int ShippedFields = 2;

// One label per field, in field order: label i belongs to Edit{i+1}.
const char *const labels[ShopRecord::FieldCount] = {"店铺名称", "打印抬头", "负责人", "电话", "传真",
                                                    "地址", "备注1", "备注2", "销售单据脚注（上下两行）",
                                                    "销售单据脚注（下行）"};

} // namespace

ShopRecordDialog::ShopRecordDialog(QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_db(std::move(db))
{
    setObjectName(QStringLiteral("Fdanwei1"));
    setWindowTitle(QStringLiteral("填写店铺信息"));
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < ShopRecord::FieldCount; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setMinimumWidth(360);
        m_edits << edit;
        if (i == ShopRecord::FieldCount - 1) {
            // The footnote's second line sits under the first, under one label.
            edit->setAccessibleName(QString::fromUtf8(labels[i]));
            form->addRow(QString(), edit);
        } else {
            FormParts::addRow(form, QString::fromUtf8(labels[i]), edit);
        }
    }
    // mid(0, ShippedFields) picks Edit1 and Edit2, the name and the print header.
    for (QLineEdit *shipped : m_edits.mid(0, ShippedFields)) {
        shipped->setReadOnly(true);
        // Greyed like the dialog, so nobody tries to type into them.
        QPalette grey = shipped->palette();
        grey.setColor(QPalette::Base, grey.color(QPalette::Window));
        shipped->setPalette(grey);
    }
    auto *save = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    auto *close = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("关闭"));
    FormParts::fieldsOverButtons(this, form, {save, close});
    connect(save, &QPushButton::clicked, this, &ShopRecordDialog::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this, save, close, m_edits.last());

    try {
        // When the load throws, m_loaded stays as default-constructed and save starts from it.
        m_loaded = ShopRecord::load(m_db);
        for (int i = 0; i < ShopRecord::FieldCount; ++i)
            m_edits[i]->setText(m_loaded.field(i));
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
    }
}

void ShopRecordDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_edits.first()->setFocus();
}

void ShopRecordDialog::save()
{
    ShopRecord record = m_loaded;
    // The loop starts at ShippedFields, so fields 0 and 1 keep m_loaded's values and any text in
    // their edits is ignored.
    for (int i = ShippedFields; i < ShopRecord::FieldCount; ++i)
        record.field(i) = m_edits[i]->text();
    QString why;
    // missingRequired gives the index of a missing field, or a negative number when none is
    // missing; its message comes back in why, and focus moves to that edit.
    if (const int field = record.missingRequired(&why); field >= 0) {
        Dialogs::instance().info(this, why);
        m_edits[field]->setFocus();
        return;
    }
    Failure failure;
    // When the transaction fails, its failure is shown and the dialog stays open for another try.
    if (!Database::transaction(m_db, [&] { record.save(m_db); }, &failure)) {
        Dialogs::instance().failure(this, failure);
        return;
    }
    accept();
}
