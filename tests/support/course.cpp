/*
 * Drives the course's screens from tests with simulated mouse events and checks what is then
 * shown. A Course owns the registry that builds and shows screens; the helpers find a control by
 * name, clip it to what is visible and click whatever lies on top there. The verify functions
 * first open a screen, then choose a view, then scroll, and only then click or measure, since each
 * step depends on the one before. Their checks return from the function on failure, so a caller
 * that goes on must ask QTest whether the test has failed.
 */
#include "support/course.h"

#include "course/behaviours.h"
#include "shell/widgets.h"
#include "topic/views.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace testing {

Course::Course()
{
    // Parsed once per run: every course starts from the same definitions.
    static const QMap<QString, def::ScreenDefinition> defs = [] {
        QStringList faults;
        auto d = shell::Registry::embedded(&faults);
        // Faults are only logged; the tests run on the definitions that were returned.
        if (!faults.isEmpty()) qWarning() << faults;
        return d;
    }();
    registry_ = std::make_unique<shell::Registry>(defs);
    course::attachBehaviours(*registry_);
}

shell::BuiltScreen *Course::open(const QString &name) { return registry_->show(name); }

QWidget *clickAt(QWidget *window, QPoint pos)
{
    QWidget *target = window->childAt(pos);
    // childAt gives the deepest visible child and passes over those transparent to the mouse; a
    // bare spot belongs to the window. The result tells the caller who really got the click.
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, pos));
    return target;
}

QWidget *clickControl(shell::BuiltScreen *screen, const QString &name, std::optional<int> index)
{
    QWidget *w = screen ? screen->widget(name, index) : nullptr;
    if (!w) return nullptr;
    QWidget *win = screen->window();
    // The part of the control inside the client area and inside its frame.
    QRect r(w->mapTo(win, QPoint(0, 0)), w->size());
    // Clips to the direct parent, then to the window. If a frame shows only the top 20 rows of a
    // control 40 high, the click lands on row 9, not on the hidden row 19.
    if (QWidget *p = w->parentWidget(); p && p != win) r &= QRect(p->mapTo(win, QPoint(0, 0)), p->size());
    r &= win->rect();
    if (r.isEmpty()) return nullptr;
    return clickAt(win, r.center());
}

