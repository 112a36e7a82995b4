#pragma once

#include "common/widgets/chosen_text.h"
#include "product_editing.h"

#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;
class QPushButton;

// The product form `Ftjsp1`: adds products one after another (the fields stay
// filled for the next product of the same category and unit) or modifies one.
// The code follows the name as it is typed; category and unit come from their lists.
class ProductForm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    ProductForm(QSqlDatabase db, QWidget *parent = nullptr);

    // Opens the form modally in add mode (the pickers' 新增); true when a product was added.
    static bool addModally(QWidget *parent, QSqlDatabase db);

    Mode mode() const { return m_mode; }
    void startAdd();
    // False when the product is gone.
    bool startModify(qint64 id);

    QLineEdit *edit(ProductStore::Field field) const { return m_edits[field]; }
    ProductStore::Texts texts() const;
    bool wroteAny() const { return m_wrote; }

public slots:
    void save();
    void chooseCategory();
    void chooseUnit();

signals:
    void productSaved(qint64 id, bool added);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *makeEdit(ProductStore::Field field);
    // Shows these texts, as the ones the clerk's changes are judged against.
    void setTexts(const ProductStore::Texts &texts);

    QSqlDatabase m_db;
    ProductEditing m_editing;
    std::array<QLineEdit *, ProductStore::FieldCount> m_edits{};
    ChosenText m_lb, m_dw;     // as chosen from their lists; their fields only show them
    ProductStore::Texts m_loaded;   // what the form was given to show
    QPushButton *m_save = nullptr;
    Mode m_mode = Mode::Add;
    qint64 m_id = 0;
    bool m_wrote = false;
};
