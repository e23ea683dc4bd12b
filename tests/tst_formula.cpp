// The formula drawer: notation, typesetting (scripts, fractions, slash, glyphs)
// and the formula element's drawing into its rectangle.
#include "shell/formula.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QWidget>
#include <QtTest>

using formula::Layout;
using formula::Run;
using formula::Stroke;

namespace {

// Red and green are equal and blue is full. transparentBackground() relies on this: the red-green
// comparison would fail on plain background pixels if the two channels differed, and its limit for
// white, 0xD0, must stay above the 0xC0 used here.
const QColor kTheory(0xC0, 0xC0, 0xFF);  // the theory pages' colour, stored 0x00FFC0C0 (BGR)

// The fonts are read from the source tree. SOURCE_DIR must be defined by the build as a string
// literal, because it is joined to the next literal at compile time.
QString fontFile(const char *name)
{
    return QStringLiteral(SOURCE_DIR "/content/fonts/") + QLatin1String(name);
}

// Ink of an image: the bounding box of the pixels whose alpha (or darkness over
// `back`) exceeds `threshold` (0..255).
QRect inkBox(const QImage &img, int threshold, const QColor &back = Qt::transparent)
{
    // The box starts inside out, so the first pixel over the threshold sets all four edges. If no
    // pixel passes, r stays -1 and the result is a null QRect, which callers can test for.
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // On a transparent background the value is the alpha. On an opaque one it is the drop
            // in red, scaled to 0..255: with a background red of 192 and a pixel red of 96 it is
            // 96 * 255 / 192 = 127. The inner qMax(1, ...) avoids dividing by zero for a
            // background without red.
            const int v = back.alpha() == 0 ? qAlpha(p) : qMax(0, back.red() - qRed(p)) * 255 / qMax(1, back.red());
            if (v > threshold) {
                l = qMin(l, x), r = qMax(r, x);
                t = qMin(t, y), b = qMax(b, y);
            }
        }
    // Both corners are inclusive, so right() and bottom() name the last inked pixel. Comparing
    // them with the edge of a QRectF needs + 1.
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// The widget drawn on its own onto a transparent image: only what it paints.
QImage renderAlone(shell::FormulaView &v)
{
    // The image takes the widget's current size, so the widget must be resized before this is
    // called.
    QImage img(v.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Empty render flags leave out DrawWindowBackground and DrawChildren. With the default flags
    // the widget's background could be filled in, and the alpha would no longer tell ink from
    // empty space.
    v.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Finds a run by its text when the text occurs several times; occurrence counts from 0. Each
// search resumes one past the previous hit, so occurrence 1 of α in \frac{α_2}{α_1} is the α of
// the denominator. Returns -1 when there are too few hits.
int runIndex(const Layout &l, const QString &text, int occurrence = 0)
{
    int i = -1;
    for (int k = 0; k <= occurrence; ++k) {
        i = l.findRun(text, i + 1);
        if (i < 0) return -1;
    }
    return i;
}

// A parent filled with the theory colour, as a theory page's frame is.
class TheoryPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The fill is opaque and covers the whole widget, so a pixel of a different colour inside a
    // child's area must come from the child.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kTheory); }
};

// The formulas of the course and the examples of the notation, with their
// rectangles in twips where the course has them.
struct Course {
    // UTF-8 text. It is decoded with fromUtf8 wherever it becomes notation, and used undecoded as
    // the name of a data row.
    const char *notation;
    // Twips at 15 to the pixel: 795 by 270 becomes 53 by 18 pixels. A width of 0 means that no
    // rectangle is known, and the drawing tests skip such an entry.
    int w, h;
};
// Shared by the parsing, font coverage, overlap and drawing tests. A new entry is therefore
// parsed, checked for glyphs in the two serif faces and for collisions, and, if it has a width,
// drawn at its size in pixels.
const Course kCourse[] = {
    {"150⋅10^6", 795, 270},
    {"3⋅10^8", 555, 270},
    {"10^{13}", 375, 270},
    {"β", 195, 285},
    {"γ", 165, 285},
    {"α", 195, 240},
    {"π", 180, 240},
    {"3⋅10^{16}", 645, 270},
    {"9,5⋅10^{15}", 795, 315},
    {"PP′", 405, 225},
    {"φ", 300, 285},
    {"ϕ", 300, 285},
    {"-90° ≤ δ ≤ 90°", 1500, 270},
    {"\\frac{T_1^2}{T_2^2} = \\frac{a_1^3}{a_2^3}", 1005, 705},
    {"n = \\frac{α_2}{α_1} = \\frac{F}{f}", 1155, 645},
    {"7,35·10^{22}", 945, 315},
    {"3,3·10^{23}", 795, 315},
    {"\\frac{кг}{м^3}", 555, 450},
    {"кг/м^3", 645, 270},
    {"\\slash{кг}{м^3}", 645, 315},
    {"10^{23}", 405, 270},
    {"0,13·10^{23}", 915, 315},
    {"1,989·10^{30}", 1020, 315},
    {"1,989⋅10^{30}", 1020, 315},
    {"6,96·10^8", 885, 315},
    {"10^{34}", 405, 270},
    {"10^{-7}", 420, 270},
    {"10^{-4}", 420, 270},
    {"3·10^5", 555, 270},
    {"1,3·10^{10}", 765, 315},
    {"1″", 225, 225},
    {"1′", 0, 0},
};

}  // namespace

// Checks the formula code at three depths: the fault text that check() returns, the Layout of runs
// and strokes that typeset() builds, and the pixels that paint() and FormulaView produce. Most
// geometric tests look up runs by text and compare their ink boxes, baselines and strokes at the
// default size, which the expected numbers take to be 16 pixels. The drawing tests render into
// images and compare the ink found there with the layout mapped onto the target rectangle.
// Everything depends on initTestCase() having registered the two serif fonts, as metrics from
// another face would shift the measured positions.
class TstFormula : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test calls a slot ending in _data before its namesake, which then runs once for each row
    // added. The column names and types must match the QFETCH lines of the test.
    void check_data();
    void check();
    void faultyNotationTypesetsNothing();

