// Renders a screen to PNG, in a view and at scroll positions of its bars:
//   screenshot SCREEN OUT.png [--view first|second|test] [--scroll N] [--bar NAME=N]... [--choose OptionQ=I]...
// --scroll sets the bar of the shown page or test frame.
#include "course/behaviours.h"
#include "shell/registry.h"
#include "topic/views.h"

#include <QApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: screenshot SCREEN OUT.png [--view first|second|test] [--scroll N] [--bar NAME=N]... [--choose OptionQ=I]...\n");
        return 2;
    }
    QStringList faults;
    shell::Registry registry(shell::Registry::embedded(&faults));
    course::attachBehaviours(registry);
    for (const QString &f : faults) std::fprintf(stderr, "%s\n", qPrintable(f));
    shell::BuiltScreen *s = registry.show(args[0]);
    if (!s) {
        std::fprintf(stderr, "no screen %s\n", qPrintable(args[0]));
        return 2;
    }
    const auto &roles = s->definition().topic;
    QString scrollBar = roles ? roles->firstBar : QStringLiteral("VScroll1");
    for (int i = 2; i + 1 < args.size(); i += 2) {
        const QString opt = args[i], val = args[i + 1];
        if (opt == "--view" && roles) {
            const topic::View v = val == "test" ? topic::View::Test : val == "second" ? topic::View::SecondPage : topic::View::FirstPage;
            topic::show(*s, *roles, v);
            scrollBar = v == topic::View::Test ? roles->testBar : v == topic::View::SecondPage ? roles->secondBar : roles->firstBar;
        } else if (opt == "--scroll") {
            if (auto *b = s->get<QScrollBar>(scrollBar)) b->setValue(val.toInt());
        } else if (opt == "--bar") {
            const QStringList kv = val.split('=');
            if (auto *b = s->get<QScrollBar>(kv.value(0))) b->setValue(kv.value(1).toInt());
        } else if (opt == "--choose") {
            const QStringList kv = val.split('=');
            if (auto *o = s->get<QRadioButton>(kv.value(0), kv.value(1).toInt())) o->click();
        }
    }
    app.processEvents();
    const QImage img = s->window()->grab().toImage();
    if (!img.save(args[1])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
