// Topic 14, bud_vs, the last topic: the self-test's answer key and feedback
// spots, what a pupil sees at the ends of the page and of the test, the page
// bar's last short step, and the navigation that leads only back.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("bud_vs");

}  // namespace

class TopicBudVsTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 3, {0, 2, 1}, 840},    {2, 1, {0, 2, 3}, 1800},   {3, 0, {1, 2, 3}, 2640},
            {4, 1, {0, 2, 3}, 3600},   {5, 3, {0, 2, 1}, 4680},   {6, 1, {0, 2, 3}, 5520},
            {7, 3, {0, 2, 1}, 6600},   {8, 3, {0, 2, 1}, 7440},   {9, 2, {0, 3, 1}, 8640},
            {10, 3, {0, 2, 1}, 9600},  {11, 2, {0, 3, 1}, 10560}, {12, 1, {0, 3, 2}, 11760},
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
        QTest::addColumn<QStringList>("cut");
        QTest::newRow("page at 0") << false << 0 << QStringList{"Image1", "Label1", "Label2", "Label3"}
                                   << QStringList{"Label4"};
        // The heading of the last section lies above the band; the button is whole.
        QTest::newRow("page at Max") << false << 32600
                                     << QStringList{"Label20", "Label21", "Label32", "Image7", "Image8", "Command5"}
                                     << QStringList{"Label31"};
        QStringList first{"Label33", "Label34", "Label35", "Label36", "Label37"};
        QStringList last{"Label40", "Label41", "Label42", "Label43", "Label44", "Command4"};
        for (int i = 0; i < 4; ++i) {
            for (int q = 1; q <= 5; ++q) first << QStringLiteral("Option%1/%2").arg(q).arg(i);
            for (int q = 8; q <= 12; ++q) last << QStringLiteral("Option%1/%2").arg(q).arg(i);
        }
        QTest::newRow("test at 0") << true << 0 << first << QStringList{"Option6/1", "Option6/3"};
        QTest::newRow("test at Max") << true << 7000 << last << QStringList{"Label39", "Option7/0"};
    }
    // Scrolled to either end, the frame shows these controls whole and those
    // others only in part, and nothing of it lies in the rows that never come
    // into view.
    void endsInView()
    {
        QFETCH(bool, test);
        QFETCH(int, value);
        QFETCH(QStringList, seen);
        QFETCH(QStringList, cut);
        Course c;
        testing::verifyEnd(c, kScreen, test ? topic::View::Test : topic::View::FirstPage, value, seen, cut);
    }

    // Eleven clicks on the page bar's lower arrow: ten steps of 3000, then a
    // short one that stops at the Max; the page follows every step.
    void pageArrowStopsAtMax()
    {
        Course c;
        shell::BuiltScreen *s = c.open(kScreen);
        QVERIFY(s && s->definition().topic);
        const def::TopicRoles &r = *s->definition().topic;
        auto *bar = s->get<QScrollBar>(r.firstBar);
        QVERIFY(bar);
        QList<int> values;
        for (int i = 0; i < 12; ++i) {
            testing::clickArrow(bar, true);
            values << bar->value();
            QCOMPARE(s->frameTop(r.firstPage), -bar->value());
        }
        QCOMPARE(values, (QList<int>{3000, 6000, 9000, 12000, 15000, 18000, 21000, 24000, 27000, 30000, 32600, 32600}));
    }

    // The last topic: its navigation frame holds the contents and the
    // previous-topic buttons only, and the latter leads back to halac.
    void navigationLeadsOnlyBack()
    {
        Course c;
        shell::BuiltScreen *s = c.open(kScreen);
        QVERIFY(s && s->definition().topic);
        QMap<QString, QString> targets;
        for (const def::Control *child : s->definition().childrenOf(s->definition().topic->navFrame))
            targets.insert(child->name, child->go);
        QCOMPARE(targets, (QMap<QString, QString>{{"Command1", "smist"}, {"Command2", "halac"}}));
        QVERIFY(testing::clickControl(s, "Command2"));
        QCOMPARE(c.shown(), QStringLiteral("halac"));
    }
};

QTEST_MAIN(TopicBudVsTest)
#include "tst_topic_bud_vs.moc"