    void style_data();
    void style();
    void glyphs_data();
    void glyphs();
    void serifFaceOnly();

    void scripts_data();
    void scripts();
    void stackedScripts_data();
    void stackedScripts();
    void fraction_data();
    void fraction();
    void slash();
    void noOverlaps_data();
    void noOverlaps();
    void gapsAroundOperators_data();
    void gapsAroundOperators();

    void mappedOntoWholeRectangle_data();
    void mappedOntoWholeRectangle();
    void inkWithinRectangle_data();
    void inkWithinRectangle();
    void transparentBackground_data();
    void transparentBackground();
    void phiWidened_data();
    void phiWidened();
};

void TstFormula::initTestCase()
{
    // addApplicationFont returns -1 on failure. A failure in initTestCase makes Qt Test skip the
    // test functions, so a missing font is reported once, by file name, and not as a long list of
    // wrong measurements.
    for (const char *f : {"LiberationSerif-Regular.ttf", "LiberationSerif-Italic.ttf"})
        QVERIFY2(QFontDatabase::addApplicationFont(fontFile(f)) >= 0, f);
    QFont f(QString::fromLatin1(formula::kFamily));
    // QFontInfo describes the font that was actually matched, not the one requested, so a silent
    // substitution by another family shows up here.
    QCOMPARE(QFontInfo(f).family(), QString::fromLatin1(formula::kFamily));
}

// ---------------------------------------------------------------- notation

void TstFormula::check_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("fault");  // empty: parses; else the start of the fault

    for (const Course &c : kCourse) QTest::newRow(c.notation) << QString::fromUtf8(c.notation) << QString();
    // The five characters with a meaning in the notation, backslash, both braces, ^ and _, can
    // each be written literally after a backslash.
    QTest::newRow("escapes") << QStringLiteral("\\\\ \\{x\\} a\\^b c\\_d") << QString();
    QTest::newRow("forced styles") << QStringLiteral("\\rm{x}\\it{2}") << QString();
    // A script without a base parses; it does not count as a fault.
    QTest::newRow("script on nothing") << QStringLiteral("^2 x") << QString();
    // An empty group is a valid argument. This differs from "10^" below, where no argument follows
    // and a fault is reported.
    QTest::newRow("empty group") << QStringLiteral("x^{}") << QString();
    QTest::newRow("empty") << QString() << QString();

    // Positions in faults count characters from 1. In "10^{30" the fault names the opening brace
    // that is never closed, the fourth character, and not the end of the text.
    QTest::newRow("unclosed brace") << QStringLiteral("10^{30") << QStringLiteral("unbalanced brace at 4");
    QTest::newRow("stray brace") << QStringLiteral("a}b") << QStringLiteral("unbalanced brace at 2");
    // Here too the unclosed brace is named: \frac takes characters 1 to 5, {a} 6 to 8, and the
    // open brace is the ninth.
    QTest::newRow("unclosed fraction part") << QStringLiteral("\\frac{a}{b") << QStringLiteral("unbalanced brace at 9");
    QTest::newRow("unclosed style") << QStringLiteral("x = \\rm{кг") << QStringLiteral("unbalanced brace at 8");
    QTest::newRow("unknown command") << QStringLiteral("\\frak{x}") << QStringLiteral("unknown command \\frak at 1");
    QTest::newRow("unknown symbol command") << QStringLiteral("a\\alpha") << QStringLiteral("unknown command \\alpha at 2");
    // Some rows give a fault without its position. check() compares only the start of the message,
    // so such rows do not pin the position down.
    QTest::newRow("unknown escape") << QStringLiteral("a\\*") << QStringLiteral("unknown command \\*");
    QTest::newRow("lone backslash") << QStringLiteral("a\\") << QStringLiteral("lone backslash at 2");
    QTest::newRow("exponent missing") << QStringLiteral("10^") << QStringLiteral("missing argument of ^");
    // The trailing blank does not serve as the argument of _.
    QTest::newRow("index missing") << QStringLiteral("T_ ") << QStringLiteral("missing argument of _");
    QTest::newRow("fraction part missing") << QStringLiteral("\\frac{a}") << QStringLiteral("missing argument of \\frac");
    QTest::newRow("double exponent") << QStringLiteral("x^2^3") << QStringLiteral("double superscript at 4");
    // The second index is refused even though an exponent stands between the two, so it is not
    // enough to compare neighbouring scripts.
    QTest::newRow("double index") << QStringLiteral("x_1^2_3") << QStringLiteral("double subscript");
    // Nesting is bounded before it can exhaust the stack; so is the length.
    const int n = formula::kMaxNesting;
    // With the limit of 32 this writes 31 braces around x, which is still accepted. The next row
    // adds one more pair and fails at position 33, just past the 32 opening braces.
    QTest::newRow("braces nested to the limit") << QString(n - 1, '{') + 'x' + QString(n - 1, '}') << QString();
    QTest::newRow("braces nested one deeper") << QString(n, '{') + 'x' + QString(n, '}')
                                              << QStringLiteral("nested deeper than 32 levels at 33");
    // One repetition is 9 characters, so the whole is 32 * 9 + 1 + 32 = 321 characters. That stays
    // under the length limit and makes sure it is the nesting limit that trips.
    QTest::newRow("fractions nested too deeply") << QStringLiteral("\\frac{1}{").repeated(n) + 'x' + QString(n, '}')
                                                 << QStringLiteral("nested deeper than 32 levels");
    // This text breaks both limits. The expected message shows that the length is reported ahead
    // of the nesting.
    QTest::newRow("3,990 braces") << QString(3990, '{') << QStringLiteral("longer than 1000 characters");
    // The length limit is inclusive: a text of exactly kMaxLength characters parses.
    QTest::newRow("at the longest") << QString(formula::kMaxLength, 'x') << QString();
}

