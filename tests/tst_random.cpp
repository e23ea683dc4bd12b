// Random input on the whole course, started as the program starts it: clicks
// (some double), keys, wheel turns, thumb drags, arrow and track clicks and
// context menus, all through the shown window as the window system delivers
// them. After every event the course's invariants are checked on every built
// screen. RANDOM_SEED and RANDOM_EVENTS choose the run; a failure names the
// seed and the event, so that it can be replayed.
#include "course/behaviours.h"
#include "shell/registry.h"
#include "shell/toolkit.h"
#include "support/course.h"
#include "topic/views.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <map>
#include <random>

namespace {

// The course's invariants on one built screen; each broken one as a line.
QStringList violations(shell::BuiltScreen &s)
{
    QStringList out;
    const def::ScreenDefinition &d = s.definition();
    auto fault = [&](const QString &what) { out << QStringLiteral("%1: %2").arg(d.name, what); };

    // A moved frame stands at minus its bar's value, in twips and on the floored pixel.
    for (const def::Control &c : d.controls) {
        if (c.kind != def::Kind::VScrollBar || c.moves.isEmpty()) continue;
        const int v = s.barValue(c.name);
        QWidget *frame = s.widget(c.moves);
        if (s.frameTop(c.moves) != -v || !frame || frame->y() != def::px(-v))
            fault(QStringLiteral("%1 at Top %2 (y %3), %4 at %5").arg(c.moves).arg(s.frameTop(c.moves)).arg(frame ? frame->y() : 0)
                      .arg(c.name).arg(v));
    }
    if (!d.topic) return out;
    const def::TopicRoles &r = *d.topic;

    // At most one word per question; a chosen option shows the word tied to it.
    for (const def::Question &q : d.questions) {
        QStringList shown;
        if (s.isShown(def::rightLabelName(r.number, q.number))) shown << def::rightLabelName(r.number, q.number);
        for (int k = 1; k <= 3; ++k)
            if (s.isShown(def::wrongLabelName(r.number, q.number, k))) shown << def::wrongLabelName(r.number, q.number, k);
        if (shown.size() > 1) fault(QStringLiteral("question %1 shows %2").arg(q.number).arg(shown.join(", ")));
        for (const def::Control *o : d.array(def::optionArrayName(q.number))) {
            auto *b = s.get<QRadioButton>(o->name, o->index);
            if (!b || !b->isChecked()) continue;
            const int tie = *o->index == q.key ? 0 : int(q.wrong.indexOf(*o->index)) + 1;
            const QString label = tie == 0 ? def::rightLabelName(r.number, q.number) : def::wrongLabelName(r.number, q.number, tie);
            if (!s.isShown(label)) fault(QStringLiteral("%1 chosen, %2 not shown").arg(o->key(), label));
        }
    }

    // The view: one pane shown, with its own bar, and the navigation frame in the view's colour.
    const struct {
        const QString &frame, &bar;
    } panes[] = {{r.firstPage, r.firstBar}, {r.secondPage, r.secondBar}, {r.testFrame, r.testBar}};
    int shownPanes = 0;
    for (const auto &p : panes) {
        if (p.frame.isEmpty()) continue;
        shownPanes += s.isShown(p.frame);
        if (s.isShown(p.frame) != s.isShown(p.bar))
            fault(QStringLiteral("%1 %2 but its bar %3 %4").arg(p.frame, s.isShown(p.frame) ? "shown" : "hidden", p.bar,
                                                              s.isShown(p.bar) ? "shown" : "hidden"));
    }
    if (shownPanes != 1) fault(QStringLiteral("%1 panes shown").arg(shownPanes));
    const bool test = topic::current(s, r) == topic::View::Test;
    auto *nav = s.get<shell::FrameWidget>(r.navFrame);
    if (!nav || !s.isShown(r.navFrame) || nav->backColor() != (test ? r.testColour : r.theoryColour).toQColor())
        fault(QStringLiteral("navigation frame %1 in the wrong colour for the %2 view").arg(r.navFrame, test ? "test" : "theory"));
    return out;
}

class Monkey {
public:
    Monkey(shell::Registry &registry, quint32 seed) : registry_(registry), random_(seed) {}

    // Sends one random event to the shown window and lets the course answer it.
    // Returns what was sent.
    QString step()
    {
        shell::BuiltScreen *s = registry_.built(registry_.shownName());
        if (!s) return QStringLiteral("nothing shown");
        win_ = s->window();
        const int roll = pick(100);
        QString what;
        if (roll < 30) what = clickAt(randomPoint(win_->rect()));
        else if (roll < 50) what = clickControl(*s);
        else if (roll < 72) what = key();
        else if (roll < 82) what = barClick(*s);
        else if (roll < 88) what = drag(*s);
        else if (roll < 96) what = wheel(*s);
        else what = otherButton(*s);
        QCoreApplication::processEvents();
        ++counts_[what.section(' ', 0, 0)];
        return QStringLiteral("%1 on %2").arg(what, s->definition().name);
    }

