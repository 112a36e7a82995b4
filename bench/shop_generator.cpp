/*
 * Writes a benchmark shop database that is the same on every run with the same seed: master data
 * first, then ten years of daily documents, settlements and other income or expenses. All
 * randomness comes from one seeded Random, drawn in a fixed order, so changing the order or number
 * of draws changes the shop, which is why GeneratorVersion appears in the cached file name. path()
 * picks between a full shop, cached under a name built from version, seed and schema hash, and a
 * small shop rewritten once per run. generate creates the schema, opens its own connection with
 * relaxed SQLite settings and runs Generator. Any refusal or failure ends the process through
 * stop.
 */
#include "shop_generator.h"
#include "bench_size.h"

#include "common/database/database.h"
#include "common/widgets/record_writer.h"
#include "documents/document_kind.h"
#include "documents/document_session.h"
#include "documents/product_lookup.h"
#include "masterdata/code_list_store.h"
#include "masterdata/code_lists.h"
#include "masterdata/partner_lists.h"
#include "masterdata/pinyin_initials.h"
#include "masterdata/product_store.h"
#include "settlement/income_expense_book.h"
#include "settlement/settlement_book.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <random>

namespace {

// Raise it whenever the generator writes a different shop.
constexpr int GeneratorVersion = 1;
// Inclusive range of the documents: 2015 through 2024, with 2016, 2020 and 2024 as leap years, is
// 3653 days.
const QDate FirstDay(2015, 1, 1);
const QDate LastDay(2024, 12, 31);
// Recorded as the operator on every saved document.
const QString Operator = QStringLiteral("系统管理员");

// qFatal ends the process, so the generator has no error paths to return through: a shop is either
// written whole or the run stops.
[[noreturn]] void stop(const QString &why)
{
    qFatal("bench shop: %s", qPrintable(why));
}

// Seeded and the same on every platform: mt19937_64 is fully specified, and
// the ranges below use plain modulo rather than the library's distributions.
class Random {
public:
    explicit Random(quint64 seed) : m_engine(seed) {}
    // n must be positive, since the modulo divides by it. The result ranges from 0 to n - 1.
    int below(int n) { return int(m_engine() % quint64(n)); }
    // Both ends are included: between(1, 5) is 1 + below(5), so 1 to 5.
    int between(int low, int high) { return low + below(high - low + 1); }
    // chance(80) is true for 80 of the 100 values below() can give.
    bool chance(int percent) { return below(100) < percent; }
    // Low indexes far more often: a shop sells a few products much more than the rest.
    int skewed(int n) { const quint64 u = m_engine() % 1000000; return int(u * u / 1000000 * quint64(n) / 1000000); }
    // The list must not be empty, since below needs a positive count.
    template <typename List> const auto &pick(const List &list) { return list.at(below(int(list.size()))); }
    // An amount between two figures given in cents.
    Money cents(int low, int high) { return Money::fromRaw(qint64(between(low, high)) * (Money::Scale / 100)); }

private:
    std::mt19937_64 m_engine;
};

// Splits on single spaces only, so each list literal must keep exactly one space between words.
QStringList words(const char *text) { return QString::fromUtf8(text).split(QLatin1Char(' ')); }

const QStringList Categories = words(
    "吸顶灯 吊灯 台灯 落地灯 壁灯 筒灯 射灯 灯带 灯管 灯泡 镜前灯 庭院灯 应急灯 工矿灯 开关 插座 电线 水晶灯 草坪灯 投光灯 "
    "面板灯 格栅灯 轨道灯 线条灯 防爆灯 路灯 太阳能灯 感应灯 小夜灯 灯饰配件 镇流器 驱动电源 遥控器 灯罩 灯座 光源模组 "
    "装饰灯 护眼灯 浴霸 风扇灯");
const QStringList Styles = words("欧式 中式 美式 北欧 现代简约 水晶 LED 复古 田园 工业风 日式 新中式 轻奢 儿童 卧室 客厅");
const QStringList Units = words("个 只 套 盏 米 箱 卷 条 对 组");
const QStringList Cities = words(
    "广州 佛山 中山 古镇 东莞 深圳 杭州 宁波 温州 上海 南京 苏州 无锡 常州 合肥 武汉 长沙 南昌 福州 厦门 "
    "成都 重庆 西安 郑州 济南 青岛 天津 北京 石家庄 太原 沈阳 大连 长春 哈尔滨 南宁 昆明 贵阳 海口 兰州 银川");
const QStringList SupplierWords = words("华艺 欧普 雷士 三雄 佛照 阳光 明辉 金城 星光 汇明");
const QStringList CustomerWords = words(
    "明亮 光华 金灿 星辰 月光 东方 新世纪 宏达 永发 富贵 吉祥 如意 鸿运 顺发 兴隆 万家 千禧 百盛 恒通 佳美 "
    "丽景 华美 锦绣 长城 黄河 长江 泰山 嘉华 瑞丰 信达 荣华 利民 惠民 安居 乐居 美居 雅居 名门 世家 天元 "
    "地豪 海阔 山高 水秀 云飞 风顺 雨润 雷鸣 电光 火红");
const QStringList Surnames = words("王 李 张 刘 陈 杨 黄 赵 吴 周");
const QStringList GivenNames = words("伟 芳 娜");
// One position appears twice, so pick chooses it two times in six.
const QStringList Positions = words("店长 销售员 销售员 仓管 会计 采购员");
const QStringList IncomeItems = words("租金收入 废品收入 利息收入 其他收入");
const QStringList ExpenseItems = words("房租 水电费 工资 运费 电话费 办公用品 税费 维修费");
// Both lists are added as movement reason codes. An outgoing movement draws its reason from
// ReasonsOut and an incoming one from ReasonsIn.
const QStringList ReasonsIn = words("盘盈 调拨入库 退回入库");
const QStringList ReasonsOut = words("盘亏 报损 赠送 样品领用 调拨出库");

// A payment or receipt the shop makes some days after a document left arrears.
struct Due {
    const SettlementKind *kind;
    QString dh;
    bool whole;   // the whole arrears, or half of them now and the rest later
};

// The name lists filled during master data (suppliers, customers, employees, product codes) are
// what the document phase draws from, so run must write master data first.
class Generator {
public:
    Generator(const QSqlDatabase &db, quint64 seed, const BenchShop::Figures &figures)
        : m_db(db), m_random(seed), m_figures(figures)
    {
    }

