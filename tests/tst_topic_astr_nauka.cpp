// Topic 1, astr_nauka: the self-test's answer key and feedback spots, and what
// a pupil sees at the ends of the theory page and of the test.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("astr_nauka");

}  // namespace

class TopicAstrNaukaTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 2, {0, 1, 3}, 720},    {2, 0, {2, 1, 3}, 1920},   {3, 0, {2, 1, 3}, 3240},
            {4, 3, {2, 1, 0}, 3960},   {5, 3, {2, 1, 0}, 4920},   {6, 3, {2, 1, 0}, 6000},
            {7, 0, {2, 1, 3}, 6960},   {8, 3, {2, 1, 0}, 7800},   {9, 0, {2, 1, 3}, 8880},
            {10, 1, {2, 0, 3}, 9840},  {11, 3, {2, 1, 0}, 10800}, {12, 1, {2, 0, 3}, 11880},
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
                                   << QStringList{"Label20", "Label1", "Label2", "Label3", "Label4", "Label5"};
        QTest::newRow("page at Max") << false << 20000 << QStringList{"Label18/0", "Image13", "Image14", "Command3"};
        QTest::newRow("test at Max") << true << 8000
                                     << QStringList{"Label32", "Option12/0", "Option12/1", "Option12/2",
                                                    "Option12/3", "Command4"};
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

    // The option group spans the test: a choice in question 12 clears the
    // mark in question 11 but not its word.
    void nextQuestionKeepsWord()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 8000);
        QVERIFY(s);
        auto *copernicus11 = qobject_cast<QAbstractButton *>(s->widget("Option11", 3));
        QVERIFY(copernicus11 && testing::clickControl(s, "Option11", 3));
        QVERIFY(copernicus11->isChecked());
        QVERIFY(testing::clickControl(s, "Option12", 3));
        QVERIFY(!copernicus11->isChecked());
        QCOMPARE(testing::shownFeedback(s, 1, 11), QStringList{"правильно"});
        QCOMPARE(testing::shownFeedback(s, 1, 12), QStringList{"неправильно"});
        QVERIFY(s->isShown("nepr1123"));
    }
};

QTEST_MAIN(TopicAstrNaukaTest)
#include "tst_topic_astr_nauka.moc"
