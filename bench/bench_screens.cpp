// Building a screen from its definition (decoding its pictures), and
// redrawing a page after a scroll step. Run: build/bench/bench_screens
#include "behaviour/scrolling.h"
#include "shell/registry.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

// The static is filled on the first call and the same map returned afterwards, so both benchmarks
// share one load of the embedded definitions.
const QMap<QString, def::ScreenDefinition> &definitions()
{
    static const QMap<QString, def::ScreenDefinition> defs = [] {
        QStringList faults;
        return shell::Registry::embedded(&faults);
    }();
    return defs;
}

void BM_BuildScreen(benchmark::State &state, const char *name)
{
    for (auto _ : state) {
        // The screen dies at the end of each pass, so the time covers its teardown as well as its
        // building.
        shell::BuiltScreen s(definitions()[name]);
        benchmark::DoNotOptimize(s.window());
    }
}

void BM_ScrollAndRedraw(benchmark::State &state, const char *name)
{
    shell::BuiltScreen s(definitions()[name]);
    // Attached before the bar moves, or setValue below would leave the frame where it is.
    behaviour::attachScrolling(s);
    s.window()->show();
    const QString barName = s.definition().topic ? s.definition().topic->firstBar : QStringLiteral("VScroll1");
    auto *bar = s.get<QScrollBar>(barName);
    QImage target(s.window()->size(), QImage::Format_RGB32);
    int v = 0;
    for (auto _ : state) {
        // Steps by 3000 and starts over once the next step would pass the maximum: with 7000 the
        // values run 3000, 6000, 0, 3000.
        v = v + 3000 > bar->maximum() ? 0 : v + 3000;
        bar->setValue(v);
        s.window()->render(&target);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_BuildScreen, smist, "smist");
BENCHMARK_CAPTURE(BM_BuildScreen, astr_nauka, "astr_nauka");
BENCHMARK_CAPTURE(BM_BuildScreen, kepler, "kepler");
BENCHMARK_CAPTURE(BM_BuildScreen, gigan, "gigan");
BENCHMARK_CAPTURE(BM_ScrollAndRedraw, gigan, "gigan");
BENCHMARK_CAPTURE(BM_ScrollAndRedraw, smist, "smist");
BENCHMARK_CAPTURE(BM_ScrollAndRedraw, astr_nauka, "astr_nauka");

int main(int argc, char **argv)
{
    // A platform named by the caller wins; otherwise no display is needed.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
