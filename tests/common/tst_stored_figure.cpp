/*
 * Checks which figures StoredFigure accepts for the database and how they read back as Money.
 * Parsed texts are tested against the edge of the stored range. Hundreds of thousands of random
 * values are bound and read back to show they return unchanged. Doubles, integers, texts and nulls
 * passed to tryRead must give an empty optional when out of range or not finite, and doubles must
 * get the same answer from tryReadDouble.
 */
#include "common/database/stored_figure.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <limits>

class TestStoredFigure : public QObject {
    Q_OBJECT
private slots:
    void storable_data();
    void storable();
    void storedFiguresComeBackExactly();
    void tryRead();
    void checkedConversion_data();
    void checkedConversion();
};

void TestStoredFigure::storable_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("storable");
    QTest::newRow("zero") << "0" << true;
    // 99999999999.99 is the largest storable figure in either sign; one ten-thousandth more is
    // already refused.
    QTest::newRow("the edge") << "99999999999.99" << true;
    QTest::newRow("the negative edge") << "-99999999999.99" << true;
    QTest::newRow("past the edge") << "99999999999.9901" << false;
    QTest::newRow("past the negative edge") << "-99999999999.9901" << false;
    QTest::newRow("twelve digits") << "100000000000" << false;
    QTest::newRow("Money's largest") << "922337203685477.5807" << false;
}

void TestStoredFigure::storable()
{
    QFETCH(QString, value);
    QFETCH(bool, storable);
    Money m;
    // Every text here parses as Money, so a false result comes from isStorable alone.
    QVERIFY(Money::tryParse(value, &m));
    QCOMPARE(StoredFigure::isStorable(m), storable);
    // Rounding to two decimals never takes a figure out of the range.
    if (storable)
        QVERIFY(StoredFigure::isStorable(m.round2()));
}

// The range of stored figures is the one where a value of four decimals,
// written as a REAL, reads back as itself.
void TestStoredFigure::storedFiguresComeBackExactly()
{
    auto comesBack = [](Money m) {
        // bindExact must come back unchanged, while bind comes back rounded to two decimals.
        return StoredFigure::tryRead(StoredFigure::bindExact(m)) == m
               && StoredFigure::tryRead(StoredFigure::bind(m)) == m.round2();
    };
    // A fixed seed makes every run check the same values.
    QRandomGenerator rng(47);
    for (int i = 0; i < 200000; ++i) {
        // Values spread over every order of magnitude up to the edge.
        const quint64 span = std::min(quint64(1) << rng.bounded(1, 63), quint64(StoredFigure::LargestRaw) + 1);
        const std::int64_t raw = std::int64_t(rng.generate64() % span);
        const Money m = Money::fromRaw(rng.bounded(2) ? raw : -raw);
        QVERIFY2(comesBack(m), qPrintable(m.toShortString()));
    }
    // The edges themselves, in both signs.
    QVERIFY(comesBack(Money::fromRaw(StoredFigure::LargestRaw)));
    QVERIFY(comesBack(Money::fromRaw(-StoredFigure::LargestRaw)));
    // Far wider a REAL keeps only eighths: 900000000000000.12 would come back as another number.
    const Money wide = Money::parse("900000000000000.12");
    // Converting to a double and scaling back gives a different raw value, so a double cannot
    // carry this figure, and tryReadDouble refuses it.
    QVERIFY(std::llround(wide.toDouble() * Money::Scale) != wide.raw());
    QVERIFY(!StoredFigure::tryReadDouble(wide.toDouble()));
}

void TestStoredFigure::tryRead()
{
    QCOMPARE(StoredFigure::tryRead(QVariant(3.33)).value().toShortString(), QString("3.33"));
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet it reads back as 0.3.
    QCOMPARE(StoredFigure::tryRead(QVariant(0.1 + 0.2)).value().toShortString(), QString("0.3"));
    QCOMPARE(StoredFigure::tryRead(QVariant(qlonglong(12))).value().toShortString(), QString("12"));
    QCOMPARE(StoredFigure::tryRead(QVariant(QString("4.5"))).value().toShortString(), QString("4.5"));
    // A null value reads as zero, not as an empty optional.
    QVERIFY(StoredFigure::tryRead(QVariant()).value().isZero());
}

void TestStoredFigure::checkedConversion_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("shortest");
    constexpr double inf = std::numeric_limits<double>::infinity();
    // A stored figure lies within +-99999999999.99.
    QTest::newRow("real inside") << QVariant(12345678901.25) << true << "12345678901.25";
    QTest::newRow("real at the edge") << QVariant(99999999999.99) << true << "99999999999.99";
    QTest::newRow("real past the edge") << QVariant(99999999999.9901) << false << "";
    // Refused even though two-decimal rounding would bring it back to the edge.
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
    // Four hundred digits before the point, with blanks around them, are refused.
    QTest::newRow("huge text") << QVariant(" 1" + QString(400, '0') + ".5 ") << false << "";
    // Text that is no number reads as zero, however long.
    QTest::newRow("long text no number") << QVariant("99999999999999999999元") << true << "0";
    QTest::newRow("null") << QVariant() << true << "0";
}

void TestStoredFigure::checkedConversion()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, held);
    QFETCH(QString, shortest);
    const std::optional<Money> checked = StoredFigure::tryRead(stored);
    QCOMPARE(checked.has_value(), held);
    if (held)
        QCOMPARE(checked->toShortString(), shortest);
    // For doubles tryReadDouble must agree with tryRead, empty results included.
    if (stored.typeId() == QMetaType::Double)
        QCOMPARE(StoredFigure::tryReadDouble(stored.toDouble()), checked);
}

QTEST_GUILESS_MAIN(TestStoredFigure)
#include "tst_stored_figure.moc"
