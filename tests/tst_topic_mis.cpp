// Topic 6, mis: the self-test's answer key, feedback spots and word colours,
// and what a pupil sees at the ends of the theory page and of the test.
#include "support/course.h"
#include "topic/views.h"

using testing::Course;

Q_DECLARE_METATYPE(testing::KeyRow)

namespace {

const QString kScreen = QStringLiteral("mis");

// The colour of the letters drawn in the rectangle over the test colour:
// the most strongly covered pixel (least blue, as every word is written
// without blue), unblended from the background.
QColor letterColour(const QImage &shot)
{
    const QColor back(0xFF, 0x80, 0xFF);
    QColor best = back;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.blue() < best.blue()) best = c;
        }
    const double a = (255 - best.blue()) / 255.0;
    if (a < 0.5) return back;
    auto unblend = [a](int seen, int under) { return qBound(0, int(std::lround((seen - under * (1 - a)) / a)), 255); };
    return QColor(unblend(best.red(), back.red()), unblend(best.green(), back.green()), 0);
}

}  // namespace

class TopicMisTest : public QObject {
    Q_OBJECT
private slots:
    void answerKey_data()
    {
        QTest::addColumn<testing::KeyRow>("row");
        const testing::KeyRow rows[] = {
            {1, 1, {0, 2, 3}, 840},    {2, 1, {0, 2, 3}, 1920},   {3, 0, {1, 2, 3}, 2760},
            {4, 2, {1, 0, 3}, 3840},   {5, 2, {1, 0, 3}, 4680},   {6, 2, {1, 0, 3}, 5640},
            {7, 0, {1, 2, 3}, 6600},   {8, 2, {1, 0, 3}, 7560},   {9, 2, {1, 0, 3}, 8520},
            {10, 2, {0, 1, 3}, 9360},  {11, 1, {0, 2, 3}, 10440}, {12, 0, {2, 1, 3}, 11400},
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

    void wordColour_data()
    {
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("question 3, key") << 3 << 0 << "prav631" << QColor(0x00, 0x80, 0x00);
        QTest::newRow("question 3, wrong") << 3 << 1 << "nepr631" << QColor(0xC0, 0x40, 0x00);
        QTest::newRow("question 3, wrong, last") << 3 << 3 << "nepr633" << QColor(0xC0, 0x40, 0x00);
        QTest::newRow("question 4, wrong") << 4 << 0 << "nepr642" << QColor(0xC0, 0x00, 0x00);
    }
    // Question 3's wrong words are orange-red, every other wrong word dark red.
    void wordColour()
    {
        QFETCH(int, q);
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        Course c;
        shell::BuiltScreen *s = testing::showAt(c, kScreen, topic::View::Test, 0);
        QVERIFY(s);
        QVERIFY(testing::clickControl(s, QStringLiteral("Option%1").arg(q), index));
        QWidget *w = s->widget(label);
        QVERIFY(w && w->isVisibleTo(s->window()));
        const QRect r(w->mapTo(s->window(), QPoint(0, 0)), w->size());
        const QColor seen = letterColour(s->window()->grab(r).toImage());
        const QString what = QStringLiteral("%1 seen as %2").arg(label, seen.name());
        QVERIFY2(qAbs(seen.red() - colour.red()) <= 24 && qAbs(seen.green() - colour.green()) <= 24, qPrintable(what));
    }

    void endsInView_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("page at 0") << false << 0
                                   << QStringList{"Label1", "Label2", "Image1", "Label3", "Label4"};
        QTest::newRow("page at Max") << false << 23400 << QStringList{"Label17", "Image5", "Label18", "Command4"};
        QTest::newRow("test at 0") << true << 0
                                   << QStringList{"Label19", "Option1/1", "Label23", "Option5/0", "Option5/1",
                                                  "Option5/2", "Option5/3"};
        QTest::newRow("test at Max") << true << 7000
                                     << QStringList{"Label26", "Option8/0", "Label30", "Option12/0", "Option12/1",
                                                    "Option12/2", "Option12/3", "Command5"};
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

    // The crater with its inset is shown pixel for pixel, the others stretched.
    void craterPictureAtOwnSize()
    {
        Course c;
        shell::BuiltScreen *s = c.open(kScreen);
        QVERIFY(s);
        auto *crater = s->get<shell::PictureWidget>("Image4");
        QVERIFY(crater && !crater->stretched());
        QCOMPARE(crater->image().size(), QSize(227, 150));
        QCOMPARE(crater->size(), QSize(227, 150));
        auto *tides = s->get<shell::PictureWidget>("Image5");
        QVERIFY(tides && tides->stretched());
        QCOMPARE(tides->size(), QSize(201, 225));
    }
};

QTEST_MAIN(TopicMisTest)
#include "tst_topic_mis.moc"
