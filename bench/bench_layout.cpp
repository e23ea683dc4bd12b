// Line breaking of long captions: a word with no blank, and many words.
#include "shell/text.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void longWord(benchmark::State &state)
{
    // With no blank to break at, all the letters form one word far wider than the 169 allowed.
    const QString caption(int(state.range(0)), QChar(u'ж'));
    const QFont font = text::qfont(def::FontSpec{});
    for (auto _ : state) benchmark::DoNotOptimize(text::layout(caption, font, 169));
}
BENCHMARK(longWord)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

static void manyWords(benchmark::State &state)
{
    // The phrase has 24 characters and is added whole, so a target of 80000 gives 3334 copies,
    // 80016 characters.
    QString caption;
    while (caption.size() < state.range(0)) caption += QStringLiteral("небесна сфера, схилення ");
    const QFont font = text::qfont(def::FontSpec{});
    for (auto _ : state) benchmark::DoNotOptimize(text::layout(caption, font, 169));
}
BENCHMARK(manyWords)->Arg(80000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Set before QApplication is built, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    text::registerFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
