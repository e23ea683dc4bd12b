// The click rule on a real test frame: one group of options per frame, each
// question keeping the word of its last choice, and all of it kept across
// views and visits.
#include "selftest/clickrule.h"
#include "support/course.h"
#include "topic/views.h"

#include <QRadioButton>

using testing::Course;

namespace {

const QString kScreen = QStringLiteral("astr_nauka");  // topic 1

// A course taken to the topic's test view by the way a user would go, from title to contents to
// topic. The screen belongs to the course, so s is good only as long as the fixture lives.
struct Fixture {
    Course course;
    shell::BuiltScreen *s = nullptr;
    Fixture()
    {
        course.open("astr");
        course.registry().goTo("astr", "smist");
        course.registry().goTo("smist", kScreen);
        s = course.screen(kScreen);
        // The options stand in the test frame, so they can be clicked only while this view is
        // shown.
        topic::show(*s, *s->definition().topic, topic::View::Test);
    }
    QRadioButton *option(int q, int i) { return s->get<QRadioButton>(QStringLiteral("Option%1").arg(q), i); }
    // Scrolls the option into view, then sends it a real click. A failed QVERIFY here leaves only
    // this helper; the test goes on, already marked as failed.
    void choose(int q, int i)
    {
        QRadioButton *o = option(q, i);
        auto *bar = s->get<QScrollBar>(s->definition().topic->testBar);
        // Bring the option into the band above the navigation frame.
        const int v = qBound(0, (o->y() - 150) * def::kTwipsPerPixel, bar->maximum());
        // The bar is moved as a held thumb would be. The value counts twips and aims to put the
        // option 150 px below the top: an option at y 400 asks for 250 × 15 = 3750, one at y 100
        // for 0, and none for more than the bar's maximum.
        bar->setSliderDown(true);
        bar->setSliderPosition(v);
        bar->setSliderDown(false);
        QVERIFY(testing::clickControl(s, QStringLiteral("Option%1").arg(q), i));
    }
    // A list, so that two words shown at once for a question would fail the comparison with one.
    QStringList word(int q) { return testing::shownFeedback(s, 1, q); }
};

}  // namespace

class SelfTestTest : public QObject {
    Q_OBJECT
private slots:
    void nothingShownAtFirst()
    {
        Fixture f;
        for (int q = 1; q <= 12; ++q) {
            QCOMPARE(f.word(q), QStringList());
            for (int i = 0; i < 4; ++i) QVERIFY(!f.option(q, i)->isChecked());
        }
    }

    void anotherQuestionTakesTheMarkButNotTheWord()
    {
        Fixture f;
        f.choose(5, 3);  // Neptune: right
        f.choose(7, 2);  // curiosity: wrong
        // All options of the frame form one group of radio buttons, so the choice in question 7
        // clears the mark in question 5.
        QVERIFY(!f.option(5, 3)->isChecked());
        QVERIFY(f.option(7, 2)->isChecked());
        QCOMPARE(f.word(5), QStringList{"правильно"});
        QCOMPARE(f.word(7), QStringList{"неправильно"});
    }

    void wrongThenKeyAtTheSameSpot()
    {
        Fixture f;
        f.choose(1, 1);
        // Index 1 is the second wrong option of question 1, whose key is 2, hence nepr112.
        QVERIFY(!f.s->isShown("prav111") && f.s->isShown("nepr112"));
        f.choose(1, 2);
        QVERIFY(f.s->isShown("prav111") && !f.s->isShown("nepr112"));
        // Both words have the same y, so the right one appears where the wrong one stood.
        QCOMPARE(f.s->widget("prav111")->y(), f.s->widget("nepr112")->y());
        // Choosing the chosen option again changes nothing.
        f.choose(1, 2);
        QCOMPARE(f.word(1), QStringList{"правильно"});
        QVERIFY(f.option(1, 2)->isChecked());
    }

