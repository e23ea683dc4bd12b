// The frames of the topic screens: scroll bars and the frames they move,
// navigation between topics, the theory and test views, and a screen's state
// surviving a visit elsewhere. Everything is driven by clicks where a pupil's
// would land.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;

namespace {

const QStringList kOrder{"astr_nauka", "neb_svit", "kepler", "ast_spost", "zemla", "mis",   "pl_zem",
                         "gigan",      "mal_til",  "sonze",  "zori",      "ev_zir", "halac", "bud_vs"};

const QColor kTheory = def::Colour{0xFFC0C0}.toQColor();
const QColor kTest = def::Colour{0xFF80FF}.toQColor();

const def::TopicRoles *rolesOf(shell::BuiltScreen *s)
{
    return s && s->definition().topic ? &*s->definition().topic : nullptr;
}

// The navigation frame's colour as the window shows it, left of its buttons.
QColor navColour(shell::BuiltScreen *s)
{
    const def::Control *nav = s->definition().find(rolesOf(s)->navFrame);
    const QImage shot = s->window()->grab().toImage();
    return shot.pixelColor(def::px(nav->left) + 3, def::px(nav->top) + 3);
}

// Everything a view and the scroll positions consist of: each frame and bar
// shown or not, where each frame stands, what each bar shows, and the
// navigation frame's colour.
QStringList state(shell::BuiltScreen *s)
{
    QStringList out;
    for (const def::Control &c : s->definition().controls) {
        const QString shown = s->isShown(c.name) ? "shown" : "hidden";
        if (c.kind == def::Kind::Frame)
            out << QString("%1 %2 at %3 (%4 px)").arg(c.name, shown).arg(s->frameTop(c.name)).arg(s->widget(c.name)->y());
        else if (c.kind == def::Kind::VScrollBar)
            out << QString("%1 %2 at %3").arg(c.name, shown).arg(s->barValue(c.name));
    }
    out << "navigation " + navColour(s).name();
    return out;
}

// The control whose click opens `target`.
const def::Control *buttonTo(shell::BuiltScreen *s, const QString &target)
{
    for (const def::Control &c : s->definition().controls)
        if (c.go == target) return &c;
    return nullptr;
}

QStringList goTargets(shell::BuiltScreen *s)
{
    QStringList out;
    for (const def::Control &c : s->definition().controls)
        if (!c.go.isEmpty()) out << c.go;
    out.sort();
    return out;
}

// The shown one of the scroll bars that move pages and the test.
QScrollBar *shownBar(shell::BuiltScreen *s)
{
    const def::TopicRoles &r = *rolesOf(s);
    for (const QString &bar : {r.firstBar, r.secondBar, r.testBar})
        if (!bar.isEmpty() && s->isShown(bar)) return s->get<QScrollBar>(bar);
    return nullptr;
}

// A real click on a button of the shown page or test, after scrolling that
// page to its end, where the view buttons stand.
void clickViewButton(shell::BuiltScreen *s, const QString &button)
{
    QScrollBar *bar = shownBar(s);
    QVERIFY(bar);
    testing::scrollTo(bar, bar->maximum());
    QWidget *hit = testing::clickControl(s, button);
    QVERIFY2(hit && hit == s->widget(button), qPrintable(button + " is not where the click lands"));
}

// Space on a button that is shown but scrolled out of the band in view, as
// after the pupil has tabbed to it.
void pressFromKeyboard(shell::BuiltScreen *s, const QString &button)
{
    QWidget *w = s->widget(button);
    QVERIFY2(w && w->isVisibleTo(s->window()), qPrintable(button));
    QTest::keyClick(w, Qt::Key_Space);
}

// Opens a topic from the contents screen with a click on its label.
void openFromContents(Course &c, const QString &topic)
{
    QCOMPARE(c.shown(), QString("smist"));
    shell::BuiltScreen *smist = c.screen("smist");
    const QString label = QString("Label%1").arg(kOrder.indexOf(topic) + 2);
    const def::Control *ctl = smist->definition().find(label);
    QVERIFY(ctl);
    if (ctl->top + ctl->height > 6405) testing::scrollTo(smist->get<QScrollBar>("VScroll1"), 4000);
    QVERIFY(testing::clickControl(smist, label));
    QCOMPARE(c.shown(), topic);
}

}  // namespace

