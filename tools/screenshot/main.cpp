// Renders a screen to PNG, in a view and at scroll positions of its bars:
//   screenshot SCREEN OUT.png [--view first|second|test] [--scroll N] [--bar NAME=N]... [--choose OptionQ=I]...
// --scroll sets the bar of the shown page or test frame.
#include "course/behaviours.h"
#include "shell/registry.h"
#include "topic/views.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdio>

namespace {

// Hands back the exit status, so main can report a refusal and leave in one statement.
int refuse(const QString &why)
{
    std::fprintf(stderr, "screenshot: %s\n", qPrintable(why));
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin as it is constructed. A
    // platform already set in the environment is kept; otherwise no display is needed.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription("Renders a screen of the course to a PNG file.");
    cli.addHelpOption();
    cli.addPositionalArgument("screen", "The screen, e.g. zemla.");
    cli.addPositionalArgument("out", "The PNG file to write.");
    const QCommandLineOption view("view", "Show a topic's <view>: first, second or test.", "view");
    const QCommandLineOption scroll("scroll", "Set the bar of the shown page or test to <value>.", "value");
    const QCommandLineOption bar("bar", "Set a bar: <name=value>; may be repeated.", "name=value");
    const QCommandLineOption choose("choose", "Click an option: <OptionQ=index>; may be repeated.", "OptionQ=index");
    cli.addOptions({view, scroll, bar, choose});
    cli.process(app);  // refuses unknown options
    const QStringList args = cli.positionalArguments();
    if (args.size() != 2) return refuse("needs SCREEN and OUT.png (see --help)");

    QStringList faults;
    shell::Registry registry(shell::Registry::embedded(&faults));
    course::attachBehaviours(registry);
    // Faults in the definitions are printed but do not stop the run; only a missing screen does,
    // below.
    for (const QString &f : faults) std::fprintf(stderr, "%s\n", qPrintable(f));
    if (!registry.definitions().contains(args[0])) return refuse("no screen " + args[0]);
    shell::BuiltScreen *s = registry.show(args[0]);
    const auto &roles = s->definition().topic;

    // The bar that --scroll will move: a topic starts with the bar of its first page, another
    // screen with the first scroll bar found in its window. Choosing a view below replaces it, so
    // --view has to be handled before --scroll.
    QString shownBar;
    if (roles) shownBar = roles->firstBar;
    else if (auto bars = s->window()->findChildren<QScrollBar *>(); !bars.isEmpty()) shownBar = bars.first()->objectName();
    if (cli.isSet(view)) {
        if (!roles) return refuse(args[0] + " has no views");
        const QString v = cli.value(view);
        if (v != "test" && v != "second" && v != "first") return refuse("no view " + v + ": first, second or test");
        const topic::View shown = v == "test" ? topic::View::Test : v == "second" ? topic::View::SecondPage : topic::View::FirstPage;
        if (shown == topic::View::SecondPage && roles->secondPage.isEmpty()) return refuse(args[0] + " has no second page");
        topic::show(*s, *roles, shown);
        shownBar = shown == topic::View::Test ? roles->testBar : shown == topic::View::SecondPage ? roles->secondBar : roles->firstBar;
    }
    // Fails on an unknown bar or a value that is not a whole number. A number outside the bar's
    // range is no failure: QScrollBar clamps it, so a very large one scrolls to the end.
    auto setBar = [&](const QString &name, const QString &value) {
        bool ok = false;
        const int n = value.toInt(&ok);
        auto *b = s->get<QScrollBar>(name);
        if (!b || !ok) return false;
        b->setValue(n);
        return true;
    };
    if (cli.isSet(scroll) && !setBar(shownBar, cli.value(scroll))) return refuse("cannot scroll to " + cli.value(scroll));
    // These come after --scroll, so a --bar naming the same bar wins. "Name=40" splits into "Name"
    // and "40"; without "=" the value is empty, fails to parse and is refused.
    for (const QString &kv : cli.values(bar))
        if (!setBar(kv.section('=', 0, 0), kv.section('=', 1))) return refuse("no bar or value in " + kv);
    for (const QString &kv : cli.values(choose)) {
        auto *o = s->get<QRadioButton>(kv.section('=', 0, 0), kv.section('=', 1).toInt());
        if (!o) return refuse("no option " + kv);
        // click() acts as a user's press and emits clicked, which setChecked() would not, so
        // handlers tied to that signal run too.
        o->click();
    }
    // Lets pending events, such as posted layout requests, take effect before the window is
    // grabbed.
    app.processEvents();
    const QImage img = s->window()->grab().toImage();
    // No format is passed, so Qt chooses it from the suffix of the file name; an unknown suffix
    // makes the save fail.
    if (!img.save(args[1])) return refuse("cannot write " + args[1]);
    return 0;
}