QRect barPart(QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    // initFrom fills in only the general widget state; the range, position and steps must be
    // copied by hand or the style would place the thumb and tracks wrongly.
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

void clickArrow(QScrollBar *bar, bool down)
{
    const QRect r = barPart(bar, down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
}

// From 0 to 250 with a step of 100, two clicks reach 200 and the drag does the last 50. A lower
// target takes the drag alone. A target above the maximum leaves the bar at its maximum, which
// reach then reports.
void scrollTo(QScrollBar *bar, int value)
{
    while (bar->value() + bar->singleStep() <= value && bar->value() < bar->maximum()) clickArrow(bar, true);
    if (bar->value() != value) {
        // Drag the thumb: the value follows only when it is let go.
        bar->setSliderDown(true);
        bar->setSliderPosition(value);
        bar->setSliderDown(false);
    }
}

QStringList shownFeedback(shell::BuiltScreen *screen, int topic, int question)
{
    QStringList out;
    QStringList names{def::rightLabelName(topic, question)};
    for (int k = 1; k <= 3; ++k) names << def::wrongLabelName(topic, question, k);
    // isHidden() reads the label's own flag, so a label inside a hidden frame still counts;
    // verifyQuestion tests real visibility separately.
    for (const QString &n : names)
        if (auto *l = screen->get<shell::LabelWidget>(n); l && !l->isHidden()) out << l->caption();
    return out;
}

namespace {

// Scrolls the test frame so that the widget's rows are in view above the navigation frame.
void bringIntoView(shell::BuiltScreen *s, QWidget *w)
{
    const def::TopicRoles &r = *s->definition().topic;
    auto *bar = s->get<QScrollBar>(r.testBar);
    const int yInFrame = w->y();
    const int visible = def::px(5880);
    int v = bar->value();
    // w->y() is relative to the parent, so the widget must be a direct child of the scrolled
    // frame. With 400 rows visible, a widget at row 700 asks for a shift of 500 rows, turned into
    // twips and kept within the bar's range.
    if (yInFrame - def::px(v) < 0 || yInFrame + w->height() - def::px(v) > visible) {
        // Highest bar value that still shows the widget's top near the middle.
        v = qBound(bar->minimum(), (yInFrame - visible / 2) * def::kTwipsPerPixel, bar->maximum());
        bar->setSliderDown(true);
        bar->setSliderPosition(v);
        bar->setSliderDown(false);
    }
}

}  // namespace

void verifyQuestion(Course &course, const QString &name, const KeyRow &row)
{
    shell::BuiltScreen *s = course.open(name);
    QVERIFY(s);
    const def::TopicRoles &r = *s->definition().topic;
    topic::show(*s, r, topic::View::Test);
    const int t = r.number;
    QList<int> indexes = row.wrong;
    // The key goes first, so position 0 expects the right label and position i the i-th wrong one:
    // key 2 with wrong 0, 1, 3 ties option 0 to wrong label 1.
    indexes.prepend(row.key);
    for (int i = 0; i < indexes.size(); ++i) {
        const int index = indexes[i];
        QWidget *option = s->widget(QStringLiteral("Option%1").arg(row.q), index);
        QVERIFY2(option, qPrintable(QStringLiteral("Option%1(%2)").arg(row.q).arg(index)));
        bringIntoView(s, option);
        QVERIFY(clickControl(s, QStringLiteral("Option%1").arg(row.q), index));
        const QString label = i == 0 ? def::rightLabelName(t, row.q) : def::wrongLabelName(t, row.q, i);
        const QString word = i == 0 ? row.rightWord : row.wrongWord;
        const QString what = QStringLiteral("question %1, option %2").arg(row.q).arg(index);
        // Comparing the whole list also proves that the label of the previous choice is gone.
        QCOMPARE(shownFeedback(s, t, row.q), QStringList{word});
        // The wrong labels share one word, so the caption cannot tell them apart; the tied one is
        // looked up by name.
        auto *l = s->get<shell::LabelWidget>(label);
        QVERIFY2(l && !l->isHidden(), qPrintable(what));
        QCOMPARE(s->definition().find(label)->top, row.spotTop);
        QVERIFY2(l->isVisibleTo(s->window()), qPrintable(what));
    }
}

QRect rectInWindow(shell::BuiltScreen *s, QWidget *w) { return QRect(w->mapTo(s->window(), QPoint(0, 0)), w->size()); }

bool wholeInView(shell::BuiltScreen *s, QWidget *w)
{
    QWidget *win = s->window();
    const QRect r = rectInWindow(s, w);
    const bool topmost = w->testAttribute(Qt::WA_TransparentForMouseEvents) || win->childAt(r.center()) == w;
    // bottom() is the last row inside the control, so one that ends exactly at the band's edge
    // still passes.
    return w->isVisibleTo(win) && r.top() >= 0 && r.bottom() < def::px(kBand) && topmost;
}

QScrollBar *barOf(shell::BuiltScreen *s, topic::View view)
{
    const def::TopicRoles &r = *s->definition().topic;
    return s->get<QScrollBar>(view == topic::View::FirstPage    ? r.firstBar
                              : view == topic::View::SecondPage ? r.secondBar
                                                                : r.testBar);
}

QWidget *widgetByKey(shell::BuiltScreen *s, const QString &key)
{
    // "Option1/2" gives the name Option1 and index 2; a key without a slash gives no index, which
    // is not the same as index 0.
    const std::optional<int> index = key.contains('/') ? std::optional(key.section('/', 1).toInt()) : std::nullopt;
    return s->widget(key.section('/', 0, 0), index);
}

namespace {

// showAt's steps, as a void function so that they may fail with QVERIFY.
void reach(Course &course, const QString &name, topic::View view, int value, shell::BuiltScreen *&out)
{
    shell::BuiltScreen *s = course.open(name);
    QVERIFY2(s && s->definition().topic, qPrintable(name));
    topic::show(*s, *s->definition().topic, view);
    QScrollBar *bar = barOf(s, view);
    QVERIFY(bar);
    scrollTo(bar, value);
    QCOMPARE(bar->value(), value);
    // Set last, so the caller's pointer stays null if a check above has returned early.
    out = s;
}

QString frameOf(const def::TopicRoles &r, topic::View view)
{
    return view == topic::View::FirstPage ? r.firstPage : view == topic::View::SecondPage ? r.secondPage : r.testFrame;
}

}  // namespace

shell::BuiltScreen *showAt(Course &course, const QString &name, topic::View view, int value)
{
    shell::BuiltScreen *s = nullptr;
    reach(course, name, view, value, s);
    return s;
}

void verifyEnd(Course &course, const QString &name, topic::View view, int value, const QStringList &whole,
               const QStringList &cut, const QStringList &mayReachBeyond)
{
    shell::BuiltScreen *s = showAt(course, name, view, value);
    // The failure is already recorded by reach. Past this point the screen has a topic and the
    // view has its bar.
    if (!s) return;
    for (const QString &key : whole) {
        QWidget *w = widgetByKey(s, key);
        QVERIFY2(w && wholeInView(s, w), qPrintable(key));
    }
    for (const QString &key : cut) {
        QWidget *w = widgetByKey(s, key);
        QVERIFY2(w && w->isVisibleTo(s->window()) && !wholeInView(s, w), qPrintable(key));
    }
    // Both terms are twips: a maximum of 3000 makes 8880 the last reachable row, and a child may
    // end exactly there.
    const int lastRow = barOf(s, view)->maximum() + kBand;
    for (const def::Control *child : s->definition().childrenOf(frameOf(*s->definition().topic, view)))
        if (!mayReachBeyond.contains(child->name))
            QVERIFY2(child->top + child->height <= lastRow, qPrintable(child->key()));
}

}  // namespace testing