void TstFormula::check()
{
    QFETCH(QString, notation);
    QFETCH(QString, fault);
    const QString got = formula::check(notation);
    // The empty case needs its own branch. Every string starts with an empty string, so startsWith
    // alone would let a row that should parse pass with any fault.
    if (fault.isEmpty()) QVERIFY2(got.isEmpty(), qPrintable(got));
    else QVERIFY2(got.startsWith(fault), qPrintable(got));
}

void TstFormula::faultyNotationTypesetsNothing()
{
    // typeset() reports the same fault text as check() and returns a layout without runs, so
    // nothing of the part before the fault is kept.
    const Layout l = formula::typeset(QStringLiteral("\\frac{a}{b"));
    QCOMPARE(l.fault, QStringLiteral("unbalanced brace at 9"));
    QVERIFY(l.isEmpty());
    QVERIFY(l.runs.isEmpty());
    // The text has 200,001 characters. It must be turned down by its length, before its depth can
    // matter.
    const Layout deep = formula::typeset(QString(100000, '{') + 'x' + QString(100000, '}'));
    QCOMPARE(deep.fault, QStringLiteral("longer than 1000 characters"));
    QVERIFY(deep.isEmpty());
}

// ---------------------------------------------------------------- glyphs

void TstFormula::style_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("italic");

    QTest::newRow("Greek alpha") << QStringLiteral("α") << QStringLiteral("α") << true;
    QTest::newRow("Greek delta") << QStringLiteral("-90° ≤ δ ≤ 90°") << QStringLiteral("δ") << true;
    QTest::newRow("Latin variable") << QStringLiteral("PP′") << QStringLiteral("PP") << true;
    QTest::newRow("prime") << QStringLiteral("PP′") << QStringLiteral("′") << false;
    QTest::newRow("digits and comma") << QStringLiteral("9,5⋅10^{15}") << QStringLiteral("9,5") << false;
    QTest::newRow("exponent digits") << QStringLiteral("9,5⋅10^{15}") << QStringLiteral("15") << false;
    // Cyrillic letters are set upright, unlike Latin ones, and the slash stays in the same run as
    // the letters around it.
    QTest::newRow("Cyrillic unit") << QStringLiteral("кг/м^3") << QStringLiteral("кг/м") << false;
    // The notation has an ASCII hyphen but the run is looked up with U+2212. The row therefore
    // also fails if the hyphen is no longer replaced by a true minus sign.
    QTest::newRow("minus and degree") << QStringLiteral("-90° ≤ δ ≤ 90°") << QStringLiteral("−90°") << false;
    QTest::newRow("relation") << QStringLiteral("-90° ≤ δ ≤ 90°") << QStringLiteral("≤") << false;
    QTest::newRow("index digit") << QStringLiteral("n = \\frac{α_2}{α_1}") << QStringLiteral("2") << false;
    QTest::newRow("variable n") << QStringLiteral("n = \\frac{α_2}{α_1}") << QStringLiteral("n") << true;
    // \rm and \it override the choice made by character: x would otherwise be italic and 2
    // upright.
    QTest::newRow("forced upright") << QStringLiteral("\\rm{x}") << QStringLiteral("x") << false;
    QTest::newRow("forced italic") << QStringLiteral("\\it{2}") << QStringLiteral("2") << true;
    QTest::newRow("forced upright Greek") << QStringLiteral("\\rm{π}") << QStringLiteral("π") << false;
}

void TstFormula::style()
{
    QFETCH(QString, notation);
    QFETCH(QString, run);
    QFETCH(bool, italic);
    const Layout l = formula::typeset(notation);
    // findRun gives the first match at or after its start index, here from the beginning, so a row
    // can only judge the first run with that text.
    const int i = l.findRun(run);
    QVERIFY2(i >= 0, qPrintable(run));
    QCOMPARE(l.runs[i].italic, italic);
}

void TstFormula::glyphs_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QStringList>("runs");  // every run's text, in order of drawing

    QTest::newRow("minus sign") << QStringLiteral("10^{-7}") << QStringList{"10", "\u22127"};
    // Written blanks separate runs but produce none themselves, and the degree sign stays in the
    // run of its number.
    QTest::newRow("minus in range")
        << QStringLiteral("-90° ≤ δ ≤ 90°") << QStringList{"\u221290°", "≤", "δ", "≤", "90°"};
    // The dot operator U+22C5 in the notation comes out as the middle dot U+00B7, so this row and
    // the next expect the same character for both spellings.
    QTest::newRow("dot operator") << QStringLiteral("150⋅10^6") << QStringList{"150", "·", "10", "6"};
    QTest::newRow("middle dot") << QStringLiteral("7,35·10^{22}") << QStringList{"7,35", "·", "10", "22"};
    QTest::newRow("primes") << QStringLiteral("1′ 1″") << QStringList{"1′", "1″"};
    // The braces stand in runs of their own because they are upright while the a between them is
    // italic.
    QTest::newRow("escaped") << QStringLiteral("\\{a\\}") << QStringList{"{", "a", "}"};
    QTest::newRow("slash character") << QStringLiteral("кг/м^3") << QStringList{"кг/м", "3"};
}

void TstFormula::glyphs()
{
    QFETCH(QString, notation);
    QFETCH(QStringList, runs);
    const Layout l = formula::typeset(notation);
    QStringList got;
    for (const Run &r : l.runs) got << r.text;
    QCOMPARE(got, runs);
}

