// Topic 11, zori: the self-test's answer key and feedback spots (question 7's
// array has the indexes 0, 2, 3 and 4), and what a pupil sees and can click
// at the ends of the theory page and of the test.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;

Q_DECLARE_METATYPE(testing::KeyRow)
Q_DECLARE_METATYPE(topic::View)

namespace {

const QString kScreen = QStringLiteral("zori");

}  // namespace

class TopicZoriTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 0, {2, 1, 3}, 840},    {2, 2, {0, 1, 3}, 1680},   {3, 3, {0, 1, 2}, 2760},
            {4, 2, {0, 1, 3}, 3600},   {5, 1, {0, 2, 3}, 4680},   {6, 0, {2, 1, 3}, 5640},
            {7, 0, {2, 4, 3}, 6840},   {8, 1, {2, 0, 3}, 7800},   {9, 2, {1, 0, 3}, 8760},
            {10, 2, {0, 1, 3}, 9720},  {11, 0, {2, 1, 3}, 10800}, {12, 0, {2, 1, 3}, 11760},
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

    void endsInView_data()
    {
        QTest::addColumn<topic::View>("view");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("page at 0") << topic::View::FirstPage << 0
                                   << QStringList{"Label1", "Label8", "Image1", "Label2", "Label3"};
        QTest::newRow("page at Max") << topic::View::FirstPage << 32000
                                     << QStringList{"Label26", "Label27", "Label28", "Label29", "Label30",
                                                    "Label31", "Command5"};
        QTest::newRow("test at Max") << topic::View::Test << 7000
                                     << QStringList{"Label44", "Option12/0", "Option12/1", "Option12/2",
                                                    "Option12/3", "Command4"};
    }
    // Scrolled to either end, the frame shows these controls whole, and
    // nothing of it lies in the rows that never come into view.
    void endsInView()
    {
        QFETCH(topic::View, view);
        QFETCH(int, value);
        QFETCH(QStringList, seen);
        Course c;
        testing::verifyEnd(c, kScreen, view, value, seen);
    }

    // Arrow steps run 3000, ..., 30000 and stop at 32000, where the test
    // button is clicked for real and opens the test.
    void testButtonAtTheFoot()
    {
        Course c;
        shell::BuiltScreen *s = c.open(kScreen);
        QVERIFY(s && s->definition().topic);
        const def::TopicRoles &r = *s->definition().topic;
        QScrollBar *bar = s->get<QScrollBar>(r.firstBar);
        QVERIFY(bar);
        for (int step = 1; step <= 11; ++step) {
            testing::clickArrow(bar, true);
            QCOMPARE(bar->value(), std::min(3000 * step, 32000));
        }
        QVERIFY(testing::clickControl(s, r.testButton));
        QVERIFY(s->isShown(r.testFrame));
        QVERIFY(!s->isShown(r.firstPage));
    }

    // Question 7 has no element with index 1; after a wrong choice in
    // question 1 the key shows "правильно" 120 twips right of where
    // "неправильно" stood, and the wrong word is gone.
    void oddIndexesAndShiftedSpot()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        QVERIFY(!s->widget("Option7", 1));
        QVERIFY(testing::clickControl(s, "Option1", 2));
        QWidget *wrong = s->widget("nepr1111");
        QVERIFY(wrong && wrong->isVisibleTo(s->window()));
        const int wrongX = testing::rectInWindow(s, wrong).left();
        QVERIFY(testing::clickControl(s, "Option1", 0));
        QWidget *right = s->widget("prav1111");
        QVERIFY(right && right->isVisibleTo(s->window()));
        QVERIFY(!wrong->isVisibleTo(s->window()));
        QCOMPARE(testing::rectInWindow(s, right).left() - wrongX, def::px(120));
        QCOMPARE(testing::shownFeedback(s, 11, 1), QStringList{"правильно"});
    }
};

QTEST_MAIN(TopicZoriTest)
#include "tst_topic_zori.moc"
