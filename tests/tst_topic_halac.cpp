// Topic 13, halac: the self-test's answer key and feedback spots, question 3
// with its gap in the indexes, what a pupil sees at the ends of the page and
// of the test, and how many arrow clicks reach them.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("halac");

}  // namespace

class TopicHalacTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 3, {0, 2, 1}, 720},    {2, 3, {0, 2, 1}, 1800},   {3, 0, {3, 2, 4}, 2640},
            {4, 3, {0, 2, 1}, 3720},   {5, 0, {3, 2, 1}, 4560},   {6, 3, {0, 2, 1}, 5520},
            {7, 1, {3, 2, 0}, 6600},   {8, 1, {3, 2, 0}, 7440},   {9, 0, {3, 2, 1}, 8400},
            {10, 3, {0, 2, 1}, 9480},  {11, 3, {0, 2, 1}, 10320}, {12, 0, {3, 2, 1}, 11400},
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

    // Question 3 has no element 1: the temperature option (4) shows only
    // nepr1333, and the shape option (0) chosen next replaces it by prav1331.
    void questionWithoutIndexOne()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        QVERIFY(!s->widget("Option3", 1));
        QVERIFY(testing::clickControl(s, "Option3", 4));
        QVERIFY(s->isShown("nepr1333"));
        QCOMPARE(testing::shownFeedback(s, 13, 3), QStringList{"неправильно"});
        QVERIFY(testing::clickControl(s, "Option3", 0));
        QVERIFY(s->isShown("prav1331") && !s->isShown("nepr1333"));
        QCOMPARE(testing::shownFeedback(s, 13, 3), QStringList{"правильно"});
    }

    void endsInView_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QStringList>("cut");
        QTest::newRow("page at 0") << false << 0 << QStringList{"Label1", "Image1", "Label2", "Label4"}
                                   << QStringList{"Label5"};
        QTest::newRow("page at Max") << false << 32600 << QStringList{"Label27", "Label28", "Command5"}
                                     << QStringList{"Label26", "Image6"};
        QStringList first{"Label29", "Label30", "Label31", "Label32", "Label33", "Label34", "Option6/0", "Option6/3"};
        QStringList last{"Label36", "Label37", "Label38", "Label39", "Label40", "Command4"};
        for (int q = 1; q <= 5; ++q)
            for (int i : {0, 1, 2, 3}) first << QStringLiteral("Option%1/%2").arg(q).arg(q == 3 && i == 1 ? 4 : i);
        for (int q = 8; q <= 12; ++q)
            for (int i : {0, 1, 2, 3}) last << QStringLiteral("Option%1/%2").arg(q).arg(i);
        QTest::newRow("test at 0") << true << 0 << first << QStringList{"Option6/1", "Option6/2"};
        QTest::newRow("test at Max") << true << 7000 << last << QStringList{"Label35", "Option7/0"};
    }
    // Scrolled to either end, the frame shows these controls whole and those
    // others only in part or not at all, and nothing of it lies in the rows
    // that never come into view.
    void endsInView()
    {
        QFETCH(bool, test);
        QFETCH(int, value);
        QFETCH(QStringList, seen);
        QFETCH(QStringList, cut);
        Course c;
        testing::verifyEnd(c, kScreen, test ? topic::View::Test : topic::View::FirstPage, value, seen, cut);
    }

    void arrowClicks_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("page") << false
                              << QList<int>{3000, 6000, 9000, 12000, 15000, 18000, 21000, 24000, 27000, 30000, 32600};
        QTest::newRow("test") << true << QList<int>{3000, 6000, 7000};
    }
    // Each click on the lower arrow moves the frame by 3000 twips; the last
    // one stops at the bar's Max, and one more changes nothing.
    void arrowClicks()
    {
        QFETCH(bool, test);
        QFETCH(QList<int>, values);
        const topic::View view = test ? topic::View::Test : topic::View::FirstPage;
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, view, 0);
        QVERIFY(s);
        const def::TopicRoles &r = *s->definition().topic;
        QScrollBar *bar = testing::barOf(s, view);
        QWidget *frame = s->widget(test ? r.testFrame : r.firstPage);
        QVERIFY(frame);
        values << values.last();
        for (int v : values) {
            testing::clickArrow(bar, true);
            QCOMPARE(bar->value(), v);
            QCOMPARE(frame->y(), def::px(-v));
        }
    }

    // The option group spans the test: a choice in question 7 takes the mark
    // from question 5 but leaves question 5's word.
    void markMovesWordsStay()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        auto *herschel = qobject_cast<QAbstractButton *>(s->widget("Option5", 0));
        QVERIFY(herschel && testing::clickControl(s, "Option5", 0));
        QVERIFY(herschel->isChecked());
        testing::scrollTo(testing::barOf(s, topic::View::Test), 3000);
        QVERIFY(testing::clickControl(s, "Option7", 2));
        QVERIFY(!herschel->isChecked());
        QVERIFY(s->isShown("nepr1372"));
        QCOMPARE(testing::shownFeedback(s, 13, 5), QStringList{"правильно"});
        QCOMPARE(testing::shownFeedback(s, 13, 7), QStringList{"неправильно"});
    }
};

QTEST_MAIN(TopicHalacTest)
#include "tst_topic_halac.moc"
