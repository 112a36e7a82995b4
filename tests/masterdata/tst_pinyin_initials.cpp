/*
 * Checks the pinyin code builder against GBK bytes, Qt strings and the syllable tables it reads
 * from. The flag values used here behave as bits: 1 gives whole syllables, 2 puts "?" for any
 * character that has no reading, and 4 keeps symbols such as "-". Raw lookups are tested first:
 * syllableNumber maps a GBK lead and trail byte pair to a syllable number, and syllable maps that
 * number to lower-case pinyin. The text and polyphonic tests go through of(), which takes a
 * QString. No widgets are used, so the test runs without an application object.
 */
#include "masterdata/pinyin_initials.h"
#include "common/pinyin_tables.h"

#include <QStringEncoder>
#include <QtTest>

class TestPinyinInitials : public QObject {
    Q_OBJECT
private slots:
    void gbkEncoderExists();
    void bytes_data();
    void bytes();
    void tableEntries_data();
    void tableEntries();
    void symbolRowsHaveNoReadings();
    void syllableNumbering();
    void text_data();
    void text();
    void polyphonic_data();
    void polyphonic();
    void levelOneFollowsItsPinyinOrder();
};

// The raw byte rows below are written as GBK, so a missing codec would make their hex meaningless;
// 灯具 is shown to encode to B5C6BEDF.
void TestPinyinInitials::gbkEncoderExists()
{
    QStringEncoder encoder("GBK");
    QVERIFY(encoder.isValid());
    QCOMPARE(encoder.encode(QStringLiteral("灯具")), QByteArray::fromHex("B5C6BEDF"));
}

