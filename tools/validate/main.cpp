// Validates every definition below a content directory, as the build does
// before it embeds them. On a fault it prints each as "file: control: fault"
// and fails; else it writes the index the program reads at start: the title
// screen, the one definition whose window is visible.
//
//   validate_content CONTENT_DIR INDEX_FILE
#include "shell/loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: validate_content CONTENT_DIR INDEX_FILE\n");
        return 2;
    }
    const QString root = QDir(args[1]).absolutePath();
    QStringList faults;
    const auto screens = def::loadAll(root, &faults);
    QStringList visible;
    for (const def::ScreenDefinition &s : screens)
        if (s.visible) visible << s.name;
    // Messages name the files as seen from the working directory.
    const QString shown = QDir::current().relativeFilePath(root);
    for (QString &f : faults) f.prepend(shown + '/');
    if (screens.isEmpty()) faults << shown + ": no definitions";
    else if (visible.size() != 1)
        faults << QStringLiteral("%1: exactly one screen must be visible at start, not %2")
                      .arg(shown, visible.isEmpty() ? QStringLiteral("none") : visible.join(", "));
    if (!faults.isEmpty()) {
        for (const QString &f : faults) std::fprintf(stderr, "%s\n", qPrintable(f));
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(args[2]));
        return 1;
    }
    out.write("# Written by the build once every definition passed the validator.\n");
    out.write(QStringLiteral("title = \"%1\"\n").arg(visible.first()).toUtf8());
    return out.commit() ? 0 : 1;
}