    void run()
    {
        QElapsedTimer clock;
        clock.start();
        masterData();
        fprintf(stderr, "bench shop: master data written (%.0f s)\n", clock.elapsed() / 1000.0);
        documents(clock);
    }

private:
    void transaction(const std::function<void()> &work)
    {
        Failure failure;
        // Each call is one database transaction, and any failure it reports stops the process.
        if (!Database::transaction(m_db, work, &failure))
            stop(failure.detail);
    }

    void masterData()
    {
        // All master data, including partners and products, is written in a single transaction.
        transaction([&] {
            CodeListStore categories(m_db, CodeLists::categories());
            for (int i = 0; i < m_figures.categories; ++i)
                addCode(categories, Categories.at(i % Categories.size()));
            CodeListStore units(m_db, CodeLists::units());
            for (const QString &u : Units)
                addCode(units, u);
            CodeListStore items(m_db, CodeLists::incomeExpenseItems());
            for (const QString &i : IncomeItems)
                addCode(items, i, IncomeExpenseBook::Income);
            for (const QString &e : ExpenseItems)
                addCode(items, e, IncomeExpenseBook::Expense);
            CodeListStore reasons(m_db, CodeLists::movementReasons());
            for (const QString &r : ReasonsIn + ReasonsOut)
                addCode(reasons, r);
            partners();
            products();
        });
    }

    static void addCode(const CodeListStore &store, const QString &name, const QString &kind = {})
    {
        // A value from add means the store refused the code.
        if (store.add(name, kind))
            stop(QStringLiteral("code %1 refused").arg(name));
    }

    // An area prefix of 20 to 999 after a leading zero, then 2000000 to 89999999, as in
    // 020-2000000.
    QString phone() { return QStringLiteral("0%1-%2").arg(m_random.between(20, 999)).arg(m_random.between(2000000, 89999999)); }