// No glyph of any formula of the course comes from a fallback face.
void TstFormula::serifFaceOnly()
{
    // A QRawFont loaded from a file answers for that file alone. QFont could fall back to another
    // installed face and hide a missing glyph.
    const QRawFont upright(fontFile("LiberationSerif-Regular.ttf"), 16, QFont::PreferNoHinting);
    const QRawFont italic(fontFile("LiberationSerif-Italic.ttf"), 16, QFont::PreferNoHinting);
    for (const Course &c : kCourse) {
        const Layout l = formula::typeset(QString::fromUtf8(c.notation));
        // Without this check a formula that typesets to nothing would pass, since the loop below
        // would have nothing to look at.
        QVERIFY(!l.runs.isEmpty());
        for (const Run &r : l.runs)
            for (QChar ch : r.text)
                QVERIFY2((r.italic ? italic : upright).supportsCharacter(ch),
                         qPrintable(QStringLiteral("%1: U+%2").arg(c.notation).arg(ch.unicode(), 4, 16, QChar('0'))));
    }
}

// ---------------------------------------------------------------- scripts

void TstFormula::scripts_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("base");
    // Counts from 0, as runIndex() expects: the row for α_1 uses 1 to reach the second α, the one
    // in the denominator.
    QTest::addColumn<int>("baseOccurrence");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("raised");  // exponent; else index
    // The values must be written as 16.0 and not 16, because Qt Test requires the streamed type to
    // match the column type.
    QTest::addColumn<qreal>("full");   // full size in pixels

    QTest::newRow("150⋅10^6") << QStringLiteral("150⋅10^6") << QStringLiteral("10") << 0 << QStringLiteral("6") << true << 16.0;
    QTest::newRow("1,989⋅10^{30}") << QStringLiteral("1,989⋅10^{30}") << QStringLiteral("10") << 0
                                   << QStringLiteral("30") << true << 16.0;
    QTest::newRow("10^{-7}") << QStringLiteral("10^{-7}") << QStringLiteral("10") << 0 << QStringLiteral("\u22127")
                             << true << 16.0;
    QTest::newRow("9,5⋅10^{15}") << QStringLiteral("9,5⋅10^{15}") << QStringLiteral("10") << 0 << QStringLiteral("15")
                                 << true << 16.0;
    QTest::newRow("кг/м^3") << QStringLiteral("кг/м^3") << QStringLiteral("кг/м") << 0 << QStringLiteral("3") << true << 16.0;
    QTest::newRow("кг over м^3") << QStringLiteral("\\frac{кг}{м^3}") << QStringLiteral("м") << 0
                                 << QStringLiteral("3") << true << 16.0;
    QTest::newRow("slashed м^3") << QStringLiteral("\\slash{кг}{м^3}") << QStringLiteral("м") << 0
                                 << QStringLiteral("3") << true << 16.0;
    QTest::newRow("α_2") << QStringLiteral("n = \\frac{α_2}{α_1} = \\frac{F}{f}") << QStringLiteral("α") << 0
                         << QStringLiteral("2") << false << 16.0;
    QTest::newRow("α_1") << QStringLiteral("n = \\frac{α_2}{α_1} = \\frac{F}{f}") << QStringLiteral("α") << 1
                         << QStringLiteral("1") << false << 16.0;
    QTest::newRow("T_1^2 index") << QStringLiteral("T_1^2") << QStringLiteral("T") << 0 << QStringLiteral("1") << false << 16.0;
    QTest::newRow("T_1^2 exponent") << QStringLiteral("T_1^2") << QStringLiteral("T") << 0 << QStringLiteral("2")
                                    << true << 16.0;
    QTest::newRow("Kepler T_1") << QStringLiteral("\\frac{T_1^2}{T_2^2} = \\frac{a_1^3}{a_2^3}") << QStringLiteral("T")
                                << 0 << QStringLiteral("1") << false << 16.0;
    QTest::newRow("Kepler a_1^3") << QStringLiteral("\\frac{T_1^2}{T_2^2} = \\frac{a_1^3}{a_2^3}")
                                  << QStringLiteral("a") << 0 << QStringLiteral("3") << true << 16.0;
    QTest::newRow("Kepler a_2") << QStringLiteral("\\frac{T_1^2}{T_2^2} = \\frac{a_1^3}{a_2^3}") << QStringLiteral("a")
                                << 1 << QStringLiteral("2") << false << 16.0;
    // A size other than 16 shows that script sizes and shifts follow the full size and are not
    // fixed in pixels.
    QTest::newRow("3⋅10^8 at 24 px") << QStringLiteral("3⋅10^8") << QStringLiteral("10") << 0 << QStringLiteral("8") << true << 24.0;
}

