// Topic 12, ev_zir: the self-test's answer key and feedback spots, what the
// arrows of either bar bring into view at the frame's end, and the one option
// group of the test.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("ev_zir");

}  // namespace

class TopicEvZirTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 3, {0, 2, 1}, 840},    {2, 3, {0, 2, 1}, 1920},   {3, 0, {3, 2, 1}, 2760},
            {4, 2, {3, 0, 1}, 3720},   {5, 1, {3, 0, 2}, 4680},   {6, 1, {3, 0, 2}, 5760},
            {7, 0, {3, 1, 2}, 6840},   {8, 1, {3, 0, 2}, 7800},   {9, 2, {3, 0, 1}, 8640},
            {10, 0, {3, 2, 1}, 9720},  {11, 3, {0, 2, 1}, 10560}, {12, 1, {3, 2, 0}, 11520},
        };
        for (const testing::KeyRow &r : rows) QTest::addRow("question %d", r.q) << r;
    }
    // Each option of each question, clicked for real, shows its own word at the spot.
    void answerKey()
    {
        QFETCH(testing::KeyRow, row);
        Course c;
        testing::verifyQuestion(c, kScreen, row);
    }

    void arrowsReachEnd_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("max");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QStringList>("cut");
        QTest::newRow("page") << false << 10 << 30000
                              << QStringList{"Label29", "Label30", "Label31", "Label32", "Label33", "Command5"}
                              << QStringList{"Label28"};
        QStringList last{"Label41", "Label42", "Label43", "Label44", "Label45", "Command4"};
        for (int q = 8; q <= 12; ++q)
            for (int i = 0; i < 4; ++i) last << QStringLiteral("Option%1/%2").arg(q).arg(i);
        QTest::newRow("test") << true << 3 << 7000 << last << QStringList{"Label40", "Option7/0"};
    }
    // Down-arrow clicks step by 3000 and stop at Max; there the frame's last
    // blocks and its view button are whole above the navigation frame, nothing
    // of the frame lies in rows that never come into view, and the button works.
    void arrowsReachEnd()
    {
        QFETCH(bool, test);
        QFETCH(int, clicks);
        QFETCH(int, max);
        QFETCH(QStringList, seen);
        QFETCH(QStringList, cut);
        const topic::View view = test ? topic::View::Test : topic::View::FirstPage;
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, view, 0);
        QVERIFY(s);
        QScrollBar *bar = testing::barOf(s, view);
        QVERIFY(bar->isVisibleTo(s->window()));
        for (int i = 1; i <= clicks; ++i) {
            testing::clickArrow(bar, true);
            QCOMPARE(bar->value(), std::min(3000 * i, max));
        }
        testing::clickArrow(bar, true);
        QCOMPARE(bar->value(), max);
        // The bar is at max already, so this looks at what the arrows brought into view.
        testing::verifyEnd(c, kScreen, view, max, seen, cut);
        const def::TopicRoles &r = *s->definition().topic;
        const QString button = test ? r.theoryButton : r.testButton;
        QCOMPARE(testing::clickControl(s, button), s->widget(button));
        QCOMPARE(topic::current(*s, r), test ? topic::View::FirstPage : topic::View::Test);
    }

    // All options of the test form one group: a choice in question 7 takes the
    // mark from question 5 but leaves its word; choosing the marked option
    // again changes nothing.
    void markMovesWordsStay()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        auto *seventyDays = qobject_cast<QAbstractButton *>(s->widget("Option5", 1));
        QVERIFY(seventyDays && testing::clickControl(s, "Option5", 1));
        QVERIFY(seventyDays->isChecked());
        testing::scrollTo(testing::barOf(s, topic::View::Test), 3000);
        auto *supernovae = qobject_cast<QAbstractButton *>(s->widget("Option7", 1));
        QVERIFY(supernovae && testing::clickControl(s, "Option7", 1));
        QVERIFY(!seventyDays->isChecked());
        QCOMPARE(testing::shownFeedback(s, 12, 5), QStringList{"правильно"});
        QCOMPARE(testing::shownFeedback(s, 12, 7), QStringList{"неправильно"});
        QVERIFY(s->isShown("nepr1272"));
        QVERIFY(testing::clickControl(s, "Option7", 1));
        QVERIFY(supernovae->isChecked());
        QVERIFY(s->isShown("nepr1272"));
        QCOMPARE(testing::shownFeedback(s, 12, 7), QStringList{"неправильно"});
    }
};

QTEST_MAIN(TopicEvZirTest)
#include "tst_topic_ev_zir.moc"
