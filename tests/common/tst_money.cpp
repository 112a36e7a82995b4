#include "common/money.h"

#include <QtTest>
#include <cmath>
#include <limits>

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void refusesNonNumbers_data();
    void refusesNonNumbers();
    void arithmetic();
    void fromVariant();
    void checkedConversion_data();
    void checkedConversion();
};

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("twoDecimals");
    QTest::addColumn<QString>("shortest");
    QTest::newRow("empty") << "" << "0.00" << "0";
    QTest::newRow("minus alone") << "-" << "0.00" << "0";
    QTest::newRow("point alone") << "." << "0.00" << "0";
    QTest::newRow("minus point") << "-." << "0.00" << "0";
    QTest::newRow("integer") << "1250" << "1250.00" << "1250";
    QTest::newRow("one decimal") << "12.5" << "12.50" << "12.5";
    QTest::newRow("blanks") << "  7.1 " << "7.10" << "7.1";
    QTest::newRow("half up") << "2.345" << "2.35" << "2.345";
    QTest::newRow("half away negative") << "-2.345" << "-2.35" << "-2.345";
    QTest::newRow("below half") << "2.3449" << "2.34" << "2.3449";
    QTest::newRow("fifth decimal rounds") << "0.00005" << "0.00" << "0.0001";
    QTest::newRow("leading point") << ".5" << "0.50" << "0.5";
    QTest::newRow("trailing point") << "3." << "3.00" << "3";
    QTest::newRow("negative small") << "-0.004" << "0.00" << "-0.004";
    QTest::newRow("large") << "9999999999999.99" << "9999999999999.99" << "9999999999999.99";
}

void TestMoney::parse()
{
    QFETCH(QString, typed);
    QFETCH(QString, twoDecimals);
    QFETCH(QString, shortest);
    Money m;
    QVERIFY(Money::tryParse(typed, &m));
    QCOMPARE(m.toString2(), twoDecimals);
    QCOMPARE(m.toShortString(), shortest);
}

void TestMoney::refusesNonNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("inner minus") << "1-2";
    QTest::newRow("fullwidth digit") << "１２";
    QTest::newRow("too large") << "99999999999999999";
    QTest::newRow("past the largest value") << "922337203685477.9999";
}

void TestMoney::refusesNonNumbers()
{
    QFETCH(QString, typed);
    Money m = Money::fromInt(5);
    QVERIFY(!Money::tryParse(typed, &m));
    QVERIFY(m.isZero());
    QVERIFY(Money::parse(typed).isZero());
}

void TestMoney::arithmetic()
{
    // 0.1 + 0.2 is exact here, unlike in double.
    QCOMPARE((Money::parse("0.1") + Money::parse("0.2")).toShortString(), QString("0.3"));
    QCOMPARE((Money::parse("3") * Money::parse("3.33")).toString2(), QString("9.99"));
    QCOMPARE((Money::parse("2") * Money::parse("3.333")).round2().toString2(), QString("6.67"));
    QCOMPARE((Money::parse("220") / Money::parse("20")).toString2(), QString("11.00"));
    QCOMPARE((Money::parse("10") / Money::parse("3")).toShortString(), QString("3.3333"));
    QCOMPARE((Money::parse("-10") / Money::parse("3")).toShortString(), QString("-3.3333"));
    QVERIFY((Money::parse("1") / Money()).isZero());
    QVERIFY(Money::parse("-1") < Money());
}

void TestMoney::fromVariant()
{
    QCOMPARE(Money::fromVariant(QVariant(3.33)).toShortString(), QString("3.33"));
    QCOMPARE(Money::fromVariant(QVariant(0.1 + 0.2)).toShortString(), QString("0.3"));
    QCOMPARE(Money::fromVariant(QVariant(qlonglong(12))).toShortString(), QString("12"));
    QCOMPARE(Money::fromVariant(QVariant(QString("4.5"))).toShortString(), QString("4.5"));
    QVERIFY(Money::fromVariant(QVariant()).isZero());
}

void TestMoney::checkedConversion_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("shortest");
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Doubles this large are 1/8 apart and their product with 10000 is a
    // double too: 922337203685477.5 x 10000 rounds to 2^63 - 1024, held; the
    // next double, .625, to 2^63 itself, not held.
    QTest::newRow("real inside") << QVariant(922337203685440.0) << true << "922337203685440";
    QTest::newRow("real at the edge") << QVariant(922337203685477.5) << true << "922337203685477.4784";
    QTest::newRow("real past the edge") << QVariant(922337203685477.625) << false << "";
    QTest::newRow("negative real at the edge") << QVariant(-922337203685477.5) << true << "-922337203685477.4784";
    QTest::newRow("negative real past the edge") << QVariant(-922337203685477.625) << false << "";
    QTest::newRow("1e15") << QVariant(1e15) << false << "";
    QTest::newRow("-1e15") << QVariant(-1e15) << false << "";
    QTest::newRow("1e308") << QVariant(1e308) << false << "";
    QTest::newRow("-1e308") << QVariant(-1e308) << false << "";
    QTest::newRow("inf") << QVariant(inf) << false << "";
    QTest::newRow("-inf") << QVariant(-inf) << false << "";
    QTest::newRow("nan") << QVariant(std::nan("")) << false << "";
    QTest::newRow("integer inside") << QVariant(qlonglong(922337203685477)) << true << "922337203685477";
    QTest::newRow("integer past") << QVariant(qlonglong(922337203685478)) << false << "";
    QTest::newRow("negative integer past") << QVariant(qlonglong(-922337203685478)) << false << "";
    QTest::newRow("largest integer") << QVariant(std::numeric_limits<qlonglong>::max()) << false << "";
    QTest::newRow("smallest integer") << QVariant(std::numeric_limits<qlonglong>::min()) << false << "";
    QTest::newRow("unsigned inside") << QVariant(qulonglong(7)) << true << "7";
    QTest::newRow("largest unsigned") << QVariant(std::numeric_limits<qulonglong>::max()) << false << "";
    QTest::newRow("text at the edge") << QVariant("922337203685477.5807") << true << "922337203685477.5807";
    QTest::newRow("text past the edge") << QVariant("922337203685477.5808") << false << "";
    QTest::newRow("text rounding past the edge") << QVariant("922337203685477.58075") << false << "";
    QTest::newRow("negative text at the edge") << QVariant("-922337203685477.5807") << true << "-922337203685477.5807";
    QTest::newRow("negative text past the edge") << QVariant("-922337203685477.5808") << false << "";
    QTest::newRow("huge text") << QVariant(" 1" + QString(400, '0') + ".5 ") << false << "";
    // Text that is no number reads as zero, however long.
    QTest::newRow("long text no number") << QVariant("99999999999999999999元") << true << "0";
    QTest::newRow("null") << QVariant() << true << "0";
}

void TestMoney::checkedConversion()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, held);
    QFETCH(QString, shortest);
    const std::optional<Money> checked = Money::fromVariantChecked(stored);
    QCOMPARE(checked.has_value(), held);
    if (held) {
        QCOMPARE(checked->toShortString(), shortest);
        QCOMPARE(Money::fromVariant(stored), *checked);
    } else {
        // The unchecked reading never turns it into a number of its own making.
        QVERIFY(Money::fromVariant(stored).isZero());
    }
    if (stored.typeId() == QMetaType::Double)
        QCOMPARE(Money::fromDoubleChecked(stored.toDouble()), checked);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