    void addRecord(const MasterListConfig &config, const QStringList &texts)
    {
        qint64 id = 0;
        // The texts go in the order of config.record's columns. The new id is not kept.
        if (const auto refusal = RecordWriter(m_db, config.record).insert(texts, &id))
            stop(QStringLiteral("%1 refused: %2").arg(texts.first(), refusal->text));
    }

    // Suppliers and customers: a city and a word make each name; suppliers also give their fax and bank.
    void addPartners(const MasterListConfig &config, int count, const QStringList &names, const QString &ending,
                     const QString &contactTitle, const QString &place, bool withBank, QStringList *added)
    {
        for (int i = 0; i < count; ++i) {
            // The word cycles fastest and the city advances once per full cycle of words. With 10
            // supplier words, partners 0 to 9 share the first city and partner 10 starts the
            // second. Names stay distinct for the first names.size() × 40 cities partners, 400 for
            // suppliers.
            const QString name = Cities.at(i / names.size() % Cities.size()) + names.at(i % names.size()) + ending;
            *added << name;
            // The address uses a different city index (i % Cities.size()) and number i + 1. Only
            // suppliers get a fax, a bank and an account number, which is unique per i.
            addRecord(config, {name, m_random.pick(Surnames) + contactTitle, phone(),
                               Cities.at(i % Cities.size()) + place.arg(i + 1), withBank ? phone() : QString(),
                               QString::number(m_random.between(100000, 999999)),
                               withBank ? QStringLiteral("中国工商银行") : QString(),
                               withBank ? QString::number(6222020000000000LL + i) : QString(), QString()});
        }
    }

    void partners()
    {
        addPartners(PartnerLists::suppliers(), m_figures.suppliers, SupplierWords, QStringLiteral("照明电器厂"),
                    QStringLiteral("经理"), QStringLiteral("工业区%1号"), true, &m_suppliers);
        addPartners(PartnerLists::customers(), m_figures.customers, CustomerWords, QStringLiteral("灯饰店"),
                    QStringLiteral("老板"), QStringLiteral("灯饰城%1号"), false, &m_customers);
        const MasterListConfig employees = PartnerLists::employees();
        for (int i = 0; i < m_figures.employees; ++i) {
            // Surnames cycle fastest, then given names. i = 10 pairs the first surname with the
            // second given name. From i = 30 (10 × 3) on, the index is appended so names stay
            // unique.
            const QString name = Surnames.at(i % Surnames.size()) + GivenNames.at(i / Surnames.size() % GivenNames.size())
                + (i >= Surnames.size() * GivenNames.size() ? QString::number(i) : QString());
            m_employees << name;
            // Every third employee, starting at index 1, gets the first of the two gender texts.
            addRecord(employees, {name, i % 3 == 1 ? QStringLiteral("女") : QStringLiteral("男"),
                                  m_random.pick(Positions), QStringLiteral("门市部"), phone(),
                                  m_random.pick(Cities) + QStringLiteral("市"), QStringLiteral("%1").arg(m_random.between(2000, 6000)),
                                  QString::number(440100198001010000LL + i), QString()});
        }
    }

