/*
 * Tests the Money type's text parsing, its two text forms and its checked arithmetic. Each slot
 * reads rows from its _data twin, and tryParse, which must succeed on every parse and arithmetic
 * row, turns text into values before toString2, toShortString, plus, minus, times or dividedBy are
 * checked. Failed parses must leave zero, and the arithmetic results are optionals, where an empty
 * one means the true result lies outside what Money holds.
 */
#include "common/money.h"

#include <QtTest>

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void refusesNonNumbers_data();
    void refusesNonNumbers();
    void arithmetic_data();
    void arithmetic();
};

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("twoDecimals");
    QTest::addColumn<QString>("shortest");
    // Empty text and a lone sign or point all parse as zero instead of failing.
    QTest::newRow("empty") << "" << "0.00" << "0";
    QTest::newRow("minus alone") << "-" << "0.00" << "0";
    QTest::newRow("point alone") << "." << "0.00" << "0";
    QTest::newRow("minus point") << "-." << "0.00" << "0";
    QTest::newRow("integer") << "1250" << "1250.00" << "1250";
    QTest::newRow("one decimal") << "12.5" << "12.50" << "12.5";
    QTest::newRow("blanks") << "  7.1 " << "7.10" << "7.1";
    // toString2 rounds to two decimals half away from zero, while toShortString keeps up to four
    // decimals and drops trailing zeros.
    QTest::newRow("half up") << "2.345" << "2.35" << "2.345";
    QTest::newRow("half away negative") << "-2.345" << "-2.35" << "-2.345";
    QTest::newRow("below half") << "2.3449" << "2.34" << "2.3449";
    // The stored value itself has four decimals: 0.00005 rounds half away to 0.0001, which
    // toString2 then shows as 0.00.
    QTest::newRow("fifth decimal rounds") << "0.00005" << "0.00" << "0.0001";
    QTest::newRow("leading point") << ".5" << "0.50" << "0.5";
    QTest::newRow("trailing point") << "3." << "3.00" << "3";
    // Rounded to two decimals the value is zero, and it is shown without a minus sign.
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
    // Starts at 5 so the check below proves a failed tryParse resets the target to zero rather
    // than leaving it untouched.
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
    // 0.0001 times 0.5 is 0.00005, which rounds away from zero to 0.0001.
    QTest::newRow("product rounds half away") << "0.0001" << QChar('*') << "0.5" << "0.0001";
    QTest::newRow("negative product rounds half away") << "-0.0001" << QChar('*') << "0.5" << "-0.0001";
    QTest::newRow("220 / 20") << "220" << QChar('/') << "20" << "11";
    QTest::newRow("10 / 3") << "10" << QChar('/') << "3" << "3.3333";
    QTest::newRow("-10 / 3") << "-10" << QChar('/') << "3" << "-3.3333";
    // Dividing by zero yields zero, not an empty result.
    QTest::newRow("zero divisor") << "1" << QChar('/') << "0" << "0";
    QTest::newRow("sum at the edge") << "922337203685477.5806" << QChar('+') << "0.0001" << largest;
    QTest::newRow("sum past the edge") << largest << QChar('+') << "0.0001" << "";
    QTest::newRow("sum past the negative edge") << "-" + largest << QChar('+') << "-0.0001" << "";
    QTest::newRow("difference at the negative edge") << "-922337203685477.5806" << QChar('-') << "0.0001"
                                                     << "-" + largest;
    QTest::newRow("difference past the negative edge") << "-" + largest << QChar('-') << "0.0001" << "";
    QTest::newRow("difference past the edge") << largest << QChar('-') << "-0.0001" << "";
    QTest::newRow("two largest apart") << largest << QChar('-') << "-" + largest << "";
    // 92233720368.5477 times 10000 is 922337203685477, just under the largest value, while .5478
    // in the next row gives 922337203685478, which is over it.
    QTest::newRow("product at the edge") << "92233720368.5477" << QChar('*') << "10000" << "922337203685477";
    QTest::newRow("product past the edge") << "92233720368.5478" << QChar('*') << "10000" << "";
    QTest::newRow("negated largest") << "-" + largest << QChar('*') << "-1" << largest;
    // Nine digits times nine digits: about 1e18, once cut to 186469204942303.4.
    QTest::newRow("nine digits squared") << "999999999" << QChar('*') << "999999999" << "";
    // 461168601842738.7903 divided by 0.5 is 922337203685477.5806, one ten-thousandth below the
    // largest value.
    QTest::newRow("quotient at the edge") << "461168601842738.7903" << QChar('/') << "0.5" << "922337203685477.5806";
    QTest::newRow("quotient past the edge") << largest << QChar('/') << "0.5" << "";
    // Dividing by 0.0001 multiplies by 10000: 99999999 becomes 999999990000, while 99999999999999
    // in the next row would need 999999999999990000 and overflows.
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
    // Any operator other than +, - or * divides.
    const std::optional<Money> result = op == '+' ? x.plus(y)
                                      : op == '-' ? x.minus(y)
                                      : op == '*' ? x.times(y)
                                                  : x.dividedBy(y);
    // An empty optional maps to an empty string, so an expected "" asserts that the operation
    // refused to produce a value.
    QCOMPARE(result ? result->toShortString() : QString(), expected);
    // Adding is subtracting the negated, either way round.
    if (op == '+') {
        // Also holds at the edges: when the sum overflows, x minus the negated y must come back
        // empty too.
        QCOMPARE(x.minus(-y), result);
        QCOMPARE(y.plus(x), result);
    }
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