class TopicFramesTest : public QObject {
    Q_OBJECT
private slots:
    // Arrow clicks step a bar by 3000 up to its Max, and its frame follows.
    void scrollBarsMoveTheirFrames_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("max");
        const struct {
            const char *screen, *bar, *frame;
            int max;
        } rows[] = {
            {"astr_nauka", "VScroll1", "Frame1", 20000}, {"astr_nauka", "VScroll2", "Frame3", 8000},
            {"neb_svit", "VScroll1", "Frame1", 32200},   {"neb_svit", "VScroll2", "Frame3", 8000},
            {"kepler", "VScroll1", "Frame1", 32767},     {"kepler", "VScroll3", "Frame3", 24000},
            {"kepler", "VScroll4", "Frame4", 7000},      {"ast_spost", "VScroll1", "Frame1", 30600},
            {"ast_spost", "VScroll2", "Frame3", 8000},   {"zemla", "VScroll1", "Frame1", 31400},
            {"zemla", "VScroll2", "Frame3", 7000},       {"mis", "VScroll1", "Frame1", 23400},
            {"mis", "VScroll2", "Frame3", 7000},         {"pl_zem", "VScroll1", "Frame1", 32600},
            {"pl_zem", "VScroll2", "Frame3", 14000},     {"pl_zem", "VScroll3", "Frame4", 7000},
            {"gigan", "VScroll1", "Frame1", 32300},      {"gigan", "VScroll2", "Frame3", 18000},
            {"gigan", "VScroll3", "Frame4", 7000},       {"mal_til", "VScroll1", "Frame1", 32600},
            {"mal_til", "VScroll2", "frame3", 7000},     {"sonze", "VScroll1", "Frame1", 32200},
            {"sonze", "VScroll2", "Frame3", 7000},       {"zori", "VScroll1", "Frame1", 32000},
            {"zori", "VScroll2", "Frame3", 7000},        {"ev_zir", "VScroll1", "Frame1", 30000},
            {"ev_zir", "VScroll2", "Frame3", 7000},      {"halac", "VScroll1", "Frame1", 32600},
            {"halac", "VScroll2", "Frame3", 7000},       {"bud_vs", "VScroll1", "Frame1", 32600},
            {"bud_vs", "VScroll2", "Frame3", 7000},
        };
        for (const auto &r : rows)
            QTest::addRow("%s %s", r.screen, r.bar) << QString(r.screen) << QString(r.bar) << QString(r.frame) << r.max;
    }
    void scrollBarsMoveTheirFrames()
    {
        QFETCH(QString, screen);
        QFETCH(QString, bar);
        QFETCH(QString, frame);
        QFETCH(int, max);
        Course c;
        shell::BuiltScreen *s = c.open(screen);
        const def::TopicRoles *r = rolesOf(s);
        QVERIFY2(r, "no role table");
        // Bring up the view in which the bar is shown.
        if (bar == r->secondBar) topic::show(*s, *r, topic::View::SecondPage);
        else if (bar == r->testBar) topic::show(*s, *r, topic::View::Test);
        else QCOMPARE(bar, r->firstBar);
        auto *b = s->get<QScrollBar>(bar);
        QWidget *f = s->widget(frame);
        QVERIFY(b && f && b->isVisibleTo(s->window()) && f->isVisibleTo(s->window()));

        int expected = 0;
        do {
            expected = qMin(expected + 3000, max);
            testing::clickArrow(b, true);
            QCOMPARE(b->value(), expected);
            QCOMPARE(s->frameTop(frame), -expected);
            QCOMPARE(f->y(), def::px(-expected));
        } while (expected < max);
        testing::clickArrow(b, true);
        QCOMPARE(b->value(), max);
        QCOMPARE(s->frameTop(frame), -max);
    }

    // kepler's bar inside its first page moves nothing.
    void innerBarMovesNothing()
    {
        Course c;
        shell::BuiltScreen *s = c.open("kepler");
        QVERIFY(rolesOf(s));
        auto *inner = s->get<QScrollBar>("VScroll2");
        QVERIFY(inner && s->definition().find("VScroll2")->parent == "Frame1");
        auto others = [&] {
            QStringList st = state(s);
            st.removeIf([](const QString &line) { return line.startsWith("VScroll2 "); });
            return st;
        };
        const QStringList before = others();
        QTest::keyClick(inner, Qt::Key_Down);
        QTest::keyClick(inner, Qt::Key_PageDown);
        inner->setSliderDown(true);
        inner->setSliderPosition(20000);
        inner->setSliderDown(false);
        QCOMPARE(inner->value(), 20000);
        QCOMPARE(others(), before);
    }

    // Next-topic buttons lead through the course in order, previous-topic
    // buttons back; each topic leads only to its neighbours and the contents.
    void topicChain_data()
    {
        QTest::addColumn<bool>("forwards");
        QTest::newRow("next topic") << true;
        QTest::newRow("previous topic") << false;
    }
    void topicChain()
    {
        QFETCH(bool, forwards);
        Course c;
        const QStringList order = [&] {
            QStringList o = kOrder;
            if (!forwards) std::reverse(o.begin(), o.end());
            return o;
        }();
        shell::BuiltScreen *s = c.open(order.first());
        for (int i = 0; i < order.size(); ++i) {
            const QString here = order[i];
            const int t = kOrder.indexOf(here);
            QStringList neighbours{"smist"};
            if (t > 0) neighbours << kOrder[t - 1];
            if (t + 1 < kOrder.size()) neighbours << kOrder[t + 1];
            neighbours.sort();
            QVERIFY2(rolesOf(s), qPrintable(here + " has no role table"));
            QCOMPARE(goTargets(s), neighbours);
            if (i + 1 == order.size()) break;

            const def::Control *button = buttonTo(s, order[i + 1]);
            QVERIFY2(button, qPrintable(here + " has no button to " + order[i + 1]));
            QCOMPARE(button->kind, def::Kind::CommandButton);
            QCOMPARE(button->parent.toLower(), rolesOf(s)->navFrame.toLower());
            QCOMPARE(testing::clickControl(s, button->name), s->widget(button->name));
            QCOMPARE(c.shown(), order[i + 1]);
            QVERIFY(s->window()->isHidden());
            s = c.screen(order[i + 1]);
        }
    }

    // neb_svit names its topic buttons the other way round.
    void nebSvitButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Command2") << "Command2" << "kepler";
        QTest::newRow("Command3") << "Command3" << "astr_nauka";
    }
    void nebSvitButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, opens);
        Course c;
        shell::BuiltScreen *s = c.open("neb_svit");
        QVERIFY(testing::clickControl(s, button));
        QCOMPARE(c.shown(), opens);
    }

    void contentsButton_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString &t : kOrder) QTest::newRow(qPrintable(t)) << t;
    }
    void contentsButton()
    {
        QFETCH(QString, screen);
        Course c;
        shell::BuiltScreen *s = c.open(screen);
        const def::Control *button = buttonTo(s, "smist");
        QVERIFY(button);
        QCOMPARE(button->name, QString("Command1"));
        QCOMPARE(testing::clickControl(s, "Command1"), s->widget("Command1"));
        QCOMPARE(c.shown(), QString("smist"));
        QVERIFY(s->window()->isHidden());
    }

    // Each view button, clicked, brings up its view; the navigation frame is
    // in the test colour in test view only; no click moves a frame or a bar.
    void viewButtons_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("panes");  // frame and bar of each view; the test last
        QTest::addColumn<QStringList>("clicks");  // button, then the pane it shows
        QTest::newRow("ast_spost") << "ast_spost" << QStringList{"Frame1 VScroll1", "Frame3 VScroll2"}
                                   << QStringList{"Command4 1", "Command5 0", "Command4 1"};
        QTest::newRow("zori") << "zori" << QStringList{"Frame1 VScroll1", "Frame3 VScroll2"}
                              << QStringList{"Command5 1", "Command4 0"};
        QTest::newRow("pl_zem") << "pl_zem" << QStringList{"Frame1 VScroll1", "Frame3 VScroll2", "Frame4 VScroll3"}
                                << QStringList{"Command4 1", "Command5 0", "Command4 1", "Command6 2", "Command7 0"};
        QTest::newRow("gigan") << "gigan" << QStringList{"Frame1 VScroll1", "Frame3 VScroll2", "Frame4 VScroll3"}
                               << QStringList{"Command4 1", "Command5 0", "Command4 1", "Command6 2", "Command7 0"};
    }
    void viewButtons()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, panes);
        QFETCH(QStringList, clicks);
        Course c;
        shell::BuiltScreen *s = c.open(screen);
        QVERIFY(rolesOf(s));

        auto verifyPane = [&](int wanted) {
            for (int i = 0; i < panes.size(); ++i)
                for (const QString &name : panes[i].split(' '))
                    QVERIFY2(s->isShown(name) == (i == wanted), qPrintable(name));
            QVERIFY(s->isShown("Frame2"));
            QCOMPARE(navColour(s), wanted == panes.size() - 1 ? kTest : kTheory);
        };
        verifyPane(0);
        if (QTest::currentTestFailed()) return;
        for (const QString &step : clicks) {
            const QString button = step.section(' ', 0, 0);
            const int pane = step.section(' ', 1).toInt();
            QScrollBar *bar = shownBar(s);
            QVERIFY(bar);
            testing::scrollTo(bar, bar->maximum());
            const QStringList before = state(s);
            clickViewButton(s, button);
            if (QTest::currentTestFailed()) return;
            verifyPane(pane);
            if (QTest::currentTestFailed()) return;
            // Only what is shown changed, and the colour.
            const QStringList after = state(s);
            for (int i = 0; i < before.size() - 1; ++i)
                QCOMPARE(after[i].section(' ', 2), before[i].section(' ', 2));
            // Repeated in the view it reached (its page is hidden now, so the
            // click comes from the button itself), it changes nothing.
            qobject_cast<QAbstractButton *>(s->widget(button))->click();
            QCOMPARE(state(s), after);
        }
    }

    // Each page and the test come back where the pupil left them.
    void oneTopicScrollPositions_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("ast_spost") << "ast_spost";
        QTest::newRow("zori") << "zori";
    }
    void oneTopicScrollPositions()
    {
        QFETCH(QString, screen);
        Course c;
        shell::BuiltScreen *s = c.open(screen);
        const def::TopicRoles *r = rolesOf(s);
        QVERIFY(r);
        testing::scrollTo(s->get<QScrollBar>(r->firstBar), 15000);
        pressFromKeyboard(s, r->testButton);
        QVERIFY(s->isShown(r->testFrame));
        testing::scrollTo(s->get<QScrollBar>(r->testBar), 6000);
        pressFromKeyboard(s, r->theoryButton);
        QVERIFY(s->isShown(r->firstPage) && s->isShown(r->firstBar));
        QCOMPARE(s->barValue(r->firstBar), 15000);
        QCOMPARE(s->frameTop(r->firstPage), -15000);
        pressFromKeyboard(s, r->testButton);
        QVERIFY(s->isShown(r->testFrame) && s->isShown(r->testBar));
        QCOMPARE(s->barValue(r->testBar), 6000);
        QCOMPARE(s->frameTop(r->testFrame), -6000);
    }

    void twoPageScrollPositions_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("pl_zem") << "pl_zem";
        QTest::newRow("gigan") << "gigan";
    }
    void twoPageScrollPositions()
    {
        QFETCH(QString, screen);
        Course c;
        shell::BuiltScreen *s = c.open(screen);
        const def::TopicRoles *r = rolesOf(s);
        QVERIFY(r);
        testing::scrollTo(s->get<QScrollBar>(r->firstBar), 9000);
        pressFromKeyboard(s, r->nextPageButton);
        QVERIFY(s->isShown(r->secondPage));
        testing::scrollTo(s->get<QScrollBar>(r->secondBar), 12000);
        pressFromKeyboard(s, r->testButton);
        QVERIFY(s->isShown(r->testFrame));
        pressFromKeyboard(s, r->theoryButton);
        QVERIFY(s->isShown(r->firstPage) && s->isShown(r->firstBar));
        QCOMPARE(s->frameTop(r->firstPage), -9000);
        QCOMPARE(s->barValue(r->firstBar), 9000);
        pressFromKeyboard(s, r->nextPageButton);
        QVERIFY(s->isShown(r->secondPage) && s->isShown(r->secondBar));
        QCOMPARE(s->frameTop(r->secondPage), -12000);
        QCOMPARE(s->barValue(r->secondBar), 12000);
    }

    // Leaving a topic for the contents and coming back finds it as it was.
    void foundAsLeft_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("buttons");  // clicked in turn, each at the end of its page
        QTest::addColumn<int>("scroll");           // then the shown page or test is set here
        QTest::newRow("mis, first page") << "mis" << QStringList{} << 9000;
        QTest::newRow("halac, test") << "halac" << QStringList{"Command5"} << 3000;
        QTest::newRow("gigan, second page") << "gigan" << QStringList{"Command4"} << 6000;
        QTest::newRow("pl_zem, test") << "pl_zem" << QStringList{"Command4", "Command6"} << 4500;
    }
    void foundAsLeft()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, buttons);
        QFETCH(int, scroll);
        Course c;
        c.open("smist");
        openFromContents(c, screen);
        if (QTest::currentTestFailed()) return;
        shell::BuiltScreen *s = c.screen(screen);
        for (const QString &b : buttons) {
            clickViewButton(s, b);
            if (QTest::currentTestFailed()) return;
        }
        QScrollBar *bar = shownBar(s);
        QVERIFY(bar);
        testing::scrollTo(bar, scroll);
        const QStringList left = state(s);

        QCOMPARE(testing::clickControl(s, "Command1"), s->widget("Command1"));
        openFromContents(c, screen);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(c.screen(screen), s);
        QCOMPARE(state(s), left);
    }
};

QTEST_MAIN(TopicFramesTest)
#include "tst_topic_frames.moc"
