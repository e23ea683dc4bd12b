// Topic 3, kepler: the self-test's answer key and feedback spots, and what a
// pupil sees and can click at the ends of the two theory pages and the test.
#include "support/course.h"
#include "topic/views.h"

using testing::Course;
using testing::wholeInView;

Q_DECLARE_METATYPE(testing::KeyRow)
Q_DECLARE_METATYPE(topic::View)

namespace {

const QString kScreen = QStringLiteral("kepler");

}  // namespace

class TopicKeplerTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        testing::KeyRow rows[] = {
            {1, 0, {2, 1, 3}, 720},    {2, 0, {2, 1, 3}, 1800},   {3, 2, {0, 1, 3}, 2640},
            {4, 1, {0, 2, 3}, 3840},   {5, 2, {0, 1, 3}, 4800},   {6, 0, {2, 1, 3}, 5760},
            {7, 3, {2, 1, 0}, 6840},   {8, 0, {2, 1, 3}, 7680},   {9, 1, {2, 0, 3}, 8760},
            {10, 3, {2, 1, 0}, 9600},  {11, 3, {2, 1, 0}, 10560}, {12, 1, {2, 3, 0}, 11520},
        };
        rows[8].wrongWord = QStringLiteral("направильно");  // question 9's own wrong-answer word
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
                                         << QStringList{"Label1", "Label2", "Label3", "Label4", "Label6"};
        QTest::newRow("first page at Max") << topic::View::FirstPage << 32767
                                           << QStringList{"Label44", "Label45", "Label46", "Label47", "Command4"};
        QTest::newRow("second page at 0") << topic::View::SecondPage << 0
                                          << QStringList{"Label19", "Image4", "Label48", "Label49"};
        QTest::newRow("second page at Max")
            << topic::View::SecondPage << 24000
            << QStringList{"Label68", "Label69", "Label70", "Command5", "Command6"};
        QTest::newRow("test at Max") << topic::View::Test << 7000
                                     << QStringList{"Label82", "Option12/0", "Option12/1", "Option12/2",
                                                    "Option12/3", "Command7"};
    }
    // Scrolled to either end, the frame shows these controls whole; nothing of it
    // but the hidden inner scroll bar, VScroll2, lies in the rows that never come
    // into view.
    void endsInView()
    {
        QFETCH(topic::View, view);
        QFETCH(int, value);
        QFETCH(QStringList, seen);
        Course c;
        testing::verifyEnd(c, kScreen, view, value, seen, {}, {"VScroll2"});
    }

    // The first page's bar has no maximum of its own: ten steps leave the
    // next-page button below the window, the eleventh (to 32767) brings it
    // whole into view, and a click on it turns to the second page.
    void nextPageAtTheEnd()
    {
        Course c;
        const def::TopicRoles &r = *c.registry().definitions()[kScreen].topic;
        testing::verifyLastStep(c, kScreen, r.nextPageButton, 32767, topic::View::SecondPage);
    }

    void secondPageButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<topic::View>("reached");
        QTest::newRow("previous page") << "Command5" << topic::View::FirstPage;
        QTest::newRow("test") << "Command6" << topic::View::Test;
    }
    // Side by side at the second page's end, each button is clicked where it
    // stands and leads to its own view.
    void secondPageButtons()
    {
        QFETCH(QString, button);
        QFETCH(topic::View, reached);
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::SecondPage, 24000);
        QVERIFY(s);
        QVERIFY(testing::clickControl(s, button));
        QCOMPARE(topic::current(*s, *s->definition().topic), reached);
    }
};

QTEST_MAIN(TopicKeplerTest)
#include "tst_topic_kepler.moc"
