// Topic 4, ast_spost: the self-test's answer key and feedback spots, and what
// a pupil sees and can click at the ends of the theory page and of the test.
#include "support/course.h"
#include "topic/views.h"

using testing::Course;
using testing::kBand;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("ast_spost");

}  // namespace

class TopicAstSpostTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 0, {2, 1, 3}, 720},    {2, 2, {0, 1, 3}, 1800},   {3, 2, {0, 1, 3}, 2640},
            {4, 0, {2, 1, 3}, 3600},   {5, 2, {0, 1, 3}, 4560},   {6, 1, {0, 2, 3}, 5520},
            {7, 0, {1, 2, 3}, 6600},   {8, 0, {1, 2, 3}, 7680},   {9, 3, {1, 2, 0}, 8880},
            {10, 3, {2, 1, 0}, 9960},  {11, 2, {3, 1, 0}, 10800}, {12, 2, {3, 1, 0}, 11880},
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

    void spotLeft_data()
    {
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("left");
        QTest::newRow("q7 key") << 7 << 0 << 7080;
        QTest::newRow("q7 index 1") << 7 << 1 << 6960;
        QTest::newRow("q7 index 2") << 7 << 2 << 7080;
        QTest::newRow("q7 index 3") << 7 << 3 << 6960;
        QTest::newRow("q12 key") << 12 << 2 << 7440;
        QTest::newRow("q12 index 3") << 12 << 3 << 7320;
    }
    // Where the spot's labels do not share one Left, the word appears where its label stands.
    void spotLeft()
    {
        QFETCH(int, q);
        QFETCH(int, index);
        QFETCH(int, left);
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, q > 9 ? 8000 : 3000);
        QVERIFY(s);
        const def::TopicRoles &r = *s->definition().topic;
        QVERIFY(testing::clickControl(s, QStringLiteral("Option%1").arg(q), index));
        QStringList names{def::rightLabelName(r.number, q)};
        for (int k = 1; k <= 3; ++k) names << def::wrongLabelName(r.number, q, k);
        QWidget *shown = nullptr;
        for (const QString &n : names)
            if (QWidget *w = s->widget(n); w && !w->isHidden()) shown = w;
        QVERIFY(shown);
        QCOMPARE(shown->x(), def::px(left));
    }

    void endsInView_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("page at 0") << false << 0 << QStringList{"Label1", "Label2", "Label3", "Label4"};
        QTest::newRow("page at Max") << false << 30600 << QStringList{"Label31", "Image8"};
        QTest::newRow("test at Max") << true << 8000
                                     << QStringList{"Label43", "Option12/0", "Option12/1", "Option12/2",
                                                    "Option12/3", "Command5"};
    }
    // Scrolled to either end, the frame shows these controls whole, and nothing
    // of it lies in the rows that never come into view but the test button,
    // Command4 (testButtonAtMax checks by how much).
    void endsInView()
    {
        QFETCH(bool, test);
        QFETCH(int, value);
        QFETCH(QStringList, seen);
        Course c;
        testing::verifyEnd(c, kScreen, test ? topic::View::Test : topic::View::FirstPage, value, seen, {},
                           {"Command4"});
    }

    // The page's arrow steps end at 30000 and then 30600; only at 30600 does the
    // test button rise above the navigation frame (all but its lowest 15 twips),
    // and a click on it opens the test.
    void testButtonAtMax()
    {
        Course c;
        shell::BuiltScreen *s = c.open(kScreen);
        QVERIFY(s && s->definition().topic);
        const def::TopicRoles &r = *s->definition().topic;
        auto *bar = s->get<QScrollBar>(r.firstBar);
        QWidget *button = s->widget(r.testButton);
        QVERIFY(bar && button);
        for (int i = 0; i < 10; ++i) testing::clickArrow(bar, true);
        QCOMPARE(bar->value(), 30000);
        QVERIFY(testing::rectInWindow(s, button).top() >= def::px(kBand));
        QVERIFY(s->window()->childAt(testing::rectInWindow(s, button).center()) != button);
        testing::clickArrow(bar, true);
        QCOMPARE(bar->value(), 30600);
        // endsInView lets the button end below the rows that come into view: by 15 twips at most.
        const def::Control *placed = s->definition().find(r.testButton);
        QVERIFY(placed && placed->top + placed->height <= bar->maximum() + kBand + 15);
        const QRect rect = testing::rectInWindow(s, button);
        QCOMPARE(rect.top(), def::px(36240 - 30600));
        QCOMPARE(rect.bottom() + 1 - def::px(kBand), 1);  // one pixel row under the navigation frame
        QCOMPARE(testing::clickControl(s, r.testButton), button);
        QCOMPARE(topic::current(*s, r), topic::View::Test);
    }
};

QTEST_MAIN(TopicAstSpostTest)
#include "tst_topic_ast_spost.moc"