    void products()
    {
        ProductStore store(m_db);
        for (int i = 0; i < m_figures.products; ++i) {
            // Consecutive products cycle through the categories, and the style advances after each
            // full cycle. With 10 categories, products 0 to 9 share the first style.
            const QString category = Categories.at(i % m_figures.categories % Categories.size());
            const QString style = Styles.at(i / m_figures.categories % Styles.size());
            const QString stem = style + category;
            // The zero-padded index, for example 00042 for product 42, keeps codes unique even
            // when two stems share initials.
            const QString code = PinyinInitials::of(stem) + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            // 80 in 100 products cost 1.00 to 200.00 and the rest 200.00 to 2000.00.
            const Money jj = m_random.chance(80) ? m_random.cents(100, 20000) : m_random.cents(20000, 200000);
            ProductStore::Texts t = ProductStore::blank();
            t[ProductStore::Lb] = category;
            t[ProductStore::Ppgg] = stem + QStringLiteral(" %1W-%2").arg(3 + i % 97).arg(i, 5, 10, QLatin1Char('0'));
            t[ProductStore::Txm] = code;
            t[ProductStore::Dw] = Units.at(i % Units.size());
            t[ProductStore::Jj] = jj.toString2();
            // Fixed markups on jj, rounded to two places: jj of 80.00 gives Xjpf 100.00 and Xjls
            // 128.00.
            t[ProductStore::Xjpf] = jj.times(Money::parse(QStringLiteral("1.25"))).value().round2().toString2();
            t[ProductStore::Xjls] = jj.times(Money::parse(QStringLiteral("1.6"))).value().round2().toString2();
            if (m_random.chance(30))
                t[ProductStore::Slt] = m_random.cents(10, 500).toString2();
            if (m_random.chance(30))
                t[ProductStore::Jet] = m_random.cents(1, 5).toString2();
            t[ProductStore::Kcsl] = QString::number(m_random.between(0, 50));
            t[ProductStore::Kcjg] = jj.toString2();
            t[ProductStore::Ms] = m_random.chance(50) ? style + QStringLiteral("风格，") + category : QString();
            qint64 id = 0;
            if (const auto refusal = store.insert(t, &id))
                stop(QStringLiteral("product %1 refused: %2").arg(code, refusal->text));
            // Codes keep insertion order, so skewed picks in line favour the earliest products.
            m_codes << code;
        }
    }

    // How many of `count` documents fall on day `day` of `days`: spread evenly.
    static int onDay(int count, int day, int days)
    {
        // Cumulative shares are floored and differenced, so each day gets its part and the parts
        // add up to count exactly. For 10 documents over 4 days: 2, 3, 2, 3.
        return int(qint64(day + 1) * count / days - qint64(day) * count / days);
    }

    void documents(const QElapsedTimer &clock)
    {
        struct Kind {
            const DocumentKind &kind;
            int count;
            int minLines, maxLines;
        };
        const Kind kinds[] = {
            {DocumentKind::purchase(), m_figures.purchases, 10, 50},
            {DocumentKind::wholesale(), m_figures.wholesales, 5, 37},
            {DocumentKind::retail(), m_figures.retails, 1, 20},
            {DocumentKind::movement(), m_figures.movements, 5, 25},
        };
        // One session per kind, reused day after day, each keeping its own document numbering.
        std::vector<std::unique_ptr<DocumentSession>> sessions;
        for (const Kind &k : kinds)
            sessions.push_back(std::make_unique<DocumentSession>(m_db, k.kind));
        const int days = int(FirstDay.daysTo(LastDay)) + 1;
        int written = 0;
        // Each day does the same three things in order: settlements falling due, then each kind's
        // documents in the fixed order of kinds, then perhaps one income or expense.
        for (int d = 0; d < days; ++d) {
            const QDate day = FirstDay.addDays(d);
            settleDue(day);
            for (std::size_t k = 0; k < std::size(kinds); ++k) {
                const int count = onDay(kinds[k].count, d, days);
                if (count == 0)
                    continue;
                DocumentSession &session = *sessions[k];
                // Starting the session for the day must give a document number before any line is
                // added.
                if (!session.start(day).ok())
                    stop(QStringLiteral("no number on %1").arg(day.toString(Qt::ISODate)));
                for (int i = 0; i < count; ++i)
                    document(session, kinds[k].minLines, kinds[k].maxLines, day, ++written);
            }
            otherIncomeOrExpense(day);
            if (day.month() == 12 && day.day() == 31)
                fprintf(stderr, "bench shop: %d done, %d documents (%.0f s)\n", day.year(), written,
                        clock.elapsed() / 1000.0);
        }
    }

