#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>

// The operator who logged in and the keys granted to it, read once per run.
class Session {
public:
    static inline const QString Administrator = QStringLiteral("系统管理员");

    Session() = default;
    Session(const QString &operatorName, const QSet<QString> &keys)
        : m_operator(operatorName), m_keys(keys) {}

    // Reads the operator's granted keys (bound by name; throws DbError).
    // Defined with the database code, in database/session_load.cpp.
    static Session load(const QSqlDatabase &db, const QString &operatorName);

    QString operatorName() const { return m_operator; }
    bool isAdministrator() const { return m_operator == Administrator; }
    bool has(const QString &key) const { return m_keys.contains(key); }
    QSet<QString> keys() const { return m_keys; }

    // "归零" / "不归零": whether the stock list may zero the shown stock.
    QString zeroingRight() const;
    // "显示价格" / "不显价格": whether stock prices are shown.
    QString showPricesRight() const;
    bool mayZeroStock() const;
    bool mayShowStockPrices() const;

private:
    QString m_operator;
    QSet<QString> m_keys;
};
