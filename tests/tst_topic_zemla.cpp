// Topic 5, zemla: the self-test's answer key and feedback spots, what a pupil
// sees at the ends of the theory page and of the test, and the label that the
// page and the test always cover.
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("zemla");

}  // namespace

class TopicZemlaTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 2, {0, 1, 3}, 720},    {2, 2, {0, 1, 3}, 1680},   {3, 1, {0, 2, 3}, 2640},
            {4, 3, {0, 2, 1}, 3720},   {5, 2, {0, 3, 1}, 4680},   {6, 3, {0, 2, 1}, 5520},
            {7, 2, {0, 3, 1}, 6480},   {8, 1, {0, 3, 2}, 7440},   {9, 2, {0, 3, 1}, 8400},
            {10, 2, {0, 1, 3}, 9360},  {11, 3, {0, 1, 2}, 10320}, {12, 0, {2, 1, 3}, 11400},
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
        QTest::newRow("page at 0") << false << 0 << QStringList{"Label1", "Label2"} << QStringList{"Label3", "Image1"};
        QTest::newRow("page at Max") << false << 31400 << QStringList{"Image6", "Label24", "Label25", "Command4"}
                                     << QStringList{"Image5"};
        QStringList first{"Label26", "Label27", "Label28", "Label29", "Label30"};
        QStringList last{"Label33", "Label34", "Label35", "Label36", "Label37", "Command5"};
        for (int i = 0; i < 4; ++i) {
            for (int q = 1; q <= 5; ++q) first << QStringLiteral("Option%1/%2").arg(q).arg(i);
            for (int q = 8; q <= 12; ++q) last << QStringLiteral("Option%1/%2").arg(q).arg(i);
        }
        QTest::newRow("test at 0") << true << 0 << first << QStringList{"Option6/1", "Option6/2"};
        QTest::newRow("test at Max") << true << 7000 << last << QStringList{"Label32"};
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

    void coveredLabel_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("max");
        QTest::newRow("page") << false << 31400;
        QTest::newRow("test") << true << 7000;
    }
    // Label14 stands on the window under the frames: at every step of either
    // bar, its place shows the page or the test, never the label.
    void coveredLabel()
    {
        QFETCH(bool, test);
        QFETCH(int, max);
        const topic::View view = test ? topic::View::Test : topic::View::FirstPage;
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, view, 0);
        QVERIFY(s);
        QWidget *label = s->widget("Label14");
        QVERIFY(label && label->isVisibleTo(s->window()));
        const QRect place = testing::rectInWindow(s, label);
        QScrollBar *bar = testing::barOf(s, view);
        for (int v = 0;; v = std::min(v + 3000, max)) {
            testing::scrollTo(bar, v);
            for (const QPoint &at : {place.topLeft(), place.center(), place.bottomRight()}) {
                QWidget *top = s->window()->childAt(at);
                QVERIFY2(top && top != label, qPrintable(QStringLiteral("value %1").arg(v)));
            }
            if (v == max) break;
        }
    }

    // The option group spans the test: a choice in question 12 takes the mark
    // from question 1 but leaves its word; the same value, 8, is right in
    // question 1 and wrong in question 12.
    void markMovesWordsStay()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        auto *eight1 = qobject_cast<QAbstractButton *>(s->widget("Option1", 2));
        QVERIFY(eight1 && testing::clickControl(s, "Option1", 2));
        QVERIFY(eight1->isChecked());
        QVERIFY(s->isShown("prav511"));
        testing::scrollTo(testing::barOf(s, topic::View::Test), 7000);
        QVERIFY(testing::clickControl(s, "Option12", 2));
        QVERIFY(!eight1->isChecked());
        QVERIFY(s->isShown("nepr5121"));
        QCOMPARE(testing::shownFeedback(s, 5, 12), QStringList{"неправильно"});
        QCOMPARE(testing::shownFeedback(s, 5, 1), QStringList{"правильно"});
    }
};

QTEST_MAIN(TopicZemlaTest)
#include "tst_topic_zemla.moc"