void TstFormula::scripts()
{
    QFETCH(QString, notation);
    QFETCH(QString, base);
    QFETCH(int, baseOccurrence);
    QFETCH(QString, script);
    QFETCH(bool, raised);
    QFETCH(qreal, full);
    const Layout l = formula::typeset(notation, full);
    const int bi = runIndex(l, base, baseOccurrence);
    QVERIFY(bi >= 0);
    // The search starts after the base, so an equal digit further left is not taken by mistake. In
    // the Kepler formula a 2 already occurs in the T terms before the a_2 that is tested.
    const int si = l.findRun(script, bi + 1);
    QVERIFY(si >= 0);
    const Run &b = l.runs[bi], &s = l.runs[si];

    // Sizes: the base at full size, the script at 7/12 of it.
    QCOMPARE(b.level, 0);
    QCOMPARE(b.sizePx, full);
    QCOMPARE(s.level, 1);
    QVERIFY(s.script());
    // A full size of 16 gives 9.33 pixels and 24 gives 14.
    QCOMPARE(s.sizePx, full * 7.0 / 12.0);
    // The ink heights are compared only when the base starts with a digit, as letters with and
    // without ascenders differ too much. The tolerance of 0.25 accepts ratios from about 0.33 to
    // 0.83.
    QVERIFY(qAbs(s.ink.height() / b.ink.height() - 7.0 / 12.0) < 0.25 || !b.text.at(0).isDigit());
    // The script follows its base.
    QVERIFY(s.origin.x() >= b.origin.x() + b.advance - 0.01);
    // The y axis points down, so a smaller y is higher on the page, and "above" is written as less
    // than throughout these tests.
    if (raised) {
        // The exponent's baseline stands well above the base's; its ink is all
        // above the base's baseline and rises past the base's top.
        QVERIFY2(s.baseline < b.baseline - 0.35 * full, qPrintable(QString::number(b.baseline - s.baseline)));
        // Together with the check before it, this puts the exponent's baseline between 5.6 and 9.6
        // pixels above that of the base at a full size of 16.
        QVERIFY(s.baseline > b.baseline - 0.6 * full);
        QVERIFY(s.ink.bottom() < b.baseline);
        QVERIFY(s.ink.top() < b.ink.top());
    } else {
        // The index's baseline is below the base's; it hangs below the base and
        // its top stays below the base's top.
        QVERIFY2(s.baseline > b.baseline + 0.15 * full, qPrintable(QString::number(s.baseline - b.baseline)));
        // With the check before it, the index's baseline must lie between 2.4 and 6.4 pixels below
        // the base's at a full size of 16.
        QVERIFY(s.baseline < b.baseline + 0.4 * full);
        QVERIFY(s.ink.bottom() > b.ink.bottom());
        QVERIFY(s.ink.top() > b.ink.top());
    }
}

void TstFormula::stackedScripts_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("exponent");
    QTest::newRow("T_1^2") << QStringLiteral("T_1^2") << QStringLiteral("1") << QStringLiteral("2");
    QTest::newRow("a_2^3") << QStringLiteral("a_2^3") << QStringLiteral("2") << QStringLiteral("3");
    // Written exponent first, to show that the placing does not depend on the order of ^ and _ in
    // the notation.
    QTest::newRow("x^a_b") << QStringLiteral("x^a_b") << QStringLiteral("b") << QStringLiteral("a");
}

// Index and exponent of one base stand at the same x, the index under the exponent, clear of it.
void TstFormula::stackedScripts()
{
    QFETCH(QString, notation);
    QFETCH(QString, index);
    QFETCH(QString, exponent);
    const Layout l = formula::typeset(notation);
    // The search starts at 1 to pass over the base, which is run 0.
    const int ii = l.findRun(index, 1), ei = l.findRun(exponent, 1);
    QVERIFY(ii > 0 && ei > 0);
    const Run &sub = l.runs[ii], &sup = l.runs[ei];
    QCOMPARE(sub.origin.x(), sup.origin.x());
    QVERIFY(sup.ink.bottom() < sub.ink.top());
    QVERIFY(sup.baseline < l.baseline && sub.baseline > l.baseline);
}

// ---------------------------------------------------------------- fractions and slash

void TstFormula::fraction_data()
{
    QTest::addColumn<QString>("notation");
    // Index among the strokes of kind Bar, counted from 0 in the order the layout lists them.
    QTest::addColumn<int>("bar");
    QTest::addColumn<QStringList>("above");
    QTest::addColumn<QStringList>("below");

    QTest::newRow("кг over м³") << QStringLiteral("\\frac{кг}{м^3}") << 0 << QStringList{"кг"} << QStringList{"м", "3"};
    const QString n = QStringLiteral("n = \\frac{α_2}{α_1} = \\frac{F}{f}");
    QTest::newRow("α₂ over α₁") << n << 0 << QStringList{"α", "2"} << QStringList{"α", "1"};
    QTest::newRow("F over f") << n << 1 << QStringList{"F"} << QStringList{"f"};
    const QString k = QStringLiteral("\\frac{T_1^2}{T_2^2} = \\frac{a_1^3}{a_2^3}");
    // The exponent comes before the index in the run order, although the notation writes the index
    // first. The comparison is exact, so a change in that order fails here.
    QTest::newRow("T₁² over T₂²") << k << 0 << QStringList{"T", "2", "1"} << QStringList{"T", "2", "2"};
    QTest::newRow("a₁³ over a₂³") << k << 1 << QStringList{"a", "3", "1"} << QStringList{"a", "3", "2"};
    // An empty numerator still gets its bar, and the list of runs above it is simply empty.
    QTest::newRow("empty parts") << QStringLiteral("\\frac{}{x}") << 0 << QStringList{} << QStringList{"x"};
}

