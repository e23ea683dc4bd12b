// Start-up, the title screen, the contents screen and shutdown.
#include "checks/fit.h"
#include "shell/icon.h"
#include "support/course.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using testing::Course;

// Drives the real screens through a Course, whose registry builds, shows and hides them by name,
// and checks the way from the title through the contents list to a topic and to the end of the
// program. Each test makes its own Course, or in one case a bare Registry over content written to
// a temporary directory, so no scroll position or built screen carries over. Moves are made with
// goTo or with simulated clicks. Positions in the definitions are in twips, and def::px turns them
// into window pixels.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnTitleOnly()
    {
        Course c;
        c.open("astr");
        // Only the title may be built at this point; any other screen is built when a move first
        // needs it.
        QCOMPARE(c.registry().builtNames(), QStringList{"astr"});
        QCOMPARE(c.shown(), QString("astr"));
        QVERIFY(c.screen("astr")->window()->isVisible());
    }

    void enterOrClickOpensContents_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Enter") << true;
        QTest::newRow("click") << false;
    }
    void enterOrClickOpensContents()
    {
        QFETCH(bool, byKey);
        Course c;
        shell::BuiltScreen *astr = c.open("astr");
        QWidget *button = astr->widget("Command1");
        // The focus widget is known only once the window is active, so the check and the key press
        // below would be unreliable without this wait.
        QVERIFY(QTest::qWaitForWindowActive(astr->window()));
        QCOMPARE(QApplication::focusWidget(), button);
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            testing::clickControl(astr, "Command1");
        QCOMPARE(c.shown(), QString("smist"));
        // The title is hidden and not destroyed, so the pointer taken before the move can still be
        // used.
        QVERIFY(astr->window()->isHidden());
        // Nothing on the contents screen leads back to the title.
        for (const def::Control &ctl : c.screen("smist")->definition().controls) QVERIFY(ctl.go != "astr");
    }

    // A move builds its target, with a native window, before the one it leaves
    // hides, and shows it only after.
    void targetReadyBeforeTheOneHides()
    {
        Course c;
        c.open("astr");
        struct OnHide : QObject {
            Course *course;
            bool seen = false, built = false, native = false, shownEarly = false;
            bool eventFilter(QObject *, QEvent *e) override
            {
                // Only the first Hide is examined, so a later one can't overwrite the snapshot.
                // Returning false lets every event go on to the window.
                if (e->type() != QEvent::Hide || seen) return false;
                seen = true;
                if (shell::BuiltScreen *s = course->screen("smist")) {
                    built = true;
                    // windowHandle() is null until the widget has a QWindow, and handle() is null
                    // until the platform window exists, so both are tested.
                    native = s->window()->windowHandle() && s->window()->windowHandle()->handle();
                    shownEarly = s->window()->isVisible();
                }
                return false;
            }
        } probe;
        probe.course = &c;
        // The probe is declared after c and so is destroyed first, which removes the filter before
        // the Course goes away.
        c.screen("astr")->window()->installEventFilter(&probe);
        c.registry().goTo("astr", "smist");
        QVERIFY(probe.seen);
        QVERIFY(probe.built);
        QVERIFY(probe.native);
        QVERIFY(!probe.shownEarly);
        QCOMPARE(c.shown(), QString("smist"));
    }

    // Read as the program reads its content: the title's definition at start,
    // another's when its screen is first built; one that fails to parse stops
    // the move with its message, and the shown screen stays.
    void definitionsParsedWhenFirstBuilt_data()
    {
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("fault");
        QTest::newRow("sound") << QByteArray("name = \"u\"\nCaption = \"Астрономія\"\nClientWidth = 600\nClientHeight = 400\nVisible = false\n")
                               << QString();
        QTest::newRow("broken") << QByteArray("name = \"u\"\nCaption = \"Астрономія\"\nClientWidth = 600\nClientHeight = 400\n"
                                              "[[control]]\nkind = \"Gauge\"\nname = \"Gauge1\"\n")
                                << QString("u/screen.toml: Gauge1: ");
    }
    void definitionsParsedWhenFirstBuilt()
    {
        QFETCH(QByteArray, second);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        auto write = [&](const QString &path, const QByteArray &bytes) {
            QVERIFY(QDir(dir.path()).mkpath(QFileInfo(path).path()));
            // The file closes when the lambda returns, so its bytes are written out before the
            // Registry reads them.
            QFile f(dir.filePath(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("index.toml", "title = \"t\"\n");
        write("t/screen.toml", "name = \"t\"\nCaption = \"Астрономія\"\nClientWidth = 600\nClientHeight = 400\n");
        write("u/screen.toml", second);
        shell::Registry r(dir.path());
        // Connected before the first show, so that a fault in the title's own definition is caught
        // and printed by the next check.
        QSignalSpy faulted(&r, &shell::Registry::faulted);
        QCOMPARE(r.titleName(), QString("t"));
        QVERIFY2(r.show("t"), faulted.isEmpty() ? "" : qPrintable(faulted.first().first().toString()));
        QCOMPARE(r.definitions().keys(), QStringList{"t"});
        r.goTo("t", "u");
        if (fault.isEmpty()) {
            QCOMPARE(faulted.count(), 0);
            QCOMPARE(r.definitions().keys(), (QStringList{"t", "u"}));
            QCOMPARE(r.shownName(), QString("u"));
        } else {
            QCOMPARE(faulted.count(), 1);
            // Only the start of the message is compared, the file and then the control, so the
            // wording after it may change.
            QVERIFY2(faulted.first().first().toString().startsWith(fault), qPrintable(faulted.first().first().toString()));
            QCOMPARE(r.builtNames(), QStringList{"t"});
            QCOMPARE(r.shownName(), QString("t"));
        }
    }

    // The window icon holds every size embedded, once the first frame is out.
    void windowIconAfterTheFirstFrame()
    {
        QList<QSize> painted;
        // The sizes run upwards because the list comparisons below depend on order. A size with no
        // PNG in the source tree is left out of the expectation.
        for (int n : {16, 24, 32, 48, 64, 128, 256})
            if (QFile::exists(QStringLiteral(SOURCE_DIR "/content/icons/%1.png").arg(n))) painted << QSize(n, n);
        QCOMPARE(shell::courseIcon().availableSizes(), painted);
        Course c;
        shell::BuiltScreen *title = c.open("astr");
        // Clears any icon set earlier, so the match at the end can only come from the call below.
        QApplication::setWindowIcon(QIcon());
        shell::setWindowIconAfterFirstFrame(title->window());
        QVERIFY(QTest::qWaitForWindowExposed(title->window()));
        // The icon may arrive some time after the window is exposed, so this keeps running the
        // event loop until the sizes match or the time runs out.
        QTRY_COMPARE(QApplication::windowIcon().availableSizes(), painted);
    }

    void closingTheShownWindowEnds()
    {
        Course c;
        c.open("astr");
        c.registry().goTo("astr", "smist");
        c.registry().goTo("smist", "kepler");
        // Attached after both moves, so it counts only what the close brings about.
        QSignalSpy ended(&c.registry(), &shell::Registry::ended);
        c.screen("kepler")->window()->close();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(c.shown(), QString());
    }

    void minimisingDoesNotEnd()
    {
        Course c;
        c.open("astr");
        QSignalSpy ended(&c.registry(), &shell::Registry::ended);
        QWidget *w = c.screen("astr")->window();
        w->showMinimized();
        // Delivers the events that come with minimising, so an end wrongly triggered by them would
        // be counted before the check.
        QCoreApplication::processEvents();
        QVERIFY(w->isMinimized());  // the platform did minimise it
        QCOMPARE(ended.count(), 0);
        w->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(c.shown(), QString("astr"));
        QCOMPARE(ended.count(), 0);
    }

    void entriesOpenTheirTopics_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("topic");
        // Label numbers run one above topic numbers, because Label1 is the heading: Label5 opens
        // topic 4, ast_spost.
        const char *rows[][2] = {{"Label2", "astr_nauka"}, {"Label3", "neb_svit"}, {"Label4", "kepler"},
                                 {"Label5", "ast_spost"}, {"Label6", "zemla"},     {"Label7", "mis"},
                                 {"Label8", "pl_zem"},    {"Label9", "gigan"},     {"Label10", "mal_til"},
                                 {"Label11", "sonze"},    {"Label12", "zori"},     {"Label13", "ev_zir"},
                                 {"Label14", "halac"},    {"Label15", "bud_vs"}};
        for (auto &r : rows) QTest::newRow(r[1]) << QString(r[0]) << QString(r[1]);
    }
    void entriesOpenTheirTopics()
    {
        QFETCH(QString, label);
        QFETCH(QString, topic);
        Course c;
        c.open("astr");
        c.registry().goTo("astr", "smist");
        shell::BuiltScreen *smist = c.screen("smist");
        const def::Control *ctl = smist->definition().find(label);
        // An entry whose bottom edge lies below 6405 is first scrolled into view, with the bar at
        // its highest value, 4000.
        if (ctl->top + ctl->height > 6405) testing::scrollTo(smist->get<QScrollBar>("VScroll1"), 4000);
        QVERIFY(testing::clickControl(smist, label));
        QCOMPARE(c.shown(), topic);
        QVERIFY(smist->window()->isHidden());
    }

    void clicksOnTheList()
    {
        Course c;
        c.open("astr");
        c.registry().goTo("astr", "smist");
        shell::BuiltScreen *smist = c.screen("smist");
        QWidget *win = smist->window();
        // The heading does nothing.
        testing::clickControl(smist, "Label1");
        QCOMPARE(c.shown(), QString("smist"));
        // The empty right end of a short entry opens it: Label6 spans window x 16..369.
        testing::clickAt(win, QPoint(366, def::px(5520) + 8));
        QCOMPARE(c.shown(), QString("zemla"));
        // smist and win are used again after this move, which relies on a built screen being shown
        // again and not rebuilt.
        c.registry().goTo("zemla", "smist");
        // Row 2520..2535 is shared by topics 1 and 2: the lower entry lies on top.
        testing::clickAt(win, QPoint(60, def::px(2520)));
        QCOMPARE(c.shown(), QString("neb_svit"));
    }

    void contentsBarSteps()
    {
        Course c;
        c.open("astr");
        c.registry().goTo("astr", "smist");
        shell::BuiltScreen *smist = c.screen("smist");
        auto *bar = smist->get<QScrollBar>("VScroll1");
        QWidget *frame = smist->widget("Frame1");
        testing::clickArrow(bar, false);  // up at 0 changes nothing
        QCOMPARE(bar->value(), 0);
        // An arrow steps by 3000 but the bar ends at 4000, so the second click moves it by only
        // 1000 and the third not at all.
        const int values[] = {3000, 4000, 4000};
        for (int v : values) {
            testing::clickArrow(bar, true);
            QCOMPARE(bar->value(), v);
            // frameTop keeps the exact twips while y() is in whole pixels: at 15 twips to a pixel,
            // 3000 puts the frame at y -200. 4000 doesn't divide evenly, so the expected y goes
            // through def::px.
            QCOMPARE(smist->frameTop("Frame1"), -v);
            QCOMPARE(frame->y(), def::px(-v));
        }
        // A drag moves the frame only when the thumb is let go.
        bar->setSliderDown(true);
        bar->setSliderPosition(1500);
        QCOMPARE(smist->frameTop("Frame1"), -4000);
        bar->setSliderDown(false);
        // The released position is taken as it is, not rounded to the arrows' step of 3000.
        QCOMPARE(smist->frameTop("Frame1"), -1500);
    }

    void contentsKeepsItsScroll()
    {
        Course c;
        c.open("astr");
        c.registry().goTo("astr", "smist");
        shell::BuiltScreen *smist = c.screen("smist");
        testing::scrollTo(smist->get<QScrollBar>("VScroll1"), 4000);
        QVERIFY(testing::clickControl(smist, "Label13"));
        QCOMPARE(c.shown(), QString("ev_zir"));
        c.registry().goTo("ev_zir", "smist");
        // The bar and the frame are checked separately, since a reset of either one alone would
        // leave them out of step.
        QCOMPARE(smist->get<QScrollBar>("VScroll1")->value(), 4000);
        QCOMPARE(smist->frameTop("Frame1"), -4000);
    }

    void longEntriesLineCounts()
    {
        Course c;
        const def::ScreenDefinition &smist = c.registry().definitions()["smist"];
        QMap<QString, int> expected{{"Label2", 6}, {"Label3", 3}, {"Label4", 2}, {"Label5", 5}};
        for (const fit::LabelFit &l : fit::labels(smist)) {
            // contains() comes first because operator[] on this map would insert a zero for a
            // missing name. Just the four long entries have a fixed line count, while every label
            // has to fit.
            if (expected.contains(l.label->name)) QCOMPARE(l.used, expected[l.label->name]);
            QVERIFY2(l.fits(), qPrintable(l.label->name));
        }
    }

    void titleLabelsShowThePicture()
    {
        Course c;
        shell::BuiltScreen *astr = c.open("astr");
        const QImage shot = astr->window()->grab().toImage();
        for (const char *name : {"Label1", "Label2"}) {
            // geometry() is relative to the parent, so it matches pixels of the shot only while
            // the labels are direct children of the window and the grab is unscaled.
            const QRect r = astr->widget(name)->geometry();
            int yellow = 0, picture = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor px = shot.pixelColor(x, y);
                    // Full yellow such as (255, 255, 0) counts as text. A grey edge pixel such as
                    // (128, 128, 128) counts as neither, because its blue doesn't exceed its red.
                    if (px.red() > 200 && px.green() > 200 && px.blue() < 100) ++yellow;
                    else if (px.blue() > px.red()) ++picture;  // the blue landscape
                }
            QVERIFY2(yellow > 50, name);
            // An opaque label background would hide the landscape and fail here: a label of 100 by
            // 20 pixels needs more than 1000 bluish ones.
            QVERIFY2(picture > r.width() * r.height() / 2, name);
        }
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
