// A built screen and each behaviour attached to it, on small fixtures: the
// signals a screen raises, what its widgets draw, the tab order, and
// navigation, scrolled frames, topic views and the self-test.
#include "behaviour/navigation.h"
#include "behaviour/scrolling.h"
#include "selftest/questions.h"
#include "shell/loader.h"
#include "shell/registry.h"
#include "shell/text.h"
#include "topic/views.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A window 400 × 300 px, white, and its controls.
QByteArray window(const char *name, const QByteArray &rest)
{
    // Twips are 15 to a pixel, so 6000 × 4500 gives the 400 × 300. The window's own keys come
    // before rest because TOML gives a key that follows a table header to that table. Rest can
    // therefore start with more window keys, such as Visible, but must put them ahead of any
    // [topic] or [[control]].
    return QByteArray("name = \"") + name
        + "\"\nCaption = \"Астрономія\"\nClientWidth = 6000\nClientHeight = 4500\nBackColor = 0xFFFFFF\n" + rest;
}

// One [[control]] table, to be added after window() or another control. The props must end with a
// newline, since some callers append a further key to them.
QByteArray control(const char *kind, const char *name, const QByteArray &props)
{
    return QByteArray("\n[[control]]\nkind = \"") + kind + "\"\nname = \"" + name + "\"\n" + props;
}

// A fixture that doesn't parse ends the whole run through qFatal with the loader's message, so
// callers get a definition without having to check for one.
def::ScreenDefinition parsed(const QByteArray &toml)
{
    def::LoadError err;
    auto s = def::parse("t/screen.toml", toml, &err);
    if (!s) qFatal("%s", qPrintable(err.message));
    return *s;
}

// Six controls: a frame, a label in it, an option array of two, a bar moving
// the frame and a push button, their tab order unlike their order in the file.
def::ScreenDefinition fixture()
{
    // The sizes fit each other. Frame1 is 600 px high in a window of 300, and the bar's Max of
    // 4500 twips is just the 300 px that don't fit. The bar and the button stand right of the
    // frame, which ends at x 300, so nothing covers them. Only Label1 has a target, "u"; the tests
    // of navigation need the options to have none.
    return parsed(window("t", "")
                  + control("Frame", "Frame1", "Left = 0\nTop = 0\nWidth = 4500\nHeight = 9000\nCaption = \"Рамка\"\n")
                  + control("Label", "Label1", "parent = \"Frame1\"\nLeft = 300\nTop = 600\nWidth = 3000\nHeight = 495\nCaption = \"Текст\"\ngo = \"u\"\n")
                  + control("OptionButton", "Option1", "parent = \"Frame1\"\nIndex = 0\nLeft = 300\nTop = 1500\nWidth = 3000\nHeight = 375\nCaption = \"так\"\nTabIndex = 3\n")
                  + control("OptionButton", "Option1", "parent = \"Frame1\"\nIndex = 1\nLeft = 300\nTop = 2100\nWidth = 3000\nHeight = 375\nCaption = \"ні\"\nTabIndex = 1\n")
                  + control("VScrollBar", "VScroll1", "Left = 5745\nTop = 0\nWidth = 255\nHeight = 4500\nMax = 4500\nSmallChange = 300\nmoves = \"Frame1\"\nTabIndex = 2\n")
                  + control("CommandButton", "Command1", "Left = 4500\nTop = 4005\nWidth = 1200\nHeight = 495\nCaption = \"далі\"\nTabIndex = 0\n"));
}

// The widget is shown first so that its layout and visibility are settled before it is drawn.
// RGB32 drops the alpha, so pixels can be compared with plain opaque colours.
QImage shot(QWidget *w)
{
    w->show();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The width in pixels from the first to the last dark column of r, both included and with the gaps
// between them: dark columns 4 and 13 alone give 10. Without ink it returns 0 and leaves first and
// last at -1. It reads dark on light, so the background must have a lightness of 128 or more.
int inkColumns(const QImage &img, const QRect &r, int *first, int *last)
{
    *first = -1;
    *last = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (img.pixelColor(x, y).lightness() < 128) {
                // Columns are read from left to right, so first is set once and last is
                // overwritten until the end.
                if (*first < 0) *first = x;
                *last = x;
                // One dark pixel is enough for a column.
                break;
            }
    return *first < 0 ? 0 : *last - *first + 1;
}

}  // namespace

