// The product picker's search as a clerk types "led吸顶" on the ten-year
// shop's 20,000 products: for each of the five keystrokes, the time from the
// key to its rows shown (the grid drawn); and the five keys arriving at once
// (typed faster than the picker answers), timed to the rows of all five:
// a keystroke never waits for the scans of the ones before it.
#include "bench_summary.h"
#include "shop_generator.h"

#include "common/lists/list_grid.h"
#include "masterdata/picker_frame.h"
#include "masterdata/picker_grid.h"
#include "masterdata/product_picker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <memory>

namespace {

const QString Typed = QStringLiteral("led吸顶");
constexpr double KeystrokeMs = 50;

// The picker, and which search text the rows on its grid were read for.
struct Picker {
    ProductPicker window{BenchShop::shared(), ProductPicker::Columns::WithPrices};
    QString shownFor;

    Picker()
    {
        window.resize(900, 500);
        QObject::connect(window.frame()->grid()->rows(), &QAbstractItemModel::modelReset, &window,
                         [this] { shownFor = edit()->text(); });
    }
    QLineEdit *edit() const { return window.frame()->searchEdit(); }

    // Runs events until the rows of `text` are on the grid, then draws it.
    void waitShown(const QString &text)
    {
        while (shownFor != text || edit()->text() != text)
            QApplication::processEvents(QEventLoop::AllEvents);
        benchmark::DoNotOptimize(window.grab().cacheKey());
    }
    void settle(const QString &text)
    {
        edit()->setText(text);
        waitShown(text);
    }
    // One key as the window system delivers it: the character typed.
    QKeyEvent *key(int i) const
    {
        const QChar c = Typed.at(i);
        return new QKeyEvent(QEvent::KeyPress, c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0,
                             Qt::NoModifier, QString(c));
    }
};

void keystroke(benchmark::State &state, int index)
{
    Picker p;
    const QString before = Typed.left(index);
    const QString after = Typed.left(index + 1);
    for (auto _ : state) {
        state.PauseTiming();
        p.settle(before);
        state.ResumeTiming();
        std::unique_ptr<QKeyEvent> key(p.key(index));
        QApplication::sendEvent(p.edit(), key.get());
        p.waitShown(after);
    }
    state.counters["rows held"] = p.window.frame()->grid()->rowCount();
}

// Five keys in the queue at once: the rows of the last one, from the moment they all came.
void burst(benchmark::State &state)
{
    Picker p;
    for (auto _ : state) {
        state.PauseTiming();
        p.settle(QString());
        state.ResumeTiming();
        for (int i = 0; i < Typed.size(); ++i)
            QApplication::postEvent(p.edit(), p.key(i));
        p.waitShown(Typed);
    }
}

const bool registered = [] {
    for (int i = 0; i < Typed.size(); ++i) {
        const std::string name = "picker/keystroke_" + std::to_string(i + 1);
        BenchSummary::wallClock(name, [i](benchmark::State &s) { keystroke(s, i); });
        BenchSummary::ceiling("picker: keystroke " + std::to_string(i + 1) + " of 5, its rows shown", name, KeystrokeMs,
                              {"rows held"});
    }
    BenchSummary::wallClock("picker/five_keys_at_once", burst);
    BenchSummary::ceiling("picker: five keys at once, rows of the last", "picker/five_keys_at_once", KeystrokeMs);
    return true;
}();

} // namespace
