#pragma once

#include "shop_state.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSqlDatabase>

// The crash test's own expectation of the shop: the generated shop as it was
// before the first operation, with every committed operation of the driver's
// journal applied by the shop's rules, written out here once more (the stock
// figures by ExpectedStock, not by the program's code). It never reads the
// database under test, but to find the ids its imports were given.
class ShopModel {
public:
    static ShopModel read(const QSqlDatabase &pristine);

    // Applies one committed operation; false (with the reason) when the
    // operation names what the model does not hold.
    bool apply(const QJsonObject &op, const QSqlDatabase &db, QString *problem);

    const ShopState &state() const { return m_state; }

private:
    struct Line {
        qint64 product = 0;
        Quantity sl;
        Money jg, je, cbjg, cbje, maoli;
    };
    struct RecipeRow {
        qint64 part = 0;
        Money xs;
    };

    bool post(const QString &dh, int direction, QString *problem);
    bool addDocument(const QJsonObject &op, bool approve, QString *problem);
    bool approvePending(const QJsonObject &op, QString *problem);
    bool unapprove(const QJsonObject &op, QString *problem);
    bool remove(const QJsonObject &op, QString *problem);
    bool settle(const QJsonObject &op, QString *problem);
    bool unsettle(const QJsonObject &op, QString *problem);
    DocumentState *billOf(const PaymentRow &row);
    bool removeSettlement(const QJsonObject &op, QString *problem);
    bool assemble(const QJsonObject &op, bool assembly, QString *problem);
    bool convert(const QJsonObject &op, QString *problem);
    bool zero(const QJsonObject &op, QString *problem);
    bool import(const QJsonObject &op, const QSqlDatabase &db, QString *problem);

    void adjust(qint64 id, Quantity change);
    // The oldest product with this name, code and unit (compared without case); 0 when none.
    qint64 productOf(const QString &txm, const QString &ppgg, const QString &dw) const;
    QString lineKey(const QString &dh, const Line &line) const;
    void setMoney(DocumentState &d, Money paid) const;

    ShopState m_state;
    QMap<QString, QList<Line>> m_lines;           // by number
    QMap<qint64, QList<RecipeRow>> m_recipes[2];  // assembly (zu), split (chai): by whole
};
