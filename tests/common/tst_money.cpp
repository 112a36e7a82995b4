#include "common/money.h"

#include <QRandomGenerator>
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
    void arithmetic_data();
    void arithmetic();
    void storable_data();
    void storable();
    void storedFiguresComeBackExactly();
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

void TestMoney::arithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QChar>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");   // shortest text, "" when Money cannot hold it
    const QString largest = "922337203685477.5807";   // 2^63 - 1 ten-thousandths
    // 0.1 + 0.2 is exact here, unlike in double.
    QTest::newRow("0.1 + 0.2") << "0.1" << QChar('+') << "0.2" << "0.3";
    QTest::newRow("3 x 3.33") << "3" << QChar('*') << "3.33" << "9.99";
    QTest::newRow("2 x 3.333") << "2" << QChar('*') << "3.333" << "6.666";
    QTest::newRow("product rounds half away") << "0.0001" << QChar('*') << "0.5" << "0.0001";
    QTest::newRow("negative product rounds half away") << "-0.0001" << QChar('*') << "0.5" << "-0.0001";
    QTest::newRow("220 / 20") << "220" << QChar('/') << "20" << "11";
    QTest::newRow("10 / 3") << "10" << QChar('/') << "3" << "3.3333";
    QTest::newRow("-10 / 3") << "-10" << QChar('/') << "3" << "-3.3333";
    QTest::newRow("zero divisor") << "1" << QChar('/') << "0" << "0";
    QTest::newRow("sum at the edge") << "922337203685477.5806" << QChar('+') << "0.0001" << largest;
    QTest::newRow("sum past the edge") << largest << QChar('+') << "0.0001" << "";
    QTest::newRow("sum past the negative edge") << "-" + largest << QChar('+') << "-0.0001" << "";
    QTest::newRow("difference at the negative edge") << "-922337203685477.5806" << QChar('-') << "0.0001"
                                                     << "-" + largest;
    QTest::newRow("difference past the negative edge") << "-" + largest << QChar('-') << "0.0001" << "";
    QTest::newRow("difference past the edge") << largest << QChar('-') << "-0.0001" << "";
    QTest::newRow("two largest apart") << largest << QChar('-') << "-" + largest << "";
    QTest::newRow("product at the edge") << "92233720368.5477" << QChar('*') << "10000" << "922337203685477";
    QTest::newRow("product past the edge") << "92233720368.5478" << QChar('*') << "10000" << "";
    QTest::newRow("negated largest") << "-" + largest << QChar('*') << "-1" << largest;
    // Nine digits times nine digits: about 1e18, once cut to 186469204942303.4.
    QTest::newRow("nine digits squared") << "999999999" << QChar('*') << "999999999" << "";
    QTest::newRow("quotient at the edge") << "461168601842738.7903" << QChar('/') << "0.5" << "922337203685477.5806";
    QTest::newRow("quotient past the edge") << largest << QChar('/') << "0.5" << "";
    QTest::newRow("quotient by a small one") << "99999999" << QChar('/') << "0.0001" << "999999990000";
    QTest::newRow("quotient far past the edge") << "99999999999999" << QChar('/') << "0.0001" << "";
    QTest::newRow("negated by division") << "-" + largest << QChar('/') << "-1" << largest;
}

void TestMoney::arithmetic()
{
    QFETCH(QString, a);
    QFETCH(QChar, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    Money x, y;
    QVERIFY(Money::tryParse(a, &x));
    QVERIFY(Money::tryParse(b, &y));
    const std::optional<Money> result = op == '+' ? x.plus(y)
                                      : op == '-' ? x.minus(y)
                                      : op == '*' ? x.times(y)
                                                  : x.dividedBy(y);
    QCOMPARE(result ? result->toShortString() : QString(), expected);
    // Adding is subtracting the negated, either way round.
    if (op == '+') {
        QCOMPARE(x.minus(-y), result);
        QCOMPARE(y.plus(x), result);
    }
}

void TestMoney::storable_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("storable");
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("the edge") << "99999999999.99" << true;
    QTest::newRow("the negative edge") << "-99999999999.99" << true;
    QTest::newRow("past the edge") << "99999999999.9901" << false;
    QTest::newRow("past the negative edge") << "-99999999999.9901" << false;
    QTest::newRow("twelve digits") << "100000000000" << false;
    QTest::newRow("Money's largest") << "922337203685477.5807" << false;
}

