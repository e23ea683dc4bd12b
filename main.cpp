#include "course/behaviours.h"
#include "shell/icon.h"
#include "shell/registry.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList faults;
    auto definitions = shell::Registry::embedded(&faults);
    if (!faults.isEmpty()) {
        for (const QString &f : faults) std::fprintf(stderr, "%s\n", qPrintable(f));
        return 2;
    }
    shell::Registry registry(std::move(definitions));
    if (registry.titleName().isEmpty()) {
        std::fprintf(stderr, "content: exactly one screen must be visible at start\n");
        return 2;
    }
    course::attachBehaviours(registry);
    QObject::connect(&registry, &shell::Registry::ended, &app, &QApplication::quit, Qt::QueuedConnection);
    shell::setWindowIconAfterFirstFrame(registry.show(registry.titleName())->window());
    return app.exec();
}