    LineInput line(const DocumentKind &kind)
    {
        // A skewed pick, so a few products carry most lines. The lookup goes through ProductLookup
        // rather than the generator's own records.
        const QString code = m_codes.at(m_random.skewed(int(m_codes.size())));
        // As the entry form fills a line from a typed code.
        const std::optional<ProductRow> p = ProductLookup::byCode(m_db, code);
        if (!p)
            stop(QStringLiteral("no product %1").arg(code));
        int quantity = 0;
        switch (kind.stockRule) {
        case DocumentKind::StockRule::MovingAverage: quantity = m_random.between(10, 200); break;
        case DocumentKind::StockRule::SaleAtCost:
            // Sales typed against a party get 1 to 5 items per line, other sales 1 to 50.
            quantity = kind.partyTyped ? m_random.between(1, 5) : m_random.between(1, 50);
            break;
        case DocumentKind::StockRule::MovementAtCost: quantity = m_random.between(1, 20); break;
        }
        // About 2 in 100 lines are returns, with negated quantity.
        if (m_random.chance(2))
            quantity = -quantity;   // a return
        return {p->txm, p->ppgg, p->dw, Quantity::fromInt(quantity), ProductLineTarget::priceOf(*p, kind.priceColumn), p->kcjg};
    }

    void document(DocumentSession &session, int minLines, int maxLines, const QDate &day, int serial)
    {
        const DocumentKind &kind = session.kind();
        // 70 in 100 movements go out. Their lines are forced negative below. A line already
        // negated as a return stays negative.
        const bool movementOut = kind.stockRule == DocumentKind::StockRule::MovementAtCost && m_random.chance(70);
        const int lines = m_random.between(minLines, maxLines);
        // All lines of one document are added in one transaction.
        transaction([&] {
            for (int i = 0; i < lines; ++i) {
                LineInput in = line(kind);
                if (movementOut && !in.sl.isNegative())
                    in.sl = -in.sl;
                if (const auto refused = session.addLine(in))
                    stop(refused->message);
            }
        });
        DocumentHeader h;
        h.rq = day;
        h.jsr = m_random.pick(m_employees);
        switch (kind.partyPicker) {
        case DocumentKind::PartyPicker::Supplier: h.party = m_suppliers.at(m_random.skewed(int(m_suppliers.size()))); break;
        case DocumentKind::PartyPicker::Customer:
            // Typed-party customer documents use one fixed party name 80 in 100 times. Otherwise a
            // skewed pick from the customers chooses the party.
            h.party = kind.partyTyped && m_random.chance(80) ? QStringLiteral("散客")
                                                             : m_customers.at(m_random.skewed(int(m_customers.size())));
            break;
        case DocumentKind::PartyPicker::MovementReason: h.party = m_random.pick(movementOut ? ReasonsOut : ReasonsIn); break;
        }
        const DocumentSession::Totals totals = session.totals();
        // Only kinds with money get round-off and payment amounts.
        if (kind.hasMoney())
            amounts(kind, totals.hjje, &h);
        // A few documents stay held (挂单), as every shop has some.
        const bool approve = serial % 397 != 0;
        const QString dh = session.number();
        const DocumentSession::SaveOutcome out = session.save(h, approve, Operator, day);
        if (!out.saved())
            stop(QStringLiteral("%1 not saved: %2%3").arg(dh, out.error, out.failure.message));
        // Saving must also give the next number, or the session could not start the next document.
        if (!out.next.ok())
            stop(QStringLiteral("no number after %1").arg(dh));
        // Only approved money documents left partly or wholly unpaid may be settled later, and 85
        // in 100 of those are.
        if (approve && kind.hasMoney() && h.payable != h.paid && m_random.chance(85))
            schedule(kind, dh, day);
    }

    // Round-off and the amount paid at closing, within what the checks allow.
    void amounts(const DocumentKind &kind, Money hjje, DocumentHeader *h)
    {
        // A zero total leaves the header's amounts as they are.
        if (hjje.isZero())
            return;
        if (hjje.isNegative()) {
            // A negative total is paid in full 70 in 100 times, otherwise not at all, and never
            // gets a round-off.
            h->payable = hjje;
            h->paid = m_random.chance(70) ? hjje : Money();
            return;
        }
        if (m_random.chance(20))
            h->yhe = Money::fromRaw(hjje.raw() % Money::Scale);
        h->payable = hjje.minus(h->yhe).value();
        const int roll = m_random.below(100);
        // Typed-party documents are always paid in full. For moving-average documents a roll of 0
        // to 49 pays in full, 50 to 79 pays half, and 80 to 99 leaves paid as the header had it.
        // Other kinds pay in full below 40.
        const int whole = kind.partyTyped ? 100 : kind.stockRule == DocumentKind::StockRule::MovingAverage ? 50 : 40;
        if (roll < whole)
            h->paid = h->payable;
        else if (roll < whole + 30)
            h->paid = h->payable.dividedBy(Money::fromInt(2)).value().round2();
    }