    const std::map<QString, int> &counts() const { return counts_; }

private:
    int pick(int n) { return n > 1 ? std::uniform_int_distribution<int>(0, n - 1)(random_) : 0; }
    QPoint randomPoint(const QRect &r) { return QPoint(r.left() + pick(r.width()), r.top() + pick(r.height())); }
    QWindow *window() const { return win_->windowHandle(); }
    QRect inWindow(QWidget *w) const
    {
        QRect r(w->mapTo(win_, QPoint(0, 0)), w->size());
        if (QWidget *p = w->parentWidget(); p && p != win_) r &= QRect(p->mapTo(win_, QPoint(0, 0)), p->size());
        return r & win_->rect();
    }

    QString clickAt(QPoint p, const QString &on = {})
    {
        const bool twice = pick(10) == 0;
        if (twice) QTest::mouseDClick(window(), Qt::LeftButton, {}, p);
        else QTest::mouseClick(window(), Qt::LeftButton, {}, p);
        return QStringLiteral("%1 at %2,%3%4").arg(twice ? "double-click" : "click").arg(p.x()).arg(p.y()).arg(on);
    }

    // A click inside a shown control, where it is not covered by its frame's edge.
    QString clickControl(shell::BuiltScreen &s)
    {
        QList<QPair<QString, QRect>> shown;
        for (const def::Control &c : s.definition().controls)
            if (QWidget *w = s.widget(c.name, c.index); w && w->isVisibleTo(win_))
                if (const QRect r = inWindow(w); !r.isEmpty()) shown << qMakePair(c.key(), r);
        if (shown.isEmpty()) return clickAt(randomPoint(win_->rect()));
        const auto &[name, r] = shown[pick(int(shown.size()))];
        return clickAt(randomPoint(r), " in " + name);
    }

