/*
 * Checks which stored figures RowColour::red colours red. Each case builds a one-field record
 * named qk from a double or a text, and expects Colors::red() when the condition holds and a
 * default QColor otherwise.
 */
#include "common/colors.h"
#include "common/lists/row_colours.h"

#include <QSqlField>
#include <QtTest>
#include <limits>

// Lets When serve as a test data column.
Q_DECLARE_METATYPE(RowColour::When)

class TestRowColours : public QObject {
    Q_OBJECT
private slots:
    void redByTheFigure_data();
    void redByTheFigure();
};

void TestRowColours::redByTheFigure_data()
{
    using When = RowColour::When;
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<When>("when");
    QTest::addColumn<bool>("red");
    constexpr double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("zero, at most zero") << QVariant(0.0) << When::AtMostZero << true;
    QTest::newRow("zero, not zero") << QVariant(0.0) << When::NotZero << false;
    // Past what Money holds, the stored value's own sign decides.
    QTest::newRow("-1e15, negative") << QVariant(-1e15) << When::Negative << true;
    QTest::newRow("1e15, negative") << QVariant(1e15) << When::Negative << false;
    QTest::newRow("1e15, positive") << QVariant(1e15) << When::Positive << true;
    QTest::newRow("-1e308, positive") << QVariant(-1e308) << When::Positive << false;
    QTest::newRow("inf, not zero") << QVariant(inf) << When::NotZero << true;
    QTest::newRow("-inf, at most zero") << QVariant(-inf) << When::AtMostZero << true;
    QTest::newRow("long negative text, negative") << QVariant(QString(" -1%1").arg(QString(20, '0'))) << When::Negative
                                                  << true;
}

void TestRowColours::redByTheFigure()
{
    QFETCH(QVariant, stored);
    QFETCH(RowColour::When, when);
    QFETCH(bool, red);
    QSqlRecord row;
    // The field takes the stored value's own type, so the record holds a double or a string as a
    // query result would.
    row.append(QSqlField(QStringLiteral("qk"), stored.metaType()));
    row.setValue(0, stored);
    QCOMPARE(RowColour::red(QStringLiteral("qk"), when)(row).text, red ? Colors::red() : QColor());
}

QTEST_GUILESS_MAIN(TestRowColours)
#include "tst_row_colours.moc"
