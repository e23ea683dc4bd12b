/*
 * Starts the course in a fixed order: application, registry, fault handler, behaviours, and only
 * then the title screen, so that the title gets its behaviours too.
 */
#include "course/behaviours.h"
#include "shell/icon.h"
#include "shell/registry.h"
#include "shell/toolkit.h"

#include <QApplication>
#include <cstdio>
#include <optional>

int main(int argc, char **argv)
{
    // Optional, so that construction falls inside the guard's scope while the application itself
    // lives until main returns.
    std::optional<QApplication> app;
    {
        const shell::StartGuard guard;
        app.emplace(argc, argv);
    }
    shell::installToolkitTranslation();
    // The build validated every definition; each is parsed when its screen is first built.
    shell::Registry registry(QStringLiteral(":/content"));
    QObject::connect(&registry, &shell::Registry::faulted, &*app, [](const QString &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        QCoreApplication::exit(2);
    });
    if (registry.titleName().isEmpty()) {
        std::fprintf(stderr, "content/index.toml: no title screen\n");
        return 2;
    }
    course::attachBehaviours(registry);
    // Queued, so that quit runs from the event loop and not inside the call that emits ended.
    QObject::connect(&registry, &shell::Registry::ended, &*app, &QApplication::quit, Qt::QueuedConnection);
    shell::BuiltScreen *title = registry.show(registry.titleName());
    // exit() has no effect before exec() runs, so a title that fails to show needs its own return.
    if (!title) return 2;
    shell::setWindowIconAfterFirstFrame(title->window());
    return app->exec();
}