    QString key()
    {
        static const struct {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char *name;
        } keys[] = {{Qt::Key_Tab, {}, "Tab"},         {Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab"},
                    {Qt::Key_Return, {}, "Return"},   {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
                    {Qt::Key_Space, {}, "Space"},     {Qt::Key_Up, {}, "Up"},
                    {Qt::Key_Down, {}, "Down"},       {Qt::Key_Left, {}, "Left"},
                    {Qt::Key_Right, {}, "Right"},     {Qt::Key_PageUp, {}, "PageUp"},
                    {Qt::Key_PageDown, {}, "PageDown"}, {Qt::Key_Home, {}, "Home"},
                    {Qt::Key_End, {}, "End"},         {Qt::Key_Escape, {}, "Escape"}};
        const auto &k = keys[pick(int(std::size(keys)))];
        QTest::keyClick(window(), k.key, k.mods);
        return QStringLiteral("key %1").arg(k.name);
    }

    QScrollBar *shownBar(shell::BuiltScreen &s)
    {
        QList<QScrollBar *> bars;
        for (const def::Control &c : s.definition().controls)
            if (auto *b = s.get<QScrollBar>(c.name); c.kind == def::Kind::VScrollBar && b && b->isVisibleTo(win_)) bars << b;
        return bars.isEmpty() ? nullptr : bars[pick(int(bars.size()))];
    }

    // A click on an arrow, or in the track above or below the thumb.
    QString barClick(shell::BuiltScreen &s)
    {
        QScrollBar *bar = shownBar(s);
        if (!bar) return key();
        static const QStyle::SubControl parts[] = {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine,
                                                   QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage};
        const QStyle::SubControl part = parts[pick(4)];
        const QRect r = testing::barPart(bar, part).translated(bar->mapTo(win_, QPoint(0, 0))) & win_->rect();
        if (r.isEmpty()) return key();
        QTest::mouseClick(window(), Qt::LeftButton, {}, randomPoint(r));
        return QStringLiteral("bar-click %1 part %2").arg(bar->objectName()).arg(int(part));
    }

    // The thumb pressed, moved one to five times (at times past the bar's ends) and let go.
    QString drag(shell::BuiltScreen &s)
    {
        QScrollBar *bar = shownBar(s);
        if (!bar) return key();
        const QPoint origin = bar->mapTo(win_, QPoint(0, 0));
        const QRect thumb = testing::barPart(bar, QStyle::SC_ScrollBarSlider).translated(origin) & win_->rect();
        if (thumb.isEmpty()) return key();
        QPoint p = thumb.center();
        QTest::mousePress(window(), Qt::LeftButton, {}, p);
        const int moves = 1 + pick(5);
        for (int i = 0; i < moves; ++i) {
            p.setY(qBound(0, origin.y() - 40 + pick(bar->height() + 80), win_->height() - 1));
            QTest::mouseMove(window(), p);
        }
        QTest::mouseRelease(window(), Qt::LeftButton, {}, p);
        return QStringLiteral("drag %1 to y %2").arg(bar->objectName()).arg(p.y());
    }

    // A point over a shown bar half the time, else anywhere in the window.
    QPoint barOrAnywhere(shell::BuiltScreen &s)
    {
        QScrollBar *bar = pick(2) ? shownBar(s) : nullptr;
        const QRect over = bar ? inWindow(bar) : QRect();
        return randomPoint(over.isEmpty() ? win_->rect() : over);
    }

    // A wheel turn of one or two notches, over a bar or anywhere.
    QString wheel(shell::BuiltScreen &s)
    {
        const QPoint p = barOrAnywhere(s);
        const int notches = (pick(2) ? 1 : -1) * (1 + pick(2));
        QWheelEvent e(p, win_->mapToGlobal(p), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QCoreApplication::sendEvent(window(), &e);
        return QStringLiteral("wheel %1 at %2,%3").arg(notches).arg(p.x()).arg(p.y());
    }

    // A right or middle click; a context menu it opens is answered at once,
    // with one of its actions or Escape.
    QString otherButton(shell::BuiltScreen &s)
    {
        const QPoint p = barOrAnywhere(s);
        const bool right = pick(2);
        answer_.clear();
        QTimer::singleShot(0, [this] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) return;
            QList<QAction *> actions;
            for (QAction *a : menu->actions())
                if (!a->isSeparator() && a->isEnabled()) actions << a;
            if (actions.isEmpty() || pick(4) == 0) {
                QTest::keyClick(menu, Qt::Key_Escape);
                answer_ = " menu Escape";
            } else {
                QAction *a = actions[pick(int(actions.size()))];
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                answer_ = " menu " + a->text();
            }
        });
        QTest::mouseClick(window(), right ? Qt::RightButton : Qt::MiddleButton, {}, p);
        QCoreApplication::processEvents();
        if (!answer_.isEmpty()) ++counts_["context-menu"];
        return QStringLiteral("%1-click at %2,%3%4").arg(right ? "right" : "middle").arg(p.x()).arg(p.y()).arg(answer_);
    }

    shell::Registry &registry_;
    std::mt19937 random_;
    QWidget *win_ = nullptr;
    QString answer_;  // how the last context menu was answered
    std::map<QString, int> counts_;
};

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

}  // namespace

class RandomTest : public QObject {
    Q_OBJECT
private slots:
    void randomInput()
    {
        const int seed = fromEnvironment("RANDOM_SEED", 1);
        const int events = fromEnvironment("RANDOM_EVENTS", 2000);
        QVERIFY(shell::installToolkitTranslation());

        // As the program starts.
        QStringList faults;
        shell::Registry registry(shell::Registry::embedded(&faults));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        course::attachBehaviours(registry);
        bool ended = false;
        connect(&registry, &shell::Registry::ended, this, [&] { ended = true; });
        QVERIFY(registry.show(registry.titleName()));
        QVERIFY(QTest::qWaitForWindowExposed(registry.built(registry.titleName())->window()));

        Monkey monkey(registry, quint32(seed));
        QStringList first;  // the first violations, with the event that led to them
        int broken = 0;
        QSet<QString> visited;
        QElapsedTimer clock;
        clock.start();
        for (int i = 1; i <= events && !ended; ++i) {
            const QString sent = monkey.step();
            QStringList v;
            QStringList shown;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible()) shown << w->objectName() + "/" + w->metaObject()->className();
            shell::BuiltScreen *s = registry.built(registry.shownName());
            if (shown.size() != 1 || !s || !s->window()->isVisible())
                v << QStringLiteral("%1 windows shown: %2").arg(shown.size()).arg(shown.join(", "));
            if (s) visited << s->definition().name;
            for (const QString &name : registry.builtNames()) v << violations(*registry.built(name));
            if (!v.isEmpty()) {
                ++broken;
                if (first.size() < 10) first << QStringLiteral("event %1 (%2): %3").arg(i).arg(sent, v.join("; "));
            }
        }
        QStringList kinds;
        for (const auto &[kind, n] : monkey.counts()) kinds << QStringLiteral("%1 %2").arg(n).arg(kind);
        qInfo("seed %d: %d events (%s) in %.1f s, %d screens visited, %d events with violations", seed, events,
              qPrintable(kinds.join(", ")), clock.elapsed() / 1000.0, int(visited.size()), broken);
        QVERIFY2(!ended, "the run ended: a window was closed");
        QVERIFY2(broken == 0, qPrintable(QStringLiteral("seed %1:\n").arg(seed) + first.join('\n')));
    }
};

QTEST_MAIN(RandomTest)
#include "tst_random.moc"
