// The content checkers on small fixtures: each must pass a good label or
// formula and fail a bad one.
#include "checks/fit.h"
#include "shell/text.h"
#include "shell/widgets.h"

#include <QtTest>

namespace {

def::Control label(const QString &name, const QString &caption, int width, int height)
{
    def::Control c;
    c.kind = def::Kind::Label;
    c.name = name;
    c.width = width;
    c.height = height;
    c.caption = caption;
    return c;
}

def::Control formula(int left, int top, int width, int height)
{
    def::Control c;
    c.kind = def::Kind::Equation;
    c.name = "Equation1";
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.formula = "v = s/t";
    return c;
}

}  // namespace

class ChecksTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, because the line breaks and widths they measure depend on the
    // fonts registered here.
    void initTestCase() { text::registerFonts(); }

    // A 9.75 pt label holds one line per 240 twips (and the first line's letters in 255).
    void labelFit_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<bool>("fills");
        // Heights are 255 for the first line and 240 for each further one: 495 for two, 735 for
        // three. One spare line still counts as filled, two do not.
        QTest::newRow("one line in one") << "Сонце" << 255 << true << true;
        QTest::newRow("two lines in two") << "Сонце\nМісяць" << 495 << true << true;
        QTest::newRow("two lines in three") << "Сонце\nМісяць" << 735 << true << true;
        // Fitting and filling are independent: text that is cut off still fills its label.
        QTest::newRow("three lines cut to two") << "Сонце\nМісяць\nЗемля" << 495 << false << true;
        QTest::newRow("one line in three") << "Сонце" << 735 << true << false;
        QTest::newRow("empty lines below carry no text") << "Сонце\n\n\n" << 735 << true << false;
    }
    void labelFit()
    {
        QFETCH(QString, caption);
        QFETCH(int, height);
        QFETCH(bool, fits);
        QFETCH(bool, fills);
        def::ScreenDefinition s;
        s.controls << label("Label1", caption, 3000, height);
        const QList<fit::LabelFit> got = fit::labels(s);
        // Stops the test before got[0] is read from an empty list.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].fits(), fits);
        QCOMPARE(got[0].fills(), fills);
    }

    // A formula stands over a run of blanks as wide as itself, or at a line's end.
    void formulaOverBlanks_data()
    {
        QTest::addColumn<int>("grow");   // px added to the run's width for the formula's
        QTest::addColumn<int>("shift");  // px the formula stands right of the run's start
        QTest::addColumn<bool>("ok");
        QTest::newRow("over the run") << 0 << 0 << true;
        // The extra width goes to the right only, so the formula starts with the run and ends 30
        // pixels beyond the blanks.
        QTest::newRow("wider than the run") << 30 << 0 << false;
        QTest::newRow("on the words after it") << 0 << 60 << false;
        QTest::newRow("on the words before it") << 0 << -60 << false;
    }
    void formulaOverBlanks()
    {
        QFETCH(int, grow);
        QFETCH(int, shift);
        QFETCH(bool, ok);
        def::ScreenDefinition s;
        const QString caption = QStringLiteral("Швидкість") + QString(12, ' ') + QStringLiteral("дорівнює відношенню шляху до часу");
        s.controls << label("Label1", caption, 7500, 255);
        const QFont font = text::qfont(s.font);
        // The run's place is measured from the layout rather than written as numbers, so the cases
        // hold whatever the font's exact widths are.
        const QList<text::Line> lines = text::layout(caption, font, shell::pixelRect(s.controls[0]).width());
        const QList<text::Run> runs = text::blankRuns(lines.value(0), font);
        // Only the twelve blanks may count as a run; the single spaces between the later words
        // must not.
        QCOMPARE(runs.size(), 1);
        // Rounding inwards keeps the unshifted formula within the run: blanks from 70.3 to 106.8
        // give 71 to 106. With grow at 30 the right edge becomes 136.
        const int x0 = qCeil(runs[0].x0) + shift, x1 = qFloor(runs[0].x1) + shift + grow;
        s.controls << formula(x0 * def::kTwipsPerPixel, 0, (x1 - x0) * def::kTwipsPerPixel, 240);
        const QList<fit::FormulaFit> got = fit::formulas(s);
        QCOMPARE(got.size(), 1);
        // The label must be found in the failing cases too, so that they fail for the formula's
        // place and not for want of a label.
        QVERIFY(got[0].label);
        QVERIFY2(got[0].ok == ok, qPrintable(got[0].detail));
    }

    void formulaBelowTheText()
    {
        def::ScreenDefinition s;
        // The formula spans 500 to 700, inside the label's 735 but below its single line, which
        // ends by 255. Lying within the rectangle is therefore not enough.
        s.controls << label("Label1", "Сонце", 3000, 735) << formula(300, 500, 600, 200);
        const QList<fit::FormulaFit> got = fit::formulas(s);
        QCOMPARE(got.size(), 1);
        QVERIFY(!got[0].ok);
    }
};

// Fonts and their metrics need an application object, which this main creates before any test
// runs.
QTEST_MAIN(ChecksTest)
#include "tst_checks.moc"
