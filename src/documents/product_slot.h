#pragma once

#include "masterdata/product_row.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

// One product chosen in a stock dialog (the whole, a part, the conversion
// target): its typed code, the read-only fields it fills, and the product
// itself. Typing a code looks the product up as the entry forms do; the modal
// product picker fills the same fields without a look-up of its own.
class ProductSlot : public QObject {
    Q_OBJECT
public:
    // Shows the picker with this caption; the chosen product or nothing.
    using Chooser = std::function<std::optional<ProductRow>(const QString &caption, QWidget *owner)>;

    struct Fields {
        QLineEdit *code = nullptr;
        QLineEdit *name = nullptr;
        QLineEdit *unit = nullptr;
        QLineEdit *stock = nullptr;   // optional
    };

    ProductSlot(const QSqlDatabase &db, const Fields &fields, const QString &pickerCaption, QWidget *owner);

    // The modal product chooser `Fsp3`, for every slot made from now on (tests script it).
    static Chooser defaultChooser(const QSqlDatabase &db);
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // Opens the picker; a choice fills the fields.
    void choose();
    // Empties the code, and with it the product.
    void clear();
    const std::optional<ProductRow> &product() const { return m_product; }
    qint64 id() const { return m_product ? m_product->id : 0; }
    const Fields &fields() const { return m_fields; }

signals:
    // The product changed (chosen, found, or none).
    void changed();

private:
    void lookUp(const QString &code);
    void show(const std::optional<ProductRow> &product);

    QSqlDatabase m_db;
    Fields m_fields;
    QString m_caption;
    QWidget *m_owner;
    Chooser m_chooser;
    std::optional<ProductRow> m_product;
    bool m_filling = false;   // the picker is writing the code: no look-up
};
