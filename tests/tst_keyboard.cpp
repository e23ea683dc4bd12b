// The keyboard and the mouse on the real screens: tab chain, first focus,
// scroll bars from the keyboard, Enter, option rectangles, the toolkit's texts
// and a window destroyed from outside.
#include "shell/controls.h"
#include "shell/toolkit.h"
#include "support/course.h"

#include <QAbstractEventDispatcher>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSignalSpy>
#include <xcb/xproto.h>

using testing::Course;

namespace {

const QStringList kScreens = {"astr",   "smist",   "astr_nauka", "neb_svit", "kepler", "ast_spost",
                              "zemla",  "mis",     "pl_zem",     "gigan",    "mal_til", "sonze",
                              "zori",   "ev_zir",  "halac",      "bud_vs"};

bool takesFocus(def::Kind k)
{
    return k == def::Kind::CommandButton || k == def::Kind::OptionButton || k == def::Kind::VScrollBar;
}

// The tab stops of what is shown, in TabIndex order; the option buttons of one
// parent make one stop, where the first of them stands.
QStringList expectedStops(shell::BuiltScreen *s)
{
    QList<QPair<int, const def::Control *>> shown;
    for (const def::Control &c : s->definition().controls) {
        QWidget *w = s->widget(c.name, c.index);
        if (c.tabIndex && takesFocus(c.kind) && w && w->isVisibleTo(s->window())) shown << qMakePair(*c.tabIndex, &c);
    }
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList stops;
    for (const auto &[tab, c] : shown) {
        const QString stop = c->kind == def::Kind::OptionButton ? "options of " + c->parent : c->key();
        if (!stops.contains(stop)) stops << stop;
    }
    return stops;
}

QString stopOf(shell::BuiltScreen *s, QWidget *w)
{
    for (const def::Control &c : s->definition().controls)
        if (s->widget(c.name, c.index) == w)
            return c.kind == def::Kind::OptionButton ? "options of " + c.parent : c.key();
    return w ? w->metaObject()->className() : QStringLiteral("nothing");
}

QWidget *focused(shell::BuiltScreen *s) { return s->window()->focusWidget(); }

void press(shell::BuiltScreen *s, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(focused(s), key, mods);
}

shell::BuiltScreen *openFromStart(Course &c, const QString &name)
{
    shell::BuiltScreen *s = c.open("astr");
    if (name != "astr") {
        c.registry().goTo("astr", "smist");
        if (name != "smist") c.registry().goTo("smist", name);
        s = c.screen(name);
    }
    return s;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(shell::installToolkitTranslation()); }

