// Prints, for each label of a screen, the lines its text takes against the
// lines its rectangle shows, and for each formula the blank run beneath it.
// Reads the definitions from the source tree, so no rebuild is needed:
//   fitreport SCREEN [--all] [--lines] [--content DIR]
#include "checks/fit.h"
#include "shell/loader.h"
#include "shell/text.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

// Loads the screen definitions, measures one screen and turns the result into a report and an exit
// status. Faults found while loading are printed before the screen name is looked up, so they show
// even when that name is unknown. Labels are judged first, then formulas, and both add to one
// count of bad items. The status is 0 with nothing wrong, 1 with a load fault or a bad item, and 2
// for a wrong argument count or an unknown screen.
int main(int argc, char **argv)
{
    // Has to precede QGuiApplication, which picks its platform plugin when constructed; a platform
    // already set in the environment is kept.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription("Shows how each label's text fits its rectangle and where each formula stands.");
    cli.addHelpOption();
    cli.addPositionalArgument("screen", "The screen to report on, e.g. zemla.");
    const QCommandLineOption all("all", "List every label and formula, not only the faulty ones.");
    const QCommandLineOption lines("lines", "Print the lines of each listed label.");
    const QCommandLineOption content("content", "Read the definitions below <dir>.", "dir", QStringLiteral(SOURCE_DIR "/content"));
    cli.addOptions({all, lines, content});
    cli.process(app);  // refuses unknown options
    if (cli.positionalArguments().size() != 1) {
        std::fprintf(stderr, "%s", qPrintable(cli.helpText()));
        return 2;
    }
    const QString name = cli.positionalArguments().first();
    text::registerFonts();
    QStringList faults;
    const auto screens = def::loadAll(cli.value(content), &faults);
    for (const QString &f : faults) std::printf("FAULT %s\n", qPrintable(f));
    if (!screens.contains(name)) {
        std::fprintf(stderr, "no screen %s\n", qPrintable(name));
        return 2;
    }
    const bool showAll = cli.isSet(all), showLines = cli.isSet(lines);
    const def::ScreenDefinition &s = screens[name];
    int bad = 0;
    for (const fit::LabelFit &l : fit::labels(s)) {
        // A label must pass both tests; when it fails both, the report names the cut-off and not
        // the short text.
        const bool ok = l.fits() && l.fills();
        if (!ok) ++bad;
        if (!ok || showAll)
            std::printf("%-5s %-12s uses %2d of %2d lines%s\n", ok ? "ok" : "BAD", qPrintable(l.label->key()), l.used,
                        l.held, !l.fits() ? "  (cut off)" : !l.fills() ? "  (too short)" : "");
        if (showLines && (!ok || showAll))
            for (int i = 0; i < l.lines.size(); ++i) std::printf("        %2d|%s|\n", i + 1, qPrintable(l.lines[i]));
    }
    for (const fit::FormulaFit &f : fit::formulas(s)) {
        if (!f.ok) ++bad;
        if (f.ok && !showAll) continue;
        if (!f.label)
            std::printf("%-5s %-12s %s\n", "ok", qPrintable(f.formula->name), qPrintable(f.detail));
        else
            std::printf("%-5s %-12s over %s line %d: formula %.0f..%.0f px, run %.1f..%.1f px %s\n", f.ok ? "ok" : "BAD",
                        qPrintable(f.formula->name), qPrintable(f.label->key()), f.line + 1, f.x0, f.x1, f.runX0,
                        f.runX1, qPrintable(f.detail));
    }
    std::printf("%d problem(s)\n", bad + int(faults.size()));
    // Load faults weigh as much as bad items: two faults and one bad label print 3 problems and
    // return 1.
    return bad || !faults.isEmpty() ? 1 : 0;
}
