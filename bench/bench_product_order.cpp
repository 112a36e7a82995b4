// The product list's first screen on 20,000 products: its statement ordered
// by name in Chinese order (pinyin_key, computed once per row), beside the
// same statement in the column's code-point order.
#include "bench_main.h"
#include "bench_size.h"
#include "common/database/database.h"
#include "masterdata/product_list.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int Products = BenchSize::of(20000);
// Rows read per screen; a query that yields fewer is marked an error.
constexpr int ScreenRows = 50;

// Names as a lighting shop writes them: a style, a kind, a model number.
QString productName(int i)
{
    static const QStringList styles{"欧式", "中式", "长臂", "水晶", "LED", "现代简约", "重庆", "厦门",
                                    "美式乡村", "led", "北欧", "Φ50", "卧室", "儿童", "银行专用", "工程"};
    static const QStringList kinds{"吸顶灯", "台灯", "筒灯", "射灯", "落地灯", "壁灯", "灯带", "吊灯",
                                   "开关", "插座", "灯泡", "镜前灯", "庭院灯", "应急灯", "工矿灯", "灯管"};
    // 16 styles by 16 kinds give 256 names before the suffix. For example, i = 17 gives 中式台灯
    // 20W-17, since 3 + 17 % 37 = 20.
    return styles[i % styles.size()] + kinds[(i / styles.size()) % kinds.size()]
        + QStringLiteral(" %1W-%2").arg(3 + i % 37).arg(i);
}

struct Shop {
    QTemporaryDir dir;
    QSqlDatabase db;
    Shop()
    {
        const QString name = QStringLiteral("order");
        const QString path = dir.filePath(QStringLiteral("order.db"));
        QString error;
        if (!Database::createFromSchema(path, &error) || !Database::open(path, name, &error))
            qFatal("cannot make the bench shop: %s", qPrintable(error));
        db = QSqlDatabase::database(name, false);
        Database::transaction(db, [&] {
            // Names are scattered by (i * 7919) % Products, so id order differs from name order:
            // with 20,000 products, row 1 gets name 7919.
            for (int i = 0; i < Products; ++i)
                Database::exec(db, QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) "
                                                  "values ('灯具', ?, ?, '个', 12, 15, 20, 100, 10, 1000)"),
                               {QStringLiteral("P%1").arg(i), productName((i * 7919) % Products)});
        });
    }
};

Shop &shop()
{
    // Made on first use, then shared by both benchmarks.
    static Shop s;
    return s;
}

// Runs the list's statement and reads one screen of rows, every column.
void firstScreen(benchmark::State &state, const QString &orderBy)
{
    // orderBy is appended as given, so it can be any expression the list configures.
    const QString sql = QStringLiteral("SELECT * FROM sp ORDER BY ") + orderBy;
    QString first;
    for (auto _ : state) {
        QSqlQuery q = Database::exec(shop().db, sql);
        const int columns = q.record().count();
        int rows = 0;
        // Stops after one screen instead of stepping through every result row.
        while (rows < ScreenRows && q.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            if (rows == 0)
                first = q.value(QStringLiteral("ppgg")).toString();
            ++rows;
        }
        if (rows != ScreenRows)
            state.SkipWithError("short screen");
    }
    state.SetLabel(qPrintable(QStringLiteral("ORDER BY %1, first row %2").arg(orderBy, first)));
}

void pinyinOrder(benchmark::State &state)
{
    // The product list's own configured order, as its window runs it.
    firstScreen(state, ProductList::config().orderBy);
}

void codePointOrder(benchmark::State &state)
{
    // Baseline: the same statement ordered by the bare column.
    firstScreen(state, QStringLiteral("ppgg"));
}

// Registered at static initialisation, before main runs the benchmarks.
const bool registered = [] {
    BenchSummary::wallClock("pinyinOrder", pinyinOrder);
    BenchSummary::wallClock("codePointOrder", codePointOrder);
    return true;
}();

} // namespace

int main(int argc, char **argv)
{
    // Uses the default application object, since nothing here opens a window.
    return BenchMain::runBenchmarks(argc, argv);
}
