/*
 * Checks AmountInWords against a table of amounts and their capital-numeral wording, parsing each
 * amount into Money first. It also checks where the wording stops: from fourteen integer digits
 * up, fits is false and text is empty.
 */
#include "common/amount_in_words.h"

#include <QtTest>

class TestAmountInWords : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void beyondThirteenDigits();
};

void TestAmountInWords::words_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");
    const QList<QPair<const char *, const char *>> table = {
        {"0", "零"},
        {"0.05", "伍分"},
        {"0.50", "伍角整"},
        {"0.55", "伍角伍分"},
        {"1.00", "壹圆整"},
        {"10.00", "壹拾圆整"},
        {"10.05", "壹拾圆零伍分"},
        {"10.50", "壹拾圆伍角整"},
        {"100.00", "壹佰圆整"},
        {"101.00", "壹佰零壹圆整"},
        {"205.30", "贰佰零伍圆叁角整"},
        {"1000.01", "壹仟圆零壹分"},
        {"100050.00", "壹拾万零伍拾圆整"},
        {"100000000.00", "壹亿圆整"},
        {"100010000.00", "壹亿零壹万圆整"},
        {"1000000000000.00", "壹万亿圆整"},
        {"1234567890123.45", "壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁圆肆角伍分"},
        {"9999999999999.99", "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
        // Rounded to two decimals first; what rounds to nothing is "零".
        {"0.004", "零"},
        {"0.995", "壹圆整"},
        // The sign is the caller's.
        {"-205.30", "贰佰零伍圆叁角整"},
    };
    // Each amount string is also its row's name, so a failure names the amount it was given.
    for (const auto &[amount, expected] : table)
        QTest::newRow(amount) << QString::fromUtf8(amount) << QString::fromUtf8(expected);
}

void TestAmountInWords::words()
{
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    Money m;
    // A parse failure stops the row here, so a wrong wording is never blamed on a bad input.
    QVERIFY(Money::tryParse(amount, &m));
    QCOMPARE(AmountInWords::text(m), expected);
}

void TestAmountInWords::beyondThirteenDigits()
{
    QVERIFY(AmountInWords::fits(Money::parse("9999999999999.99")));
    // The extra half cent rounds up at two decimals, as the 0.995 row shows. That makes
    // 10000000000000.00, which has fourteen integer digits.
    QVERIFY(!AmountInWords::fits(Money::parse("9999999999999.995")));
    QVERIFY(!AmountInWords::fits(Money::parse("10000000000000")));
    // Where the amount does not fit, text gives an empty string rather than a partial wording.
    QCOMPARE(AmountInWords::text(Money::parse("10000000000000")), QString());
}

QTEST_APPLESS_MAIN(TestAmountInWords)
#include "tst_amount_in_words.moc"