void TestMoney::storable()
{
    QFETCH(QString, value);
    QFETCH(bool, storable);
    Money m;
    QVERIFY(Money::tryParse(value, &m));
    QCOMPARE(m.isStorable(), storable);
    // Rounding to two decimals never takes a figure out of the range.
    if (storable)
        QVERIFY(m.round2().isStorable());
}

// The range of stored figures is the one where a value of four decimals,
// written as a REAL, reads back as itself.
void TestMoney::storedFiguresComeBackExactly()
{
    auto comesBack = [](Money m) {
        return Money::fromVariantChecked(m.toSqlExact()) == m && Money::fromVariantChecked(m.toSqlValue()) == m.round2();
    };
    QRandomGenerator rng(47);
    for (int i = 0; i < 200000; ++i) {
        // Values spread over every order of magnitude up to the edge.
        const quint64 span = std::min(quint64(1) << rng.bounded(1, 63), quint64(Money::LargestStoredRaw) + 1);
        const std::int64_t raw = std::int64_t(rng.generate64() % span);
        const Money m = Money::fromRaw(rng.bounded(2) ? raw : -raw);
        QVERIFY2(comesBack(m), qPrintable(m.toShortString()));
    }
    QVERIFY(comesBack(Money::fromRaw(Money::LargestStoredRaw)));
    QVERIFY(comesBack(Money::fromRaw(-Money::LargestStoredRaw)));
    // Far wider a REAL keeps only eighths: 900000000000000.12 would come back as another number.
    const Money wide = Money::parse("900000000000000.12");
    QVERIFY(std::llround(wide.toDouble() * Money::Scale) != wide.raw());
    QVERIFY(!Money::fromDoubleChecked(wide.toDouble()));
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
    // A stored figure lies within +-99999999999.99.
    QTest::newRow("real inside") << QVariant(12345678901.25) << true << "12345678901.25";
    QTest::newRow("real at the edge") << QVariant(99999999999.99) << true << "99999999999.99";
    QTest::newRow("real past the edge") << QVariant(99999999999.9901) << false << "";
    QTest::newRow("real rounding past the edge") << QVariant(99999999999.99005) << false << "";
    QTest::newRow("negative real at the edge") << QVariant(-99999999999.99) << true << "-99999999999.99";
    QTest::newRow("negative real past the edge") << QVariant(-99999999999.9901) << false << "";
    QTest::newRow("real Money holds") << QVariant(922337203685440.0) << false << "";
    QTest::newRow("1e15") << QVariant(1e15) << false << "";
    QTest::newRow("-1e15") << QVariant(-1e15) << false << "";
    QTest::newRow("1e308") << QVariant(1e308) << false << "";
    QTest::newRow("-1e308") << QVariant(-1e308) << false << "";
    QTest::newRow("inf") << QVariant(inf) << false << "";
    QTest::newRow("-inf") << QVariant(-inf) << false << "";
    QTest::newRow("nan") << QVariant(std::nan("")) << false << "";
    QTest::newRow("integer inside") << QVariant(qlonglong(99999999999)) << true << "99999999999";
    QTest::newRow("integer past") << QVariant(qlonglong(100000000000)) << false << "";
    QTest::newRow("negative integer inside") << QVariant(qlonglong(-99999999999)) << true << "-99999999999";
    QTest::newRow("negative integer past") << QVariant(qlonglong(-100000000000)) << false << "";
    QTest::newRow("integer Money holds") << QVariant(qlonglong(922337203685477)) << false << "";
    QTest::newRow("largest integer") << QVariant(std::numeric_limits<qlonglong>::max()) << false << "";
    QTest::newRow("smallest integer") << QVariant(std::numeric_limits<qlonglong>::min()) << false << "";
    QTest::newRow("unsigned inside") << QVariant(qulonglong(7)) << true << "7";
    QTest::newRow("largest unsigned") << QVariant(std::numeric_limits<qulonglong>::max()) << false << "";
    QTest::newRow("text at the edge") << QVariant("99999999999.99") << true << "99999999999.99";
    QTest::newRow("text past the edge") << QVariant("99999999999.9901") << false << "";
    QTest::newRow("text rounding past the edge") << QVariant("99999999999.99005") << false << "";
    QTest::newRow("negative text at the edge") << QVariant("-99999999999.99") << true << "-99999999999.99";
    QTest::newRow("negative text past the edge") << QVariant("-99999999999.9901") << false << "";
    QTest::newRow("text Money holds") << QVariant("922337203685477.5807") << false << "";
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
