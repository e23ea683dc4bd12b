// Topic 9, mal_til: the self-test's answer key and feedback spots, what a
// pupil sees at the ends of the theory page and of the test, and the two
// controls that stand over the page's text.
#include "support/course.h"
#include "topic/views.h"

using testing::Course;
using testing::wholeInView;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("mal_til");

}  // namespace

class TopicMalTilTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 3, {0, 2, 1}, 840},    {2, 2, {0, 3, 1}, 1680},   {3, 3, {0, 2, 1}, 2760},
            {4, 2, {0, 3, 1}, 3720},   {5, 3, {0, 2, 1}, 4680},   {6, 0, {3, 2, 1}, 5520},
            {7, 2, {3, 0, 1}, 6720},   {8, 1, {3, 0, 2}, 7680},   {9, 2, {3, 0, 1}, 8640},
            {10, 0, {3, 2, 1}, 9600},  {11, 2, {3, 0, 4}, 10560}, {12, 2, {3, 0, 1}, 11640},
        };
        for (const testing::KeyRow &r : rows) QTest::addRow("question %d", r.q) << r;
    }
    // Each option of each question, clicked for real, shows its own word at
    // the spot; question 11's array has the indexes 0, 2, 3 and 4.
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
        QTest::addColumn<QStringList>("cut");
        QTest::newRow("page at 0") << false << 0 << QStringList{"Label1", "Label2", "Label3", "Image1", "Label4"}
                                   << QStringList{"Label5", "Image2"};
        QTest::newRow("page at Max") << false << 32600
                                     << QStringList{"Label32", "Label33", "Label34", "Label36", "Label35", "Image7",
                                                    "Image8", "Command4"}
                                     << QStringList{"Label31"};
        QTest::newRow("test at 0") << true << 0
                                   << QStringList{"Label37", "Option1/3", "Label41", "Option5/1", "Label42",
                                                  "Option6/0", "Option6/3"}
                                   << QStringList{"Option6/1", "Option6/2"};
        QTest::newRow("test at Max") << true << 7000
                                     << QStringList{"Label44", "Option8/1", "Label49", "Option12/0", "Option12/1",
                                                    "Option12/2", "Option12/3", "Command5"}
                                     << QStringList{"Label43"};
    }
    // Scrolled to either end, the frame shows the `seen` controls whole and
    // the `cut` ones only in part; nothing of it lies in the rows that never
    // come into view.
    void endsInView()
    {
        QFETCH(bool, test);
        QFETCH(int, value);
        QFETCH(QStringList, seen);
        QFETCH(QStringList, cut);
        Course c;
        testing::verifyEnd(c, kScreen, test ? topic::View::Test : topic::View::FirstPage, value, seen, cut);
    }

    void overTheText_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("value");
        QTest::newRow("comet masses, page at 15000") << "Equation1" << "Label20" << 0 << 15000;
        QTest::newRow("comet masses, page at 18000") << "Equation1" << "Label20" << 0 << 18000;
        QTest::newRow("astrobleme, page at 30000") << "Label36" << "Label34" << 5 << 30000;
        QTest::newRow("astrobleme, page at Max") << "Label36" << "Label34" << 5 << 32600;
    }
    // The formula and the crater's name move with the page and stay on their
    // line of the paragraph beneath.
    void overTheText()
    {
        QFETCH(QString, over);
        QFETCH(QString, label);
        QFETCH(int, line);
        QFETCH(int, value);
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::FirstPage, value);
        QVERIFY(s);
        QWidget *top = s->widget(over), *text = s->widget(label);
        QVERIFY(top && text);
        const QRect a = testing::rectInWindow(s, top), b = testing::rectInWindow(s, text);
        QCOMPARE(a.top() - b.top(), line * 16);
        QVERIFY(wholeInView(s, top));
    }

    // Question 11's answers are the elements 0, 2, 3 and 4: there is no
    // element 1 to click.
    void question11Indexes()
    {
        Course c;
        shell::BuiltScreen *s = c.open(kScreen);
        QVERIFY(s);
        for (int i : {0, 2, 3, 4}) QVERIFY2(s->widget("Option11", i), qPrintable(QString::number(i)));
        QVERIFY(!s->widget("Option11", 1));
    }
};

QTEST_MAIN(TopicMalTilTest)
#include "tst_topic_mal_til.moc"
