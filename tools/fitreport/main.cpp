// Prints, for each label of a screen, the lines its text takes against the
// lines its rectangle shows, and for each formula the blank run beneath it.
// Reads the definitions from the source tree, so no rebuild is needed:
//   fitreport SCREEN [--all] [--lines] [--content DIR]
#include "checks/fit.h"
#include "shell/loader.h"
#include "shell/text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString root = QStringLiteral(SOURCE_DIR "/content");
    const bool all = args.removeAll("--all") > 0;
    const bool showLines = args.removeAll("--lines") > 0;
    if (int i = int(args.indexOf("--content")); i >= 0 && i + 1 < args.size()) {
        root = args[i + 1];
        args.remove(i, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: fitreport SCREEN [--all] [--lines] [--content DIR]\n");
        return 2;
    }
    text::registerFonts();
    QStringList faults;
    const auto screens = def::loadAll(root, &faults);
    for (const QString &f : faults) std::printf("FAULT %s\n", qPrintable(f));
    if (!screens.contains(args[0])) {
        std::fprintf(stderr, "no screen %s\n", qPrintable(args[0]));
        return 2;
    }
    const def::ScreenDefinition &s = screens[args[0]];
    int bad = 0;
    for (const fit::LabelFit &l : fit::labels(s)) {
        const bool ok = l.fits() && l.fills();
        if (!ok) ++bad;
        if (!ok || all)
            std::printf("%-5s %-12s uses %2d of %2d lines%s\n", ok ? "ok" : "BAD", qPrintable(l.label->key()), l.used,
                        l.held, !l.fits() ? "  (cut off)" : !l.fills() ? "  (too short)" : "");
        if (showLines && (!ok || all))
            for (int i = 0; i < l.lines.size(); ++i) std::printf("        %2d|%s|\n", i + 1, qPrintable(l.lines[i]));
    }
    for (const fit::FormulaFit &f : fit::formulas(s)) {
        if (!f.ok) ++bad;
        if (f.ok && !all) continue;
        if (!f.label)
            std::printf("%-5s %-12s %s\n", "ok", qPrintable(f.formula->name), qPrintable(f.detail));
        else
            std::printf("%-5s %-12s over %s line %d: formula %.0f..%.0f px, run %.1f..%.1f px %s\n", f.ok ? "ok" : "BAD",
                        qPrintable(f.formula->name), qPrintable(f.label->key()), f.line + 1, f.x0, f.x1, f.runX0,
                        f.runX1, qPrintable(f.detail));
    }
    std::printf("%d problem(s)\n", bad + int(faults.size()));
    return bad || !faults.isEmpty() ? 1 : 0;
}
