#pragma once

#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/lists/query_dialog.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

// One posted line as the ledgers hold it; `partner` goes into the ledger's
// partner column (ghs, kh or lx), `cost` into cbje of the sales ledger.
struct LedgerLine {
    QString txm, ppgg, dw;
    double sl = 0, je = 0;
    QString partner, jsr, dh;
    QDate rq = QDate::currentDate();
    double cost = 0;
};

inline void addLedgerLine(const TestDatabase &t, const QString &table, const LedgerLine &l)
{
    const QString partner = table == QLatin1String("cgfx") ? QStringLiteral("ghs")
        : table == QLatin1String("xsfx")                   ? QStringLiteral("kh")
                                                           : QStringLiteral("lx");
    const QVariant price = l.sl == 0 ? QVariant(0) : QVariant(l.je / l.sl);
    if (table == QLatin1String("xsfx")) {
        t.exec(QStringLiteral("INSERT INTO xsfx (txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli, kh, jsr, dh, rq) "
                              "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
               {l.txm, l.ppgg, l.dw, l.sl, price, l.je, l.cost, l.je - l.cost, l.partner, l.jsr, l.dh,
                l.rq.toString(QStringLiteral("yyyy-MM-dd"))});
        return;
    }
    t.exec(QStringLiteral("INSERT INTO %1 (txm, ppgg, dw, sl, jg, je, %2, jsr, dh, rq) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
               .arg(table, partner),
           {l.txm, l.ppgg, l.dw, l.sl, price, l.je, l.partner, l.jsr, l.dh,
            l.rq.toString(QStringLiteral("yyyy-MM-dd"))});
}

// The display texts of one column of a list.
inline QStringList shownIn(const ListWindow &w, const QString &field)
{
    return columnTexts(w.grid()->model(), w.grid()->columnOf(field));
}

// The condition dialog the list shows (that of an earlier run may still wait for its deletion).
inline QueryDialog *shownConditions(ListWindow &w)
{
    for (QueryDialog *d : w.findChildren<QueryDialog *>(w.spec().conditions.objectName))
        if (d->isVisible())
            return d;
    return nullptr;
}

// Opens the list's condition dialog, lets `fill` set its inputs and presses its main button.
inline void runConditions(ListWindow &w, const std::function<void(QueryDialog *)> &fill = {})
{
    w.openQuery();
    QueryDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = shownConditions(w)) != nullptr);
    if (fill)
        fill(dialog);
    child<QPushButton>(dialog, "BitBtn1")->click();
}

// Runs 统计 (BB1) of a list whose conditions sit on the window: the text in
// Edit1 and, when `from` is given, the date range.
inline void runOnWindow(ListWindow &w, const QString &text, const QDate &from = {}, const QDate &to = {})
{
    child<QLineEdit>(&w, "Edit1")->setText(text);
    child<QCheckBox>(&w, "CheckBox1")->setChecked(from.isValid());
    if (from.isValid()) {
        child<QDateEdit>(&w, "DateTimePicker1")->setDate(from);
        child<QDateEdit>(&w, "DateTimePicker2")->setDate(to);
    }
    child<QToolButton>(&w, "BB1")->click();
}