// The bar lies between numerator and denominator: every run over the bar has
// its ink above it, every run under it below; the bar spans both and sits on the
// math axis (the middle of the minus sign, the height of the equals sign).
void TstFormula::fraction()
{
    QFETCH(QString, notation);
    QFETCH(int, bar);
    QFETCH(QStringList, above);
    QFETCH(QStringList, below);
    const Layout l = formula::typeset(notation);
    QList<Stroke> bars;
    for (const Stroke &s : l.strokes)
        if (s.kind == Stroke::Bar) bars << s;
    // Checked before the access below, which would run past the end if the formula had fewer bars
    // than the row expects.
    QVERIFY(bar < bars.size());
    const Stroke &b = bars[bar];
    QCOMPARE(b.line.y1(), b.line.y2());
    const qreal y = b.line.y1(), x0 = b.line.x1(), x1 = b.line.x2();
    QVERIFY(b.width >= 0.7 && b.width <= 1.5);

    QStringList gotAbove, gotBelow;
    QRectF num, den;
    for (const Run &r : l.runs) {
        const qreal cx = r.ink.center().x();
        // Runs are assigned to a fraction by the horizontal centre of their ink. This leaves out
        // the "n =" and the other fraction, which share the line but do not stand over or under
        // this bar.
        if (cx < x0 || cx > x1) continue;
        // The comma makes both actions belong to the branch: the text is recorded and the ink is
        // added to the union for that part. Uniting with a null rectangle gives the other one, so
        // num and den need no starting value.
        if (r.ink.bottom() < y - b.width / 2) gotAbove << r.text, num |= r.ink;
        else if (r.ink.top() > y + b.width / 2) gotBelow << r.text, den |= r.ink;
        else QFAIL(qPrintable(QStringLiteral("run %1 crosses the bar").arg(r.text)));
    }
    QCOMPARE(gotAbove, above);
    QCOMPARE(gotBelow, below);
    for (const QRectF &part : {num, den}) {
        // A part without runs has a null box, which has no position to check.
        if (part.isNull()) continue;
        QVERIFY(part.left() >= x0 && part.right() <= x1);
        QVERIFY(qAbs(part.center().x() - (x0 + x1) / 2) < 0.6);        // centred
        // One expression serves both parts: for the numerator the bottom edge is the nearer one,
        // for the denominator the top edge, and qMin picks it.
        QVERIFY(qMin(qAbs(part.bottom() - y), qAbs(part.top() - y)) > 1.0);  // clear of the bar
    }
    const qreal axis = l.baseline - y;
    // At 16 pixels the bar must stand between 4.48 and 6.08 pixels above the baseline.
    QVERIFY2(axis > 0.28 * 16 && axis < 0.38 * 16, qPrintable(QString::number(axis)));
    const int eq = l.findRun(QStringLiteral("="));
    if (eq >= 0) QVERIFY(qAbs(l.runs[eq].ink.center().y() - y) < 0.6);
}

void TstFormula::slash()
{
    const Layout l = formula::typeset(QStringLiteral("\\slash{кг}{м^3}"));
    QCOMPARE(l.strokes.size(), 1);
    const Stroke &s = l.strokes[0];
    QCOMPARE(s.kind, Stroke::Slash);
    // The larger y is the lower end. Sorting the ends here keeps the test independent of the
    // direction in which the line was stored.
    const QPointF lo = s.line.y1() > s.line.y2() ? s.line.p1() : s.line.p2();
    const QPointF hi = s.line.y1() > s.line.y2() ? s.line.p2() : s.line.p1();
    QVERIFY(hi.x() > lo.x());  // oblique, rising to the right
    const Run &a = l.runs[l.findRun(QStringLiteral("кг"))];
    const Run &b = l.runs[l.findRun(QStringLiteral("м"))];
    const Run &e = l.runs[l.findRun(QStringLiteral("3"))];
    // The first part raised a little, the second lowered a little.
    QVERIFY(a.baseline < l.baseline - 0.5 && a.baseline > l.baseline - 4);
    QVERIFY(b.baseline > l.baseline + 0.5 && b.baseline < l.baseline + 4);
    // A long stroke: from above the top of the first part to below the second's baseline.
    QVERIFY(hi.y() < a.ink.top());
    QVERIFY(hi.y() < b.ink.top());
    QVERIFY(lo.y() > b.baseline);
    // The limit is about 12.7 pixels. It also makes sure that the division by the height in xAt
    // below is not by zero.
    QVERIFY(lo.y() - hi.y() > 1.2 * 16 * 0.66);
    // It passes between the parts without touching them.
    const auto xAt = [&](qreal y) { return lo.x() + (hi.x() - lo.x()) * (lo.y() - y) / (lo.y() - hi.y()); };
    // xAt gives the stroke's x at a height y. As the stroke rises to the right, it comes closest
    // to the first part at that part's bottom and closest to the second at that part's top, so one
    // point for each is enough.
    QVERIFY(xAt(a.ink.bottom()) - s.width / 2 > a.ink.right());
    QVERIFY(xAt(b.ink.top()) + s.width / 2 < b.ink.left());
    // The exponent is measured from the baseline of м, which is itself lowered, so the script has
    // to move with its part.
    QVERIFY(e.baseline < b.baseline - 0.35 * 16);
    // Compared with the plain slash character, the whole is taller.
    const Layout plain = formula::typeset(QStringLiteral("кг/м^3"));
    QVERIFY(l.ink.height() > plain.ink.height() + 1);
}

void TstFormula::noOverlaps_data()
{
    QTest::addColumn<QString>("notation");
    for (const Course &c : kCourse) QTest::newRow(c.notation) << QString::fromUtf8(c.notation);
}

// No two runs' ink boxes, and no run and stroke, overlap: glyphs never collide.
void TstFormula::noOverlaps()
{
    QFETCH(QString, notation);
    const Layout l = formula::typeset(notation);
    // Boxes count as overlapping only if the shared area exceeds 0.15 pixels in both directions,
    // so touching edges and rounding do not fail.
    const auto overlap = [](const QRectF &a, const QRectF &b) {
        const QRectF i = a & b;
        return i.width() > 0.15 && i.height() > 0.15;
    };
    for (int i = 0; i < l.runs.size(); ++i) {
        for (int j = i + 1; j < l.runs.size(); ++j)
            QVERIFY2(!overlap(l.runs[i].ink, l.runs[j].ink),
                     qPrintable(QStringLiteral("%1 / %2").arg(l.runs[i].text, l.runs[j].text)));
        for (const Stroke &s : l.strokes) {
            // A slash is oblique, and its bounding box would cover the corners of the parts beside
            // it without any contact. slash() measures that clearance along the line itself.
            if (s.kind != Stroke::Bar) continue;
            // The bar is widened by half its thickness up and down. This needs a horizontal line
            // running from left to right, or the rectangle would have a negative width.
            const QRectF bar(s.line.p1() - QPointF(0, s.width / 2), s.line.p2() + QPointF(0, s.width / 2));
            QVERIFY2(!overlap(l.runs[i].ink, bar), qPrintable(l.runs[i].text));
        }
    }
}