    void schedule(const DocumentKind &kind, const QString &dh, const QDate &day)
    {
        // A document whose settlement table is the payment table is settled as a payment, and any
        // other as a receipt.
        const SettlementKind &side =
            kind.settlementTable == SettlementKind::payment().rowTable ? SettlementKind::payment() : SettlementKind::receipt();
        // Falls due 7 to 60 days later. 60 in 100 settle the whole arrears at once.
        m_due.insert({day.addDays(m_random.between(7, 60)), Due{&side, dh, m_random.chance(60)}});
    }

    // The payments and receipts falling due today, as the clerk enters them in the dialog.
    void settleDue(const QDate &day)
    {
        // The multimap is ordered by date, so the loop takes every entry due on or before today
        // and erases each after use. An entry inserted during the loop falls at least 20 days
        // later, beyond the range being walked, and insertion leaves the loop's iterator valid.
        for (auto it = m_due.begin(); it != m_due.end() && it->first <= day; it = m_due.erase(it)) {
            const Due due = it->second;
            SettlementBook book(m_db, *due.kind);
            std::optional<OpenBill> bill;
            try {
                bill = book.openBill(due.dh);
            } catch (const DbError &e) {
                stop(e.message());
            }
            // No open bill for the number means nothing is left to settle, so the entry is simply
            // dropped.
            if (!bill)
                continue;
            // Half the arrears are paid now, rounded to two places. The rest is scheduled below as
            // a whole settlement 20 to 60 days later.
            const Money amount = due.whole ? bill->arrears : bill->arrears.dividedBy(Money::fromInt(2)).value().round2();
            const SettlementInput input{day, bill->dh, bill->party, bill->arrears, amount.toString2(),
                                        m_random.pick(m_employees), QString()};
            SettlementEntry entry;
            // The same check the dialog applies turns the input texts into an entry, or stops on a
            // refusal.
            if (const auto refused = SettlementBook::check(*due.kind, input, &entry))
                stop(refused->message);
            Failure failure;
            if (!book.add(entry, nullptr, &failure))
                stop(QStringLiteral("%1 not settled: %2").arg(due.dh, failure.detail));
            if (!due.whole)
                m_due.insert({day.addDays(m_random.between(20, 60)), Due{due.kind, due.dh, true}});
        }
    }

    void otherIncomeOrExpense(const QDate &day)
    {
        // About 40 in 100 days get one entry, and a quarter of those are income. Amounts run from
        // 10.00 to 5000.00.
        if (!m_random.chance(40))
            return;
        const bool income = m_random.chance(25);
        const IncomeExpenseInput input{day, income ? IncomeExpenseBook::Income : IncomeExpenseBook::Expense,
                                       m_random.pick(income ? IncomeItems : ExpenseItems),
                                       m_random.cents(1000, 500000).toString2(), m_random.pick(m_employees), QString()};
        IncomeExpenseEntry entry;
        if (const auto refused = IncomeExpenseBook::check(input, &entry))
            stop(refused->message);
        Failure failure;
        if (!IncomeExpenseBook(m_db).add(entry, nullptr, &failure))
            stop(failure.detail);
    }