// Each test builds its own screen and attaches just the behaviour it checks, so the tests share no
// state but the fonts. Qt Test runs a function once for each row of its _data function.
class ScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, so the fonts are there before any caption is
    // measured or drawn.
    void initTestCase() { text::registerFonts(); }

    void clicksAndBarsRaiseSignals()
    {
        // No behaviour is attached, so the click on Label1 raises its signal but its target "u" is
        // not followed.
        shell::BuiltScreen s(fixture());
        QSignalSpy clicked(&s, &shell::BuiltScreen::clicked);
        QSignalSpy bar(&s, &shell::BuiltScreen::barChanged);
        s.window()->show();
        QTest::mouseClick(s.widget("Label1"), Qt::LeftButton);
        s.get<QRadioButton>("Option1", 1)->click();
        s.get<QScrollBar>("VScroll1")->setValue(600);
        // The label and the option give one click each; the bar reports through its own signal and
        // adds none here.
        QCOMPARE(clicked.count(), 2);
        // A control without an Index reports -1, which tells it from element 0 of an array.
        QCOMPARE(clicked[0], (QList<QVariant>{"Label1", -1}));
        QCOMPARE(clicked[1], (QList<QVariant>{"Option1", 1}));
        QCOMPARE(bar.count(), 1);
        QCOMPARE(bar[0], (QList<QVariant>{"VScroll1", 600}));
    }

    // A label's click is a press and a release inside it.
    void labelClickReleasedOutside()
    {
        shell::BuiltScreen s(fixture());
        QSignalSpy clicked(&s, &shell::BuiltScreen::clicked);
        s.window()->show();
        QWidget *l = s.widget("Label1");
        QTest::mousePress(l, Qt::LeftButton, {}, QPoint(5, 5));
        // The label is 200 px wide, so this release is at x 205, just past its right edge. It is
        // sent to the label all the same, as a widget keeps the mouse while a button is held.
        QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(l->width() + 5, 5));
        QCOMPARE(clicked.count(), 0);
        QTest::mousePress(l, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(l->width() - 5, 5));
        // The count runs on from the first pair, so 1 means that only the second pair, released at
        // x 195, was a click.
        QCOMPARE(clicked.count(), 1);
    }

    // Tab moves through the controls by TabIndex, not by their order in the file.
    void tabOrder()
    {
        shell::BuiltScreen s(fixture());
        QList<QWidget *> chain;
        QWidget *first = s.widget("Command1");
        // The focus chain is a ring that also holds widgets Tab skips, such as labels, so only
        // those with TabFocus are kept. The walk ends back at Command1, or at ten widgets if the
        // ring doesn't lead there.
        QWidget *w = first;
        do {
            if (w->focusPolicy() & Qt::TabFocus) chain << w;
            w = w->nextInFocusChain();
        } while (w != first && chain.size() < 10);
        QList<QWidget *> expected{s.widget("Command1"), s.widget("Option1", 1), s.widget("VScroll1"), s.widget("Option1", 0)};
        // The same filter is put on the expected list, so the order is compared whether or not the
        // bar takes Tab.
        expected.removeIf([](QWidget *x) { return !(x->focusPolicy() & Qt::TabFocus); });
        QCOMPARE(chain, expected);
        // Of the four controls at most one may have been filtered out; otherwise two short lists
        // could agree and prove nothing.
        QVERIFY(chain.size() >= 3);
    }

    // A frame with BorderStyle 1 draws an etched line and its caption; one with 0 neither.
    void frameBorderAndCaption_data()
    {
        QTest::addColumn<int>("borderStyle");
        QTest::newRow("border") << 1;
        QTest::newRow("none") << 0;
    }
    void frameBorderAndCaption()
    {
        QFETCH(int, borderStyle);
        shell::BuiltScreen s(parsed(window("t", control("Frame", "Frame1",
                                                         "Left = 0\nTop = 0\nWidth = 3000\nHeight = 1500\nBackColor = 0xFFFFFF\n"
                                                         "Caption = \"Рамка\"\nBorderStyle = " + QByteArray::number(borderStyle) + "\n"))));
        const QImage img = shot(s.window());
        // Frame and window are both white, so any other colour on the edge must come from the
        // border line.
        const QColor white(255, 255, 255);
        // The left edge, half way down; and the caption's row, from x 8.
        const bool line = img.pixelColor(0, 50) != white;
        int first, last;
        // The strip starts at x 4, clear of the left edge line. A span of more than 10 px counts
        // as text.
        const bool caption = inkColumns(img, QRect(4, 0, 80, 14), &first, &last) > 10;
        QCOMPARE(line, borderStyle == 1);
        QCOMPARE(caption, borderStyle == 1);
    }

    // Alignment 2 centres each line; 0 sets it on the left.
    void alignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << 0;
        QTest::newRow("centred") << 2;
    }
    void alignment()
    {
        QFETCH(int, alignment);
        shell::BuiltScreen s(parsed(window("t", control("Label", "Label1",
                                                         "Left = 0\nTop = 0\nWidth = 4500\nHeight = 255\nBackColor = 0xFFFFFF\n"
                                                         "Caption = \"Сонце\"\nAlignment = " + QByteArray::number(alignment) + "\n"))));
        // The label is 300 × 17 px at the window's corner, so the rectangle measured below is
        // exactly the label.
        const QImage img = shot(s.window());
        int first, last;
        QVERIFY(inkColumns(img, QRect(0, 0, 300, 17), &first, &last) > 10);
        if (alignment == 0) {
            // Two pixels are left for the blank margin a glyph may have on its left.
            QVERIFY(first <= 2);
        } else {
            // The label's middle is x 150. Ink from 128 to 171, for instance, gives 149, within
            // the 3 px allowed for uneven glyph margins.
            const int middle = (first + last) / 2;
            QVERIFY2(qAbs(middle - 150) <= 3, qPrintable(QString::number(middle)));
        }
    }

    // An option button's whole rectangle shows its back colour.
    void optionFilledInItsColour()
    {
        shell::BuiltScreen s(parsed(window("t", control("OptionButton", "Option1",
                                                         "Index = 0\nLeft = 0\nTop = 0\nWidth = 3000\nHeight = 375\n"
                                                         "BackColor = 0x0000C0\nCaption = \"так\"\n"))));
        const QImage img = shot(s.window());
        // Colours in the file have red in the lowest byte, so 0x0000C0 is a red of 192. The button
        // is 200 × 25 px: one point lies half way down, the other just under the top edge.
        QCOMPARE(img.pixelColor(190, 12), QColor(0xC0, 0, 0));  // right of the caption
        QCOMPARE(img.pixelColor(190, 1), QColor(0xC0, 0, 0));
    }

    void navigationOpensTheTarget()
    {
        QMap<QString, def::ScreenDefinition> defs{{"t", fixture()}, {"u", parsed(window("u", ""))}};
        shell::Registry r(defs);
        // Connected before the first show, so that "t" gets its navigation when it is built, and
        // "u" later.
        QObject::connect(&r, &shell::Registry::screenBuilt, &r, [&r](shell::BuiltScreen *s) { behaviour::attachNavigation(*s, r); });
        shell::BuiltScreen *s = r.show("t");
        // The window left is hidden before the next one shows: one window on view at a time.
        bool leftWasHidden = false;
        struct ShowWatch : QObject {
            std::function<void()> onShow;
            bool eventFilter(QObject *, QEvent *e) override
            {
                // The moment of the Show event is what matters: after the click both orders of
                // hiding and showing would look the same. Returning false lets the event go on to
                // the window.
                if (e->type() == QEvent::Show) onShow();
                return false;
            }
        } watch;
        watch.onShow = [&] { leftWasHidden = s->window()->isHidden(); };
        // "t" is already built, so this puts the watch on "u" alone.
        QObject::connect(&r, &shell::Registry::screenBuilt, &r, [&watch](shell::BuiltScreen *b) { b->window()->installEventFilter(&watch); });
        QTest::mouseClick(s->widget("Label1"), Qt::LeftButton);
        QCOMPARE(r.shownName(), QString("u"));
        QVERIFY(leftWasHidden);
        // An option without a target leads nowhere.
        r.goTo("u", "t");
        s->get<QRadioButton>("Option1", 0)->click();
        QCOMPARE(r.shownName(), QString("t"));
    }

    void titleIsTheOneVisibleScreen()
    {
        def::ScreenDefinition t = fixture(), u = parsed(window("u", "Visible = false\n"));
        QCOMPARE(shell::Registry({{"t", t}, {"u", u}}).titleName(), QString("t"));
        // With two visible screens there is no single title, and the name is empty.
        u.visible = true;
        QCOMPARE(shell::Registry({{"t", t}, {"u", u}}).titleName(), QString());
    }

    void scrollingMovesTheFrame()
    {
        shell::BuiltScreen s(fixture());
        behaviour::attachScrolling(s);
        auto *bar = s.get<QScrollBar>("VScroll1");
        bar->setValue(600);
        QCOMPARE(s.frameTop("Frame1"), -600);
        // 600 twips are 40 px, and the frame moves up as the bar's value grows.
        QCOMPARE(s.widget("Frame1")->y(), -40);
        bar->setValue(4500);
        // At Max the frame's top is at -300 and its bottom at 300, the window's lower edge; x and
        // size stay as they were.
        QCOMPARE(s.widget("Frame1")->geometry(), QRect(0, -300, 300, 600));
    }

    // The test and theory buttons swap the page and the test frame and recolour the navigation frame.
    void topicViews()
    {
        // The topic has no second page and no bars, so those roles stay empty. The colours have
        // blue in the highest byte: theory is green and test is blue.
        const QByteArray roles = "[topic]\nnumber = 3\nfirst_page = \"Frame1\"\ntest_frame = \"Frame2\"\nnav_frame = \"Frame3\"\n"
                                 "test_button = \"Command1\"\ntheory_button = \"Command2\"\ntheory_colour = 0x00FF00\ntest_colour = 0xFF0000\n";
        const QByteArray frame = "Left = 0\nTop = 0\nWidth = 6000\nHeight = 3000\nCaption = \"x\"\nBorderStyle = 0\n";
        shell::BuiltScreen s(parsed(window("t", roles)
                                    + control("Frame", "Frame1", frame)
                                    + control("Frame", "Frame2", frame + "Visible = false\n")
                                    + control("Frame", "Frame3", "Left = 0\nTop = 3000\nWidth = 6000\nHeight = 1500\nCaption = \"x\"\n")
                                    + control("CommandButton", "Command1", "parent = \"Frame3\"\nLeft = 0\nTop = 0\nWidth = 1500\nHeight = 495\nCaption = \"Тест\"\n")
                                    + control("CommandButton", "Command2", "parent = \"Frame3\"\nLeft = 1500\nTop = 0\nWidth = 1500\nHeight = 495\nCaption = \"Теорія\"\n")));
        topic::attach(s);
        auto *nav = s.get<shell::FrameWidget>("Frame3");
        // The screen starts in the theory view, because Frame2 is built hidden.
        s.get<QPushButton>("Command1")->click();
        QVERIFY(s.isShown("Frame2") && !s.isShown("Frame1"));
        QCOMPARE(nav->backColor(), QColor(0, 0, 255));
        QCOMPARE(topic::current(s, *s.definition().topic), topic::View::Test);
        s.get<QPushButton>("Command2")->click();
        QVERIFY(s.isShown("Frame1") && !s.isShown("Frame2"));
        QCOMPARE(nav->backColor(), QColor(0, 255, 0));
    }

    // A choice shows the label tied to its index and hides the question's others.
    void selfTestShowsTheTiedLabel()
    {
        // A label's name ends in topic, question and place: prav321 is the right word for question
        // 2 of topic 3, and nepr32k goes with the k-th entry of wrong.
        QByteArray toml = window("t", "[topic]\nnumber = 3\n[[question]]\nq = 2\nkey = 4\nwrong = [1, 2, 3]\n");
        for (int i = 1; i <= 4; ++i)
            toml += control("OptionButton", "Option2", "Index = " + QByteArray::number(i) + "\nLeft = 0\nTop = "
                                                           + QByteArray::number(i * 400) + "\nWidth = 1500\nHeight = 375\nCaption = \"o\"\n");
        for (const char *l : {"prav321", "nepr321", "nepr322", "nepr323"})
            toml += control("Label", l, "Left = 3000\nTop = 0\nWidth = 1500\nHeight = 255\nCaption = \"w\"\nVisible = false\n");
        shell::BuiltScreen s(parsed(toml));
        selftest::attach(s);
        s.get<QRadioButton>("Option2", 2)->click();
        QVERIFY(s.isShown("nepr322"));
        QVERIFY(!s.isShown("prav321") && !s.isShown("nepr321") && !s.isShown("nepr323"));
        // Index 4 is the key, so the right word replaces nepr322 from the choice before.
        s.get<QRadioButton>("Option2", 4)->click();
        QVERIFY(s.isShown("prav321") && !s.isShown("nepr322"));
    }
};

QTEST_MAIN(ScreenTest)
#include "tst_screen.moc"