    void backToAnEarlierQuestion()
    {
        Fixture f;
        f.choose(3, 0);
        f.choose(8, 1);
        // Question 8 had taken the mark, so this is a fresh choice and not a click on a checked
        // option.
        f.choose(3, 0);
        QVERIFY(f.option(3, 0)->isChecked());
        QVERIFY(!f.option(8, 1)->isChecked());
        QCOMPARE(f.word(3), QStringList{"правильно"});
        QCOMPARE(f.word(8), QStringList{"неправильно"});
    }

    void keptAcrossViewsAndVisits()
    {
        Fixture f;
        const def::TopicRoles &r = *f.s->definition().topic;
        f.choose(2, 0);
        f.choose(10, 3);
        // The last choice left the test bar here; both later changes of screen and view must bring
        // it back to this value.
        const int testValue = f.s->barValue(r.testBar);
        topic::press(*f.s, r, r.theoryButton);
        // The page's own bar gets a value too, to show that each view keeps its place apart from
        // the other.
        f.s->get<QScrollBar>(r.firstBar)->setValue(6000);
        topic::press(*f.s, r, r.testButton);
        // Away through the contents button and back through the contents label.
        QVERIFY(testing::clickControl(f.s, "Command1"));
        QCOMPARE(f.course.shown(), QString("smist"));
        QVERIFY(testing::clickControl(f.course.screen("smist"), "Label2"));
        QCOMPARE(f.course.shown(), kScreen);
        QCOMPARE(topic::current(*f.s, r), topic::View::Test);
        QCOMPARE(f.s->barValue(r.testBar), testValue);
        QCOMPARE(f.s->frameTop(r.testFrame), -testValue);
        QCOMPARE(f.s->barValue(r.firstBar), 6000);
        // Only question 10 can hold the mark, being the last one chosen, while both questions keep
        // their words.
        QVERIFY(f.option(10, 3)->isChecked());
        QCOMPARE(f.word(2), QStringList{"правильно"});
        QCOMPARE(f.word(10), QStringList{"неправильно"});
    }

    // Arrays whose indexes are not 0..3 follow the same rule.
    void clickRuleWithOtherIndexSets_data()
    {
        QTest::addColumn<QList<int>>("indexes");  // key first, then the wrong ties
        QTest::newRow("0 1 2 3") << QList<int>{2, 0, 1, 3};
        QTest::newRow("0 2 3 4") << QList<int>{4, 0, 2, 3};
        // The wrong ties are not in rising order here, so the label must follow the place in the
        // list and not the size of the index.
        QTest::newRow("1 2 3 4") << QList<int>{1, 3, 4, 2};
    }
    void clickRuleWithOtherIndexSets()
    {
        QFETCH(QList<int>, indexes);
        const def::Question q{7, indexes[0], indexes.mid(1)};
        for (int chosen : indexes) {
            const QList<selftest::Feedback> fb = selftest::clickRule(11, q, chosen);
            // The rule answers for all four labels of the question, the hidden ones included, so
            // that an earlier word is cleared.
            QCOMPARE(fb.size(), 4);
            QStringList shown;
            for (const selftest::Feedback &f : fb)
                if (f.shown) shown << f.label;
            // The place gives the label: in the row 0 2 3 4 the list is 4, 0, 2, 3, so choosing 2
            // gives k = 2 and nepr1172, and choosing 4 gives prav1171.
            const int k = int(indexes.indexOf(chosen));
            QCOMPARE(shown, QStringList{k == 0 ? QString("prav1171") : QStringLiteral("nepr117%1").arg(k)});
        }
    }

    void questionLabelsUseTheWindowFont()
    {
        Fixture f;
        const def::FontSpec window = f.s->definition().font;
        // The test frame's caption is bold italic; its labels give no font of their own.
        for (const def::Control &c : f.s->definition().controls) {
            // Leaves the labels directly in the test frame that name no font; these must take the
            // window's font and not the frame's.
            if (c.kind != def::Kind::Label || c.font || c.parent != f.s->definition().topic->testFrame) continue;
            QVERIFY(f.s->get<shell::LabelWidget>(c.key())->fontSpec() == window);
        }
    }
};

QTEST_MAIN(SelfTestTest)
#include "tst_selftest.moc"