    QSqlDatabase m_db;
    Random m_random;
    BenchShop::Figures m_figures;
    QStringList m_suppliers, m_customers, m_employees, m_codes;
    // Due settlements keyed by the day they fall due. Several may share a day.
    std::multimap<QDate, Due> m_due;
};

QString cacheFolder()
{
    // A folder fixed when the program is built.
    return QStringLiteral(JXC_BENCH_DIR);
}

// The small shop, written anew into its folder by the first call of a run
// (a second or two) and left there after it for a look.
QString smallShop(quint64 seed)
{
    // Called once per run, through the static in path, so later calls reuse the same file.
    if (!QDir().mkpath(QStringLiteral(JXC_BENCH_SMALL_DIR)))
        stop(QStringLiteral("cannot make %1").arg(QStringLiteral(JXC_BENCH_SMALL_DIR)));
    const QString target = QDir(QStringLiteral(JXC_BENCH_SMALL_DIR)).filePath(QStringLiteral("bench-shop-small.db"));
    QFile::remove(target);
    QElapsedTimer clock;
    clock.start();
    if (!BenchShop::generate(target, seed, BenchShop::Figures::small()))
        stop(QStringLiteral("cannot write %1").arg(target));
    fprintf(stderr, "bench shop: %s written (%.1f s)\n", qPrintable(target), clock.elapsed() / 1000.0);
    return target;
}

} // namespace

namespace BenchShop {

Figures Figures::small()
{
    Figures f;
    // Six counts shrink to a hundredth through BenchSize::of. Categories, suppliers and employees
    // are set to fixed small numbers instead.
    for (int *count : {&f.products, &f.customers, &f.purchases, &f.wholesales, &f.retails, &f.movements})
        *count = BenchSize::of(*count);
    f.categories = 10;
    f.suppliers = 10;
    f.employees = 5;
    return f;
}

QSqlDatabase open(const QString &path, const QString &connectionName)
{
    QString error;
    if (!Database::open(path, connectionName, &error))
        stop(error);
    // Gets the connection Database::open set up under that name, without opening it a second time.
    return QSqlDatabase::database(connectionName, false);
}

QSqlDatabase shared()
{
    // One connection for the whole process, opened on first call to the shop for the default seed.
    static const QSqlDatabase db = open(path(), QStringLiteral("bench-shop"));
    return db;
}

bool generate(const QString &path, quint64 seed, const Figures &figures)
{
    QString error;
    if (!Database::createFromSchema(path, &error)) {
        fprintf(stderr, "bench shop: %s\n", qPrintable(error));
        return false;
    }
    const QString name = QStringLiteral("bench-generator");
    {
        QSqlDatabase db = open(path, name);
        // The generator's own connection skips the disk syncs and keeps its
        // journal in memory: a crash only loses a shop that is made again.
        Database::exec(db, QStringLiteral("PRAGMA synchronous=OFF"));
        Database::exec(db, QStringLiteral("PRAGMA journal_mode=MEMORY"));
        Database::exec(db, QStringLiteral("PRAGMA cache_size=-262144"));
        Generator(db, seed, figures).run();
        // Puts the journal back to SQLite's default mode before the connection is closed.
        Database::exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    Database::close(name);
    return true;
}

QString path(quint64 seed)
{
    if (BenchSize::small()) {
        // The small shop is written fresh once per run, whatever seed later calls pass.
        static const QString small = smallShop(seed);
        return small;
    }
    const QByteArray schema = QCryptographicHash::hash(Database::schemaText().toUtf8(), QCryptographicHash::Sha1).toHex();
    // The name holds the generator version, the seed and the first 10 hex digits of the schema's
    // SHA-1, so a change to any of them gives a new file.
    const QString file = QStringLiteral("bench-shop-g%1-s%2-%3.db").arg(GeneratorVersion).arg(seed).arg(QString::fromLatin1(schema.left(10)));
    QDir folder(cacheFolder());
    const QString target = folder.filePath(file);
    // A file under the final name is reused without being checked.
    if (QFileInfo::exists(target))
        return target;
    // Shops of another version, seed or schema are not used again; they are large.
    for (const QString &old : folder.entryList({QStringLiteral("bench-shop-*.db*")}, QDir::Files))
        folder.remove(old);
    fprintf(stderr, "bench shop: writing %s (a few minutes, once)\n", qPrintable(target));
    // Writing under .part and renaming only on success means an interrupted run never leaves a
    // file under the final name for a later run to trust.
    const QString part = target + QStringLiteral(".part");
    if (!generate(part, seed) || !QFile::rename(part, target))
        stop(QStringLiteral("cannot write %1").arg(target));
    return target;
}

} // namespace BenchShop