// Each row gives the input bytes, the flag bits, the length limit and the expected code.
void TestPinyinInitials::bytes_data()
{
    QTest::addColumn<QByteArray>("gbk");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QByteArray>("code");
    const QByteArray dengju = QByteArray::fromHex("B5C6BEDF");
    const QByteArray zhongguoLed = QByteArray::fromHex("D6D0B9FA") + "LED-3w";
    QTest::newRow("灯具") << dengju << 4 << 255 << QByteArray("DJ");
    QTest::newRow("中国LED-3w, symbols kept") << zhongguoLed << 4 << 255 << QByteArray("ZGLED-3W");
    QTest::newRow("中国LED-3w, symbols dropped") << zhongguoLed << 0 << 255 << QByteArray("ZGLED3W");
    // With flag 1 each character gives its full syllable, deng plus ju, instead of D plus J.
    QTest::newRow("灯具 whole syllables") << dengju << 1 << 255 << QByteArray("DENGJU");
    QTest::newRow("empty") << QByteArray() << 4 << 255 << QByteArray();
    // The lighting trade's readings: 调光 as tiaoguang, 弹簧 as tanhuang.
    QTest::newRow("调光") << QByteArray::fromHex("B5F7B9E2") << 4 << 255 << QByteArray("TG");
    QTest::newRow("弹簧") << QByteArray::fromHex("B5AFBBC9") << 1 << 255 << QByteArray("TANHUANG");
    // The ideographic comma is neither a reading nor a kept symbol, so flag 2 alone turns it into
    // "?", while flag 4 alone drops it (next row).
    QTest::newRow("ideographic comma marked") << QByteArray::fromHex("A1A2") << 2 << 255 << QByteArray("?");
    QTest::newRow("ideographic comma dropped") << QByteArray::fromHex("A1A2") << 4 << 255 << QByteArray();
    // Numbered symbols become their digits, and Ⅻ becomes the two digits "12".
    QTest::newRow("①②") << QByteArray::fromHex("A2D9A2DA") << 4 << 255 << QByteArray("12");
    QTest::newRow("Ⅻ") << QByteArray::fromHex("A2FC") << 4 << 255 << QByteArray("12");
    QTest::newRow("row A2 gap gives nothing") << QByteArray::fromHex("A2AB") << 2 << 255 << QByteArray();
    QTest::newRow("row A2 low trail marked") << QByteArray::fromHex("A240") << 2 << 255 << QByteArray("?");
    // Under flags 0 a full-width letter is narrowed but left lower-case, whereas the half-width
    // row further down is upper-cased.
    QTest::newRow("ａ１ keeps its case") << QByteArray::fromHex("A3E1A3B1") << 0 << 255 << QByteArray("a1");
    QTest::newRow("full-width hyphen kept") << QByteArray::fromHex("A3AD") << 4 << 255 << QByteArray("-");
    QTest::newRow("full-width hyphen dropped") << QByteArray::fromHex("A3AD") << 0 << 255 << QByteArray();
    // Greek letters are spelled out, so θ gives TH and Ψ gives PS.
    QTest::newRow("θ") << QByteArray::fromHex("A6C8") << 4 << 255 << QByteArray("TH");
    QTest::newRow("Ψ") << QByteArray::fromHex("A6B7") << 4 << 255 << QByteArray("PS");
    QTest::newRow("row A6 outside the letters") << QByteArray::fromHex("A6B9") << 2 << 255 << QByteArray("?");
    // The limit counts output characters: ZGLED-3W cut to 3 is ZGL.
    QTest::newRow("cut to 3") << zhongguoLed << 4 << 3 << QByteArray("ZGL");
    // A negative limit or negative flags give an empty code instead of an error.
    QTest::newRow("negative length") << dengju << 4 << -1 << QByteArray();
    QTest::newRow("negative flags") << dengju << -1 << 255 << QByteArray();
    QTest::newRow("half-width letters upper-cased") << QByteArray("led 3w") << 4 << 255 << QByteArray("LED 3W");
    // With flags 6, which is 4 plus 2, the comma between 灯 and 具 is marked and the code is D?J.
    QTest::newRow("no reading marked") << QByteArray::fromHex("B5C6A1A2BEDF") << 6 << 255 << QByteArray("D?J");
    QTest::newRow("trail FF is outside the table") << QByteArray::fromHex("B5FF") << 2 << 255 << QByteArray("?");
    // Never a control or broken byte in a code.
    QTest::newRow("A3 with a low trail") << QByteArray::fromHex("A380A3A0") << 4 << 255 << QByteArray();
    QTest::newRow("A3 with a low trail marked") << QByteArray::fromHex("A39F") << 6 << 255 << QByteArray("?");
    // A lead byte with no trail byte after it is dropped, or marked when flag 2 is set.
    QTest::newRow("lone lead at the end") << QByteArray("AB\xB5") << 4 << 255 << QByteArray("AB");
    QTest::newRow("lone lead at the end marked") << QByteArray("AB\xB5") << 6 << 255 << QByteArray("AB?");
    // A lead byte followed by an ASCII byte is not taken as a pair, so the "1" survives as its own
    // character.
    QTest::newRow("lead before a low byte") << QByteArray("\xB5" "1") << 6 << 255 << QByteArray("?1");
    // The tab and DEL bytes are dropped even though symbols are kept.
    QTest::newRow("control bytes") << QByteArray("A\tB\x7F") << 4 << 255 << QByteArray("AB");
}

void TestPinyinInitials::bytes()
{
    QFETCH(QByteArray, gbk);
    QFETCH(int, flags);
    QFETCH(int, maxLength);
    QFETCH(QByteArray, code);
    QCOMPARE(PinyinInitials::ofGbk(gbk, flags, maxLength), code);
}

// Each row pins a GBK pair to its syllable number and that number to its spelling, so the two
// tables have to agree.
void TestPinyinInitials::tableEntries_data()
{
    QTest::addColumn<int>("lead");
    QTest::addColumn<int>("trail");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("syllable");
    QTest::newRow("啊") << 0xB0 << 0xA1 << 1 << QByteArray("a");
    QTest::newRow("阿") << 0xB0 << 0xA2 << 1 << QByteArray("a");
    QTest::newRow("埃") << 0xB0 << 0xA3 << 2 << QByteArray("ai");
    QTest::newRow("灯") << 0xB5 << 0xC6 << 61 << QByteArray("deng");
    QTest::newRow("具") << 0xBE << 0xDF << 134 << QByteArray("ju");
    QTest::newRow("中") << 0xD6 << 0xD0 << 376 << QByteArray("zhong");
    // Pinyin ü is spelled v, so 女 is "nv".
    QTest::newRow("女") << 0xC5 << 0xAE << 405 << QByteArray("nv");
}

