// Topic 8, gigan: the self-test's answer key and feedback spots, and what a
// pupil sees and can click at the ends of the two theory pages and the test.
#include "checks/fit.h"
#include "support/course.h"
#include "topic/views.h"

#include <QAbstractButton>

using testing::Course;
using testing::kBand;
using testing::wholeInView;
using testing::barOf;

Q_DECLARE_METATYPE(testing::KeyRow)
Q_DECLARE_METATYPE(topic::View)

namespace {

const QString kScreen = QStringLiteral("gigan");

constexpr int kLine = 240;  // twips between label lines

}  // namespace

class TopicGiganTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 0, {1, 2, 3}, 960},    {2, 3, {1, 2, 0}, 1800},   {3, 2, {1, 3, 0}, 2880},
            {4, 0, {1, 3, 2}, 3840},   {5, 3, {1, 0, 2}, 4800},   {6, 2, {1, 0, 3}, 5760},
            {7, 1, {2, 0, 3}, 6600},   {8, 1, {2, 0, 3}, 7680},   {9, 2, {1, 0, 3}, 8640},
            {10, 0, {1, 2, 3}, 9600},  {11, 2, {1, 0, 3}, 10440}, {12, 0, {1, 2, 3}, 11520},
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
                                         << QStringList{"Label1", "Label2", "Label3", "Label4", "Image1"};
        QTest::newRow("first page at Max") << topic::View::FirstPage << 32300
                                           << QStringList{"Image11", "Image10", "Image12", "Command4"};
        QTest::newRow("second page at 0") << topic::View::SecondPage << 0
                                          << QStringList{"Label35", "Label36", "Image13", "Label38"};
        QTest::newRow("second page at Max") << topic::View::SecondPage << 18000
                                            << QStringList{"Label53", "Image20", "Command5", "Command6"};
        QTest::newRow("test at Max") << topic::View::Test << 7000
                                     << QStringList{"Label65", "Option12/0", "Option12/1", "Option12/2",
                                                    "Option12/3", "Command7"};
    }
    // Scrolled to either end, the frame shows these controls whole, nothing of
    // it lies in the rows that never come into view, and the text of every
    // label ends within them (the first page's last label, Label33, reaches
    // below them with its empty lowest line).
    void endsInView()
    {
        QFETCH(topic::View, view);
        QFETCH(int, value);
        QFETCH(QStringList, seen);
        Course c;
        testing::verifyEnd(c, kScreen, view, value, seen, {}, {"Label33"});
        if (QTest::currentTestFailed()) return;
        shell::BuiltScreen *s = c.screen(kScreen);
        const def::TopicRoles &r = *s->definition().topic;
        const QString frame = view == topic::View::FirstPage ? r.firstPage
                              : view == topic::View::SecondPage ? r.secondPage
                                                                : r.testFrame;
        const int lastRow = barOf(s, view)->maximum() + kBand;
        for (const fit::LabelFit &l : fit::labels(s->definition())) {
            if (l.label->parent.compare(frame, Qt::CaseInsensitive) != 0) continue;
            QVERIFY2(l.label->top + l.used * kLine <= lastRow, qPrintable(l.label->key()));
        }
    }

    // Ten steps leave the next-page button below the window; the eleventh,
    // stopped at Max, brings it whole into view, and a click turns the page.
    void nextPageAtTheEnd()
    {
        Course c;
        const def::TopicRoles &r = *c.registry().definitions()[kScreen].topic;
        testing::verifyLastStep(c, kScreen, r.nextPageButton, 32300, topic::View::SecondPage);
    }

    // Questions 1 and 2 offer the same planets in the same cells with other
    // keys; the options of both share one group, the words stay.
    void samePlanetsOtherKeys()
    {
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        auto *jupiter1 = qobject_cast<QAbstractButton *>(s->widget("Option1", 0));
        QVERIFY(jupiter1 && testing::clickControl(s, "Option1", 0));
        QVERIFY(jupiter1->isChecked());
        QVERIFY(s->isShown("prav811"));
        QCOMPARE(s->definition().find("prav811")->left, 7320);
        QVERIFY(testing::clickControl(s, "Option2", 0));
        QVERIFY(!jupiter1->isChecked());
        QCOMPARE(testing::shownFeedback(s, 8, 1), QStringList{"правильно"});
        QVERIFY(s->isShown("nepr823"));
        QVERIFY(testing::clickControl(s, "Option2", 3));
        QCOMPARE(testing::shownFeedback(s, 8, 2), QStringList{"правильно"});
    }
};

QTEST_MAIN(TopicGiganTest)
#include "tst_topic_gigan.moc"