    // Tab from the first stop comes round through exactly the TabIndex order.
    void tabChain_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("view");  // -1: not a topic screen
        Course c;
        for (const QString &name : kScreens) {
            const auto &defs = c.registry().definitions();
            const auto &roles = defs[name].topic;
            if (!roles) {
                QTest::newRow(qPrintable(name)) << name << -1;
                continue;
            }
            QTest::newRow(qPrintable(name + " first page")) << name << int(topic::View::FirstPage);
            if (!roles->secondPage.isEmpty())
                QTest::newRow(qPrintable(name + " second page")) << name << int(topic::View::SecondPage);
            QTest::newRow(qPrintable(name + " test")) << name << int(topic::View::Test);
        }
    }
    void tabChain()
    {
        QFETCH(QString, screen);
        QFETCH(int, view);
        Course c;
        shell::BuiltScreen *s = view < 0 ? openFromStart(c, screen) : testing::showAt(c, screen, topic::View(view), 0);
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowActive(s->window()));
        const QStringList stops = expectedStops(s);
        QVERIFY(!stops.isEmpty());
        // Start on the first stop (the first focus of a fresh screen, see firstFocus).
        const def::Control *first = nullptr;
        for (const def::Control &ctl : s->definition().controls)
            if (ctl.key() == stops.first()
                || (ctl.kind == def::Kind::OptionButton && "options of " + ctl.parent == stops.first())) {
                first = &ctl;
                break;
            }
        QVERIFY(first);
        s->widget(first->name, first->index)->setFocus(Qt::TabFocusReason);
        QStringList seen{stopOf(s, focused(s))};
        for (int i = 0; i < stops.size(); ++i) {
            press(s, Qt::Key_Tab);
            seen << stopOf(s, focused(s));
        }
        if (seen.mid(0, stops.size()) != stops) qDebug() << seen << stops;
        QCOMPARE(seen.mid(0, stops.size()), stops);
        QCOMPARE(seen.last(), stops.first());  // and it comes round
    }

    void firstFocus_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        for (const QString &name : kScreens)
            QTest::newRow(qPrintable(name)) << name << (name == "astr" ? "Command1" : "VScroll1");
    }
    void firstFocus()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        Course c;
        shell::BuiltScreen *s = openFromStart(c, screen);
        QCOMPARE(focused(s), s->widget(control));
        if (!s->definition().topic) return;
        // Space and Enter at once change nothing; Page Down scrolls the first page.
        const def::TopicRoles &roles = *s->definition().topic;
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            press(s, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QCOMPARE(c.shown(), screen);
            QCOMPARE(int(topic::current(*s, roles)), int(topic::View::FirstPage));
        }
        auto *bar = s->get<QScrollBar>(roles.firstBar);
        press(s, Qt::Key_PageDown);
        QCOMPARE(bar->value(), bar->pageStep());
        QCOMPARE(s->frameTop(roles.firstPage), -bar->pageStep());
    }

    // With the focus on a bar, each key moves it as the bar's steps say, raises
    // one change and the frame follows.
    void barKeys_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("view");  // -1: the contents screen
        QTest::newRow("contents list") << "smist" << -1;
        QTest::newRow("page") << "astr_nauka" << int(topic::View::FirstPage);
        QTest::newRow("second page") << "kepler" << int(topic::View::SecondPage);
        QTest::newRow("test") << "zemla" << int(topic::View::Test);
    }
    void barKeys()
    {
        QFETCH(QString, screen);
        QFETCH(int, view);
        Course c;
        shell::BuiltScreen *s = view < 0 ? openFromStart(c, screen) : testing::showAt(c, screen, topic::View(view), 0);
        QScrollBar *bar = view < 0 ? s->get<QScrollBar>("VScroll1") : testing::barOf(s, topic::View(view));
        QVERIFY(bar);
        QString frame;
        for (const def::Control &ctl : s->definition().controls)
            if (s->widget(ctl.name, ctl.index) == bar) frame = ctl.moves;
        bar->setFocus(Qt::TabFocusReason);
        QCOMPARE(focused(s), bar);
        const int small = bar->singleStep(), large = bar->pageStep(), max = bar->maximum();
        const struct { Qt::Key key; int by; } steps[] = {
            {Qt::Key_Down, small}, {Qt::Key_PageDown, large}, {Qt::Key_Up, -small},
            {Qt::Key_PageUp, -large}, {Qt::Key_End, max}, {Qt::Key_Home, -max},
        };
        int expected = 0;
        for (const auto &step : steps) {
            expected = qBound(0, expected + step.by, max);
            QSignalSpy changes(bar, &QScrollBar::valueChanged);
            press(s, step.key);
            QCOMPARE(bar->value(), expected);
            QCOMPARE(changes.count(), 1);
            QCOMPARE(s->frameTop(frame), -expected);
        }
    }

    // A click on a bar's arrow gives it the focus, as the platform's bar does.
    void clickedBarTakesFocus()
    {
        Course c;
        shell::BuiltScreen *s = openFromStart(c, "astr_nauka");
        s->widget("Command1")->setFocus();
        auto *bar = s->get<QScrollBar>("VScroll1");
        testing::clickArrow(bar, true);
        QCOMPARE(focused(s), bar);
        QCOMPARE(bar->value(), 3000);
    }

    // kepler's inner bar is a tab stop of the first page; its keys move nothing.
    void innerBarMovesNothing()
    {
        Course c;
        shell::BuiltScreen *s = openFromStart(c, "kepler");
        QCOMPARE(focused(s), s->widget("VScroll1"));
        press(s, Qt::Key_Tab);
        press(s, Qt::Key_Tab);
        auto *inner = s->get<QScrollBar>("VScroll2");
        QCOMPARE(focused(s), inner);
        press(s, Qt::Key_Down);
        QCOMPARE(inner->value(), inner->singleStep());
        QCOMPARE(s->frameTop("Frame1"), 0);
    }

    void enterKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("main Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Course c;
        shell::BuiltScreen *astr = c.open("astr");
        QCOMPARE(focused(astr), astr->widget("Command1"));
        // A held key: its auto-repeated presses do not click.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
        QApplication::sendEvent(focused(astr), &repeat);
        QCOMPARE(c.shown(), QString("astr"));
        press(astr, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(c.shown(), QString("smist"));
    }

    // A held Enter on a topic's contents button leaves once, not through several screens.
    void heldEnterClicksOnce()
    {
        Course c;
        shell::BuiltScreen *s = openFromStart(c, "mis");
        s->widget("Command2")->setFocus();  // previous topic
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(focused(s), &first);
        QCOMPARE(c.shown(), QString("zemla"));
        shell::BuiltScreen *zemla = c.screen("zemla");
        zemla->widget("Command2")->setFocus();  // previous topic again
        for (int i = 0; i < 5; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(focused(zemla), &repeat);
        }
        QCOMPARE(c.shown(), QString("zemla"));
    }

    // A click in the empty right part of an option's rectangle chooses it.
    void optionWholeRectangle()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, "kepler", topic::View::Test, 0);
        QVERIFY(s);
        // The option of the first question whose rectangle reaches furthest
        // beyond the toolkit's own click area (its mark and caption).
        auto clickArea = [](QRadioButton *r) {
            QStyleOptionButton opt;
            opt.initFrom(r);
            opt.text = r->text();
            return r->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &opt, r);
        };
        QRadioButton *o = nullptr;
        for (int i = 0; i < 4; ++i) {
            auto *r = s->get<QRadioButton>("Option1", i);
            if (r && (!o || r->width() - clickArea(r).right() > o->width() - clickArea(o).right())) o = r;
        }
        QVERIFY(o);
        QVERIFY2(o->width() - clickArea(o).right() > 4, "an option with an empty part right of its caption");
        const QRect r = testing::rectInWindow(s, o);
        QCOMPARE(testing::clickAt(s->window(), QPoint(r.right() - 1, r.center().y())), o);
        QVERIFY(o->isChecked());
        QCOMPARE(testing::shownFeedback(s, 3, 1).size(), 1);
    }

    // The context menu of a scroll bar speaks Ukrainian.
    void contextMenuUkrainian()
    {
        Course c;
        shell::BuiltScreen *s = openFromStart(c, "smist");
        auto *bar = s->get<QScrollBar>("VScroll1");
        QStringList texts;
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *a : menu->actions())
                    if (!a->isSeparator()) texts << a->text();
                menu->close();
            }
        });
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, bar->height() / 2), bar->mapToGlobal(QPoint(2, bar->height() / 2)));
        QApplication::sendEvent(bar, &e);
        QCOMPARE(texts.size(), 7);
        for (const char *english : {"Scroll here", "Top", "Bottom", "Page up", "Page down", "Scroll up", "Scroll down"})
            QVERIFY2(!texts.contains(QString(english)), english);
        QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
        for (const QString &t : texts) QVERIFY2(t.contains(cyrillic), qPrintable(t));
    }

    // A screen window whose native window the window system destroys ends the run.
    void destroyedWindowEnds()
    {
        Course c;
        shell::BuiltScreen *s = openFromStart(c, "zemla");
        QSignalSpy ended(&c.registry(), &shell::Registry::ended);
        auto send = [](WId id) {
            xcb_destroy_notify_event_t ev{};
            ev.response_type = XCB_DESTROY_NOTIFY;
            ev.event = ev.window = quint32(id);
            qintptr result = 0;
            QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &ev, &result);
        };
        QWidget stranger;
        send(stranger.winId());  // not a screen of the course
        QCOMPARE(ended.count(), 0);
        send(s->window()->winId());
        QCOMPARE(ended.count(), 1);
        QCOMPARE(c.shown(), QString());
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