void TstFormula::gapsAroundOperators_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("right");

    QTest::newRow("dot operator") << QStringLiteral("150⋅10^6") << QStringLiteral("150") << QStringLiteral("·")
                                  << QStringLiteral("10");
    QTest::newRow("middle dot") << QStringLiteral("7,35·10^{22}") << QStringLiteral("7,35") << QStringLiteral("·")
                                << QStringLiteral("10");
    // Without blanks in the notation the gap must come from the operator itself.
    QTest::newRow("equals, no blanks") << QStringLiteral("a=b") << QStringLiteral("a") << QStringLiteral("=")
                                       << QStringLiteral("b");
    QTest::newRow("less or equal, blanks") << QStringLiteral("-90° ≤ δ ≤ 90°") << QStringLiteral("−90°")
                                           << QStringLiteral("≤") << QStringLiteral("δ");
    QTest::newRow("binary minus") << QStringLiteral("a-b") << QStringLiteral("a") << QStringLiteral("−")
                                  << QStringLiteral("b");
}

// Operators stand with a small gap on either side: clear of their neighbours,
// never more than 0.4 of the full size away (a written blank gives a word space).
void TstFormula::gapsAroundOperators()
{
    QFETCH(QString, notation);
    QFETCH(QString, left);
    QFETCH(QString, op);
    QFETCH(QString, right);
    const Layout l = formula::typeset(notation);
    // Each search starts after the previous hit, so the three runs are found in reading order. A
    // failed search gives -1, which the next line catches before the indexes are used.
    const int li = l.findRun(left), oi = l.findRun(op, li + 1), ri = l.findRun(right, oi + 1);
    QVERIFY(li >= 0 && oi > li && ri > oi);
    const qreal before = l.runs[oi].ink.left() - l.runs[li].ink.right();
    const qreal after = l.runs[ri].ink.left() - l.runs[oi].ink.right();
    // At 16 pixels the gap must lie between 1.5 and 6.4 pixels on both sides.
    for (qreal gap : {before, after}) QVERIFY2(gap > 1.5 && gap < 0.4 * 16, qPrintable(QString::number(gap)));
}

// ---------------------------------------------------------------- drawing

void TstFormula::mappedOntoWholeRectangle_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QSize>("rect");
    QTest::addColumn<bool>("capHigh");  // the ink reaches the capital height, so it defines the box's top

    for (const Course &c : kCourse) {
        if (!c.w) continue;
        const QString n = QString::fromUtf8(c.notation);
        // These letters do not reach the capital height, so space remains above them in the box
        // and the top edge is not tested. β is left out of the list because it is tall enough.
        const bool lowOnly = n == u"α" || n == u"γ" || n == u"π" || n == u"φ" || n == u"ϕ";
        QTest::newRow(c.notation) << n << QSize(qRound(c.w / 15.0), qRound(c.h / 15.0)) << !lowOnly;
    }
    // Twice the 53 by 18 pixels of the same formula, as on a display scaled by two.
    QTest::newRow("150⋅10^6 at 2x") << QStringLiteral("150⋅10^6") << QSize(106, 36) << true;
}

// The natural box is mapped onto the whole rectangle, x and y each by its own
// factor: the drawn ink is where the mapped layout's ink is, and it reaches the
// left, right and bottom edges (and the top, for formulas as high as a capital)
// up to the box's margins.
void TstFormula::mappedOntoWholeRectangle()
{
    QFETCH(QString, notation);
    QFETCH(QSize, rect);
    QFETCH(bool, capHigh);
    shell::FormulaView v(notation);
    v.resize(rect);
    const Layout &l = v.layout();
    const QImage img = renderAlone(v);
    // The threshold of 40 drops the faint fringe of antialiasing, which would otherwise widen the
    // box beyond the mapped ink.
    const QRect ink = inkBox(img, 40);
    QVERIFY(!ink.isNull());
    const QRectF want = formula::boxToTarget(l, QRectF(QPointF(), QSizeF(rect))).mapRect(l.ink);
    // A pixel of slack on each side allows for rounding to the grid. right() and bottom() are
    // inclusive, hence the + 1 before they are compared with the edges of want.
    QVERIFY2(qAbs(ink.left() - want.left()) <= 1.0 && qAbs(ink.right() + 1 - want.right()) <= 1.0
                 && qAbs(ink.top() - want.top()) <= 1.0 && qAbs(ink.bottom() + 1 - want.bottom()) <= 1.0,
             qPrintable(QStringLiteral("drawn %1,%2 %3x%4, mapped %5,%6 %7x%8")
                            .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                            .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height())));
    // The two factors are independent, so the margins are scaled separately as well. The extra 1.5
    // pixels cover antialiasing and rounding.
    const qreal sx = rect.width() / l.size.width(), sy = rect.height() / l.size.height();
    const qreal nearX = l.marginX * sx + 1.5, nearY = l.marginY * sy + 1.5;
    QVERIFY2(ink.left() <= nearX, qPrintable(QString::number(ink.left())));
    QVERIFY2(rect.width() - 1 - ink.right() <= nearX, qPrintable(QString::number(ink.right())));
    QVERIFY2(rect.height() - 1 - ink.bottom() <= nearY, qPrintable(QString::number(ink.bottom())));
    if (capHigh) QVERIFY2(ink.top() <= nearY, qPrintable(QString::number(ink.top())));
}

void TstFormula::inkWithinRectangle_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QSize>("rect");
    for (const Course &c : kCourse) {
        if (!c.w) continue;
        QTest::newRow(c.notation) << QString::fromUtf8(c.notation) << QSize(qRound(c.w / 15.0), qRound(c.h / 15.0));
    }
    QTest::newRow("53×18") << QStringLiteral("150⋅10^6") << QSize(53, 18);
    // The natural rectangle for this formula is 67 by 47 pixels, so here only the width is
    // stretched.
    QTest::newRow("100×47") << QStringLiteral("\\frac{T_1^2}{T_2^2} = \\frac{a_1^3}{a_2^3}") << QSize(100, 47);
    QTest::newRow("20×16") << QStringLiteral("φ") << QSize(20, 16);
    // Smaller than the course's 100 by 18 pixels in both directions, and by different factors.
    QTest::newRow("squeezed") << QStringLiteral("-90° ≤ δ ≤ 90°") << QSize(60, 12);
}

