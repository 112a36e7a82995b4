#pragma once

#include "common/app_context.h"
#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "documents/product_slot.h"
#include "read_back.h"
#include "scripted_dialogs.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// A shop with a few products for the stock dialogs, and a product picker
// that answers from a script.
struct StockShop {
    TestDatabase t;
    ScriptedDialogs dialogs;
    AppContext context;

    StockShop() { context.db = t.db(); }

    // A product row with its stock at its unit cost; its id.
    qint64 product(const QVariant &code, const QString &name, const QString &unit, const char *kcsl, const char *kcjg)
    {
        const Money sl = Money::parse(QString::fromLatin1(kcsl));
        const Money jg = Money::parse(QString::fromLatin1(kcjg));
        t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values ('灯具', ?, ?, ?, ?, ?, ?)",
               {code, name, unit, StoredFigure::bindExact(sl), StoredFigure::bind(jg), StoredFigure::bind(sl.times(jg).value().round2())});
        return t.scalar("select max(id) from sp").toLongLong();
    }
    // "kcsl kcje" of a product row, "" when it is gone.
    QString figures(qint64 id) const
    {
        QSqlQuery q = Database::exec(t.db(), "select kcsl, kcje from sp where id = ?", {id});
        if (!q.next())
            return {};
        return readBack(q.value(0)).toShortString() + ' ' + readBack(q.value(1)).toString2();
    }
    ProductRow row(qint64 id) const
    {
        QSqlQuery q = Database::exec(t.db(), "select * from sp where id = ?", {id});
        q.next();
        return ProductRow::fromRecord(q.record());
    }

    // The picker's answers: the product with the next id (0: closed without a choice).
    QList<qint64> picks;
    QStringList pickerCaptions;
    ProductSlot::Chooser chooser()
    {
        return [this](const QString &caption, QWidget *) -> std::optional<ProductRow> {
            pickerCaptions << caption;
            const qint64 id = picks.isEmpty() ? 0 : picks.takeFirst();
            if (id == 0)
                return std::nullopt;
            return row(id);
        };
    }
};