void TestPinyinInitials::tableEntries()
{
    QFETCH(int, lead);
    QFETCH(int, trail);
    QFETCH(int, number);
    QFETCH(QByteArray, syllable);
    QCOMPARE(PinyinInitials::syllableNumber(lead, trail), number);
    QCOMPARE(PinyinInitials::syllable(number), syllable);
}

// Walks every GBK lead from 81 to FE and every trail from 40 to FE, so each lookup must stay
// within 0 to syllableCount.
void TestPinyinInitials::symbolRowsHaveNoReadings()
{
    int filled = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        // Rows A1 to A9 and FE hold symbols, so none of them may carry a reading.
        const bool symbolRow = (lead >= 0xA1 && lead <= 0xA9) || lead == 0xFE;
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const int n = PinyinInitials::syllableNumber(lead, trail);
            QVERIFY(n >= 0 && n <= PinyinTables::syllableCount);
            if (symbolRow)
                QVERIFY2(n == 0, qPrintable(QString::number(lead * 256 + trail, 16)));
            if (n)
                ++filled;
        }
    }
    // Every Chinese character of GBK but a few rare ones has a reading.
    QVERIFY2(filled > 20700 && filled < 21100, qPrintable(QString::number(filled)));
    QCOMPARE(PinyinInitials::syllableNumber(0xB0, 0x7F), 0); // not a GBK trail
    QCOMPARE(PinyinInitials::syllableNumber(0xFF, 0xA1), 0);
}

// Syllable numbers start at 1 and 0 means "no reading", so both 0 and syllableCount+1 must give an
// empty array.
void TestPinyinInitials::syllableNumbering()
{
    QVERIFY(PinyinTables::syllableCount >= 405);
    QCOMPARE(PinyinInitials::syllable(84), QByteArray("fu"));
    QCOMPARE(PinyinInitials::syllable(85), QByteArray("fou"));
    QCOMPARE(PinyinInitials::syllable(393), QByteArray("zuo"));
    // Slot 394 is left empty between zuo and ei; the loop below allows only this gap.
    QCOMPARE(PinyinInitials::syllable(394), QByteArray());
    QCOMPARE(PinyinInitials::syllable(395), QByteArray("ei"));
    QCOMPARE(PinyinInitials::syllable(0), QByteArray());
    QCOMPARE(PinyinInitials::syllable(PinyinTables::syllableCount + 1), QByteArray());
    for (int n = 1; n <= PinyinTables::syllableCount; ++n) {
        const QByteArray s = PinyinInitials::syllable(n);
        // No spelling is longer than six letters, as in zhuang.
        QVERIFY(s.size() <= 6);
        QVERIFY(n == 394 || !s.isEmpty());
    }
}

// The same rules apply to QString input, including characters that GBK cannot hold.
void TestPinyinInitials::text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("code");
    QTest::newRow("灯具") << QStringLiteral("灯具") << 4 << QStringLiteral("DJ");
    QTest::newRow("product name") << QStringLiteral("中国LED-3w") << 4 << QStringLiteral("ZGLED-3W");
    // Φ is spelled PH, and the space is kept as a symbol, so 欧式吸顶灯 Φ50 becomes OSXDD PH50.
    QTest::newRow("吸顶灯") << QStringLiteral("欧式吸顶灯 Φ50") << 4 << QStringLiteral("OSXDD PH50");
    QTest::newRow("emoji has no reading") << QStringLiteral("灯😀具") << 4 << QStringLiteral("DJ");
    QTest::newRow("emoji marked") << QStringLiteral("灯😀具") << 6 << QStringLiteral("D?J");
    // A character outside the BMP, like 𠮷, is read as one character, so it becomes a single "?"
    // and not two.
    QTest::newRow("𠮷 marked") << QStringLiteral("𠮷") << 6 << QStringLiteral("?");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("A") << 6 << QStringLiteral("?A");
    QTest::newRow("euro sign kept") << QStringLiteral("€5") << 4 << QStringLiteral("€5");
    QTest::newRow("Ⅻ") << QStringLiteral("Ⅻ") << 4 << QStringLiteral("12");
}

void TestPinyinInitials::text()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QString, code);
    QCOMPARE(PinyinInitials::of(text, flags), code);
}

