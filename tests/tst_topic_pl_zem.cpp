// Topic 7, pl_zem: the self-test's answer key and feedback spots, and what a
// pupil sees at the ends of the two theory pages and of the test.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;
using testing::wholeInView;

Q_DECLARE_METATYPE(testing::KeyRow)
Q_DECLARE_METATYPE(topic::View)

namespace {

const QString kScreen = QStringLiteral("pl_zem");

}  // namespace

class TopicPlZemTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        // Question 1's options are indexed 1 to 4; the others 0 to 3.
        const testing::KeyRow rows[] = {
            {1, 1, {4, 2, 3}, 840},    {2, 3, {0, 2, 1}, 1800},   {3, 0, {3, 2, 1}, 2760},
            {4, 2, {3, 0, 1}, 3600},   {5, 3, {2, 0, 1}, 4680},   {6, 2, {3, 0, 1}, 5640},
            {7, 2, {3, 0, 1}, 6600},   {8, 2, {3, 0, 1}, 7680},   {9, 2, {3, 0, 1}, 8640},
            {10, 2, {0, 1, 3}, 9600},  {11, 2, {0, 1, 3}, 10560}, {12, 1, {0, 2, 3}, 11520},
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
        QTest::newRow("first page at 0") << topic::View::FirstPage << 0
                                         << QStringList{"Label1", "Label2", "Label3", "Label4", "Label5", "Image1"};
        QTest::newRow("first page at Max") << topic::View::FirstPage << 32600
                                           << QStringList{"Label24", "Label25", "Label26", "Image12", "Command4"};
        QTest::newRow("second page at Max") << topic::View::SecondPage << 14000
                                            << QStringList{"Label33", "Image19", "Command5", "Command6"};
        QTest::newRow("test at 0") << topic::View::Test << 0
                                   << QStringList{"Label34", "Option1/4", "Option1/1", "Option5/2", "Option5/1"};
        QTest::newRow("test at Max") << topic::View::Test << 7000
                                     << QStringList{"Label41", "Option8/0", "Label45", "Option12/0", "Option12/1",
                                                    "Option12/2", "Option12/3", "Command7"};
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

    // At 0 the test shows question 6's upper row of options, but its lower
    // row runs under the navigation frame.
    void testAtTopCutsQuestionSix()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        QVERIFY(wholeInView(s, s->widget("Option6", 0)));
        QVERIFY(!wholeInView(s, s->widget("Option6", 2)));
    }

    // The option group spans the test: choosing Mars in question 10 clears
    // the mark of Mars in question 9 but not its word.
    void nextQuestionKeepsWord()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 7000);
        QVERIFY(s);
        auto *mars9 = qobject_cast<QAbstractButton *>(s->widget("Option9", 2));
        QVERIFY(mars9 && testing::clickControl(s, "Option9", 2));
        QVERIFY(mars9->isChecked());
        QVERIFY(testing::clickControl(s, "Option10", 2));
        QVERIFY(!mars9->isChecked());
        QCOMPARE(testing::shownFeedback(s, 7, 9), QStringList{"правильно"});
        QCOMPARE(testing::shownFeedback(s, 7, 10), QStringList{"правильно"});
        QVERIFY(s->isShown("prav791") && s->isShown("prav7101"));
    }
};

QTEST_MAIN(TopicPlZemTest)
#include "tst_topic_pl_zem.moc"