// Drawn into a rectangle in the middle of a larger image, no ink falls outside
// the rectangle, and the widget's own edge pixels carry no cut-off ink.
void TstFormula::inkWithinRectangle()
{
    QFETCH(QString, notation);
    QFETCH(QSize, rect);
    const Layout l = formula::typeset(notation);
    // The border gives ink that leaves the rectangle somewhere to land. In an image of exactly the
    // target size it would be cut off unnoticed.
    const int pad = 12;
    QImage img(rect + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&img);
        formula::paint(p, l, QRectF(QPointF(pad, pad), QSizeF(rect)), Qt::black);
    }
    const QRect inside(QPoint(pad, pad), rect);
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            // Any alpha above 0 counts as ink here, so even the faintest antialiased pixel outside
            // the rectangle fails.
            if (!a) continue;
            ++drawn;
            QVERIFY2(inside.contains(x, y), qPrintable(QStringLiteral("ink at %1,%2").arg(x - pad).arg(y - pad)));
        }
    // A blank image would pass the loop above, so some ink is required.
    QVERIFY(drawn > 10);

    shell::FormulaView v(notation);
    v.resize(rect);
    const QImage own = renderAlone(v);
    // The widget's image is no larger than the widget, so overflow cannot be seen directly. Ink of
    // half opacity or more on an edge pixel is taken as the sign of a glyph cut off there.
    for (int x = 0; x < rect.width(); ++x)
        QVERIFY(qAlpha(own.pixel(x, 0)) < 128 && qAlpha(own.pixel(x, rect.height() - 1)) < 128);
    for (int y = 0; y < rect.height(); ++y)
        QVERIFY(qAlpha(own.pixel(0, y)) < 128 && qAlpha(own.pixel(rect.width() - 1, y)) < 128);
}

void TstFormula::transparentBackground_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QRect>("place");  // in pixels on the theory page
    QTest::newRow("150⋅10^6") << QStringLiteral("150⋅10^6") << QRect(20, 10, 53, 18);
    QTest::newRow("α") << QStringLiteral("α") << QRect(5, 5, 13, 16);
    QTest::newRow("кг over м³") << QStringLiteral("\\frac{кг}{м^3}") << QRect(30, 8, 37, 30);
    QTest::newRow("Kepler") << QStringLiteral("\\frac{T_1^2}{T_2^2} = \\frac{a_1^3}{a_2^3}") << QRect(10, 4, 67, 47);
}

// Over a parent painted in the theory colour, the formula shows that colour
// around its glyphs, not a white box.
void TstFormula::transparentBackground()
{
    QFETCH(QString, notation);
    QFETCH(QRect, place);
    TheoryPage page;
    page.resize(120, 60);
    // The page is the parent and deletes the view when it goes out of scope.
    auto *v = new shell::FormulaView(notation, &page);
    v->setGeometry(place);
    // grab() paints the page and then its child over it, so the pixels show the formula composed
    // with the coloured background.
    const QImage img = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int theory = 0, dark = 0, white = 0, total = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            ++total;
            if (c == kTheory) ++theory;
            if (c.red() < 90 && c.green() < 90) ++dark;
            // The page's own red and green are 0xC0, below this limit, and darker ink only lowers
            // them. A pixel counted here must therefore come from a lighter fill behind the
            // glyphs.
            if (c.red() > 0xD0 && c.green() > 0xD0) ++white;
        }
    QCOMPARE(white, 0);
    QVERIFY2(theory > total / 2, qPrintable(QStringLiteral("%1 of %2").arg(theory).arg(total)));
    QVERIFY(dark > 5);
    // Every pixel is a mix of the theory colour and the ink: blue stays at full.
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Red and green start equal on the page and must fall together under neutral ink.
            // Subpixel antialiasing covers the channels differently and would pull them apart; the
            // 1 allows for rounding.
            QVERIFY(qAbs(c.red() - c.green()) <= 1);
            QVERIFY(c.blue() >= c.red());
        }
}

void TstFormula::phiWidened_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QSize>("rect");
    QTest::newRow("φ 20×16") << QStringLiteral("φ") << QSize(20, 16);
    QTest::newRow("φ 20×19 (kepler Equation3)") << QStringLiteral("φ") << QSize(20, 19);
    QTest::newRow("ϕ 20×19") << QStringLiteral("ϕ") << QSize(20, 19);
}

// φ is typeset about 12 px wide (180 twips) and is widened to fill its 300-twip rectangle.
void TstFormula::phiWidened()
{
    QFETCH(QString, notation);
    QFETCH(QSize, rect);
    shell::FormulaView v(notation);
    // The width before mapping, between 8 and 14 pixels. It must be clearly less than the 20
    // pixels of the target, or the test would not show any widening.
    QVERIFY2(v.layout().size.width() > 8 && v.layout().size.width() < 14,
             qPrintable(QString::number(v.layout().size.width())));
    v.resize(rect);
    const QRect ink = inkBox(renderAlone(v), 64);
    // For the 20-pixel rectangles this asks for at least 16 columns of ink.
    QVERIFY2(ink.width() >= 0.8 * rect.width(), qPrintable(QString::number(ink.width())));
    // Compares with the ink before mapping, so the result must come from stretching and not from a
    // glyph that was already wide.
    QVERIFY(ink.width() > 1.4 * (v.layout().ink.width()));
}

// Supplies main() with the application object that fonts and widgets need. The moc include after
// it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstFormula)
#include "tst_formula.moc"
