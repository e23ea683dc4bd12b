// Topic 10, sonze: the self-test's answer key and feedback spots, what a pupil
// sees at the ends of the theory page and of the test, and the feedback words
// that stand off the usual spot.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;
using testing::wholeInView;
using testing::widgetByKey;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("sonze");

}  // namespace

class TopicSonzeTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 0, {2, 1, 3}, 840},    {2, 2, {0, 1, 3}, 1800},    {3, 3, {0, 1, 2}, 2760},
            {4, 2, {0, 1, 3}, 3720},   {5, 2, {0, 1, 3}, 4560},    {6, 0, {2, 1, 3}, 5760},
            {7, 1, {2, 0, 3}, 6600},   {8, 1, {2, 0, 3}, 7680},    {9, 0, {2, 1, 3}, 8880},
            {10, 1, {2, 0, 3}, 9840},  {11, 1, {2, 0, 3}, 10800},  {12, 0, {2, 1, 3}, 12000},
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
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("page at 0") << false << 0
                                   << QStringList{"Label1", "Label2", "Equation1", "Equation2", "Label3",
                                                  "Equation3", "Image1", "Label4"};
        QTest::newRow("page at Max") << false << 32200
                                     << QStringList{"Label33", "Image6", "Label34", "Command4"};
        QTest::newRow("test at 0") << true << 0
                                   << QStringList{"Label35", "Option1/0", "Option3/3", "Label39", "Option5/1",
                                                  "Option5/3", "Label40"};
        QTest::newRow("test at Max") << true << 7000
                                     << QStringList{"Label42", "Option8/3", "Label43", "Option9/0", "Label47",
                                                    "Option12/0", "Option12/1", "Option12/2", "Option12/3",
                                                    "Command5"};
    }
    // Scrolled to either end, the frame shows these controls whole, and
    // nothing of it lies in the rows that never come into view.
    void endsInView()
    {
        QFETCH(bool, test);
        QFETCH(int, value);
        QFETCH(QStringList, seen);
        Course c;
        testing::verifyEnd(c, kScreen, test ? topic::View::Test : topic::View::FirstPage, value, seen);
    }

    // Question 6's options reach under the navigation frame at the test's top.
    void question6UnderNavigation()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        QWidget *option = widgetByKey(s, "Option6/2");
        QVERIFY(option && !wholeInView(s, option));
    }

    // The last arrow step stops at Max, which brings the test button whole
    // into view; a click on it opens the test.
    void testButtonAtTheEnd()
    {
        Course c;
        const def::TopicRoles &r = *c.registry().definitions()[kScreen].topic;
        testing::verifyLastStep(c, kScreen, r.testButton, 32200, topic::View::Test);
    }

    // The corona is the key of question 5 (index 2) and of question 7
    // (index 1): choosing both clears question 5's mark but not its word, and
    // both words stand on their upper option rows.
    void coronaTwice()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        auto *q5 = qobject_cast<QAbstractButton *>(widgetByKey(s, "Option5/2"));
        QVERIFY(q5 && testing::clickControl(s, "Option5", 2));
        QVERIFY(q5->isChecked());
        testing::scrollTo(testing::barOf(s, topic::View::Test), 3000);
        QVERIFY(testing::clickControl(s, "Option7", 1));
        QVERIFY(!q5->isChecked());
        QCOMPARE(testing::shownFeedback(s, 10, 5), QStringList{"правильно"});
        QCOMPARE(testing::shownFeedback(s, 10, 7), QStringList{"правильно"});
        for (const auto &[label, option] : {std::pair{"prav1051", "Option5/2"}, std::pair{"prav1071", "Option7/1"}})
            QCOMPARE(testing::rectInWindow(s, s->widget(label)).top(),
                     testing::rectInWindow(s, widgetByKey(s, option)).top());
    }

    // Question 11: the word for hurricanes stands 120 twips (8 px) left of the
    // word for tsunamis or wars.
    void question11WrongWordsShift()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 7000);
        QVERIFY(s);
        auto leftOfWord = [&](int index, const char *label) {
            if (!testing::clickControl(s, "Option11", index)) return -1;
            QWidget *w = s->widget(label);
            return w && w->isVisibleTo(s->window()) ? testing::rectInWindow(s, w).left() : -1;
        };
        const int hurricanes = leftOfWord(2, "nepr10111");
        const int tsunamis = leftOfWord(0, "nepr10112");
        const int wars = leftOfWord(3, "nepr10113");
        QVERIFY(hurricanes >= 0);
        QCOMPARE(tsunamis - hurricanes, 8);
        QCOMPARE(wars, tsunamis);
    }
};

QTEST_MAIN(TopicSonzeTest)
#include "tst_topic_sonze.moc"