// Each row gives the code under ProductFlags and the code under WholeSyllable for the same text.
void TestPinyinInitials::polyphonic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("initials");
    QTest::addColumn<QString>("syllables");
    // Characters of several readings, read as product names use them.
    QTest::newRow("长") << QStringLiteral("长") << "C" << "CHANG";
    QTest::newRow("行") << QStringLiteral("行") << "X" << "XING";
    QTest::newRow("重") << QStringLiteral("重") << "Z" << "ZHONG";
    QTest::newRow("乐") << QStringLiteral("乐") << "L" << "LE";
    QTest::newRow("厦") << QStringLiteral("厦") << "X" << "XIA";
    QTest::newRow("藏") << QStringLiteral("藏") << "C" << "CANG";
    QTest::newRow("茄") << QStringLiteral("茄") << "Q" << "QIE";
    QTest::newRow("蛤") << QStringLiteral("蛤") << "G" << "GE";
    QTest::newRow("曾") << QStringLiteral("曾") << "Z" << "ZENG";
    QTest::newRow("大") << QStringLiteral("大") << "D" << "DA";
    QTest::newRow("略") << QStringLiteral("略") << "L" << "LUE";
    // A word must read like its characters one by one: 长 keeps CHANG inside 长臂台灯.
    QTest::newRow("长臂台灯") << QStringLiteral("长臂台灯") << "CBTD" << "CHANGBITAIDENG";
    QTest::newRow("长方形吸顶灯") << QStringLiteral("长方形吸顶灯") << "CFXXDD" << "CHANGFANGXINGXIDINGDENG";
    QTest::newRow("厦门") << QStringLiteral("厦门") << "XM" << "XIAMEN";
    QTest::newRow("银行") << QStringLiteral("银行") << "YX" << "YINXING";
    // Outside GB2312 level 1 the customary reading stands.
    QTest::newRow("圩 (level 2)") << QStringLiteral("圩") << "W" << "WEI";
}

void TestPinyinInitials::polyphonic()
{
    QFETCH(QString, text);
    QFETCH(QString, initials);
    QFETCH(QString, syllables);
    QCOMPARE(PinyinInitials::of(text, PinyinInitials::ProductFlags), initials);
    QCOMPARE(PinyinInitials::of(text, PinyinInitials::WholeSyllable), syllables);
}

void TestPinyinInitials::levelOneFollowsItsPinyinOrder()
{
    // GB2312 level 1 (B0A1 to D7F9) stands in pinyin order, so its initials
    // never go back and every initial of Mandarin appears; but for 弹 (B5AF)
    // and 调 (B5F7), which the lighting trade reads tan and tiao.
    QString seen;
    // Starting at 'A' lets the first character, 啊 (reading a), pass the check that initials never
    // decrease.
    char last = 'A';
    for (int lead = 0xB0; lead <= 0xD7; ++lead) {
        // Trails run from A1 to FE, except that the last row D7 ends at F9.
        for (int trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9 : 0xFE); ++trail) {
            if (lead == 0xB5 && (trail == 0xAF || trail == 0xF7)) {
                // The two exceptions only need to start with t; they are skipped because their t
                // would break the ascending order around them.
                QCOMPARE(PinyinInitials::syllable(PinyinInitials::syllableNumber(lead, trail)).at(0), 't');
                continue;
            }
            const QByteArray s = PinyinInitials::syllable(PinyinInitials::syllableNumber(lead, trail));
            QVERIFY2(!s.isEmpty(), qPrintable(QString::number(lead * 256 + trail, 16)));
            // The lower-case first letter is turned into a capital, so "deng" gives 'D'.
            const char initial = char(s[0] - 'a' + 'A');
            QVERIFY2(initial >= last, qPrintable(QString::number(lead * 256 + trail, 16) + " " + s));
            // A letter is recorded when the initial changes; the seen.isEmpty() test records the
            // first 'A', which equals the starting value of last.
            if (initial != last || seen.isEmpty())
                seen += QLatin1Char(initial);
            last = initial;
        }
    }
    // No Mandarin syllable starts with I, U or V, so those letters never appear.
    QCOMPARE(seen, QStringLiteral("ABCDEFGHJKLMNOPQRSTWXYZ"));
}

// Applessly run, since the test creates no widget.
QTEST_APPLESS_MAIN(TestPinyinInitials)
#include "tst_pinyin_initials.moc"
