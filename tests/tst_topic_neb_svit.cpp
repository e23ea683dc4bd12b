// Topic 2, neb_svit: the self-test's answer key and feedback spots, what a
// pupil sees at the ends of the theory page and of the test.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("neb_svit");

}  // namespace

class TopicNebSvitTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 2, {0, 1, 3}, 1080},   {2, 0, {2, 1, 3}, 2160},   {3, 2, {0, 1, 3}, 3000},
            {4, 1, {0, 2, 3}, 4080},   {5, 0, {1, 2, 3}, 4920},   {6, 1, {0, 2, 3}, 5880},
            {7, 2, {0, 1, 3}, 6840},   {8, 3, {0, 1, 2}, 7800},   {9, 3, {0, 1, 2}, 9120},
            {10, 3, {0, 1, 2}, 10200}, {11, 2, {0, 1, 3}, 11160}, {12, 2, {0, 1, 3}, 12000},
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
                                   << QStringList{"Label10", "Label1", "Label2", "Label3", "Label9"};
        QTest::newRow("page at Max") << false << 32200 << QStringList{"Label30", "Label31", "Command4"};
        QTest::newRow("test at Max") << true << 8000
                                     << QStringList{"Label40", "Equation8", "Option9/3", "Label43", "Option12/0",
                                                    "Option12/3", "Command5"};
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

    // Answering question 7 and then question 12 moves the mark, and both
    // keep their word.
    void markMovesWordsStay()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 3000);
        QVERIFY(s);
        auto *ursaMinor = qobject_cast<QAbstractButton *>(s->widget("Option7", 2));
        QVERIFY(ursaMinor && testing::clickControl(s, "Option7", 2));
        QVERIFY(ursaMinor->isChecked());
        testing::scrollTo(testing::barOf(s, topic::View::Test), 8000);
        QVERIFY(testing::clickControl(s, "Option12", 2));
        QVERIFY(!ursaMinor->isChecked());
        QCOMPARE(testing::shownFeedback(s, 2, 7), QStringList{"правильно"});
        QCOMPARE(testing::shownFeedback(s, 2, 12), QStringList{"правильно"});
    }
};

QTEST_MAIN(TopicNebSvitTest)
#include "tst_topic_neb_svit.moc"
