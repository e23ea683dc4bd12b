// Content checks over every embedded definition: control counts, label fit,
// formulas over their blanks, spelling, and the pictures' JPEG properties.
#include "checks/fit.h"
#include "checks/jpeginfo.h"
#include "shell/registry.h"
#include "shell/text.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <hunspell/hunspell.hxx>
#include <memory>

namespace {

// Counts of each kind per screen: frames, labels, push buttons, option buttons, scroll bars, pictures, formulas.
// pl_zem has 92 labels: 26 and 6 on its pages, 60 in its test.
struct Counts {
    // Keys the row into screens(), so it must spell the screen's name exactly.
    const char *screen;
    int fr, la, pb, ob, sb, pi, fo;
};
// Also supplies the rows for the label, formula, spelling and picture tests through counts_data(),
// so a screen left out here escapes those checks too.
const Counts kCounts[] = {
    {"astr", 0, 2, 1, 0, 0, 1, 0},       {"smist", 1, 15, 0, 0, 1, 0, 0},
    {"astr_nauka", 3, 80, 4, 48, 2, 4, 3}, {"neb_svit", 3, 91, 5, 48, 2, 2, 8},
    {"kepler", 4, 130, 7, 48, 4, 8, 5},  {"ast_spost", 3, 91, 5, 48, 2, 8, 1},
    {"zemla", 3, 85, 5, 48, 2, 6, 0},    {"mis", 3, 78, 5, 48, 2, 5, 1},
    {"pl_zem", 4, 92, 7, 48, 3, 19, 4},  {"gigan", 4, 113, 7, 48, 3, 20, 10},
    {"mal_til", 3, 96, 5, 48, 2, 8, 1},  {"sonze", 3, 94, 5, 48, 2, 6, 3},
    {"zori", 3, 91, 5, 48, 2, 6, 4},     {"ev_zir", 3, 93, 5, 48, 2, 7, 2},
    {"halac", 3, 88, 5, 48, 2, 7, 0},    {"bud_vs", 3, 92, 4, 48, 2, 8, 4},
};

// Pictures with 2×2 chroma subsampling; the first also carries restart markers.
const QStringList kSubsampled = {"astr/Image3.jpg", "zori/Image1.jpg"};
const QString kRestart = "astr/Image3.jpg";

// Loads the definitions on the first call and hands the same map to later ones. The map is const,
// so [] on an unknown name yields an empty definition instead of inserting one; loops over its
// controls then do nothing, and counts() is what notices, since each row expects some labels.
const QMap<QString, def::ScreenDefinition> &screens()
{
    static const QMap<QString, def::ScreenDefinition> all = [] {
        QStringList faults;
        auto s = shell::Registry::embedded(&faults);
        // Faults are only logged here. Screens that did load are still checked, and
        // DefinitionsTest is where a load fault fails.
        if (!faults.isEmpty()) qWarning() << faults;
        return s;
    }();
    return all;
}

QStringList words(const QString &caption)
{
    // A word starts with a letter and goes on through letters, apostrophes and hyphens. A digit or
    // space ends it, so "H2O" gives "H" and "O".
    static const QRegularExpression word("[\\p{L}][\\p{L}'ʼ-]*");
    QStringList out;
    auto it = word.globalMatch(caption);
    while (it.hasNext()) {
        QString w = it.next().captured();
        while (w.endsWith('-') || w.endsWith('\'')) w.chop(1);
        if (!w.isEmpty()) out << w;
    }
    return out;
}

QSet<QString> projectWords(const QString &screen)
{
    QSet<QString> out;
    // The shared list and the screen's own list are merged. Either may be absent, as a file that
    // cannot be opened is skipped.
    for (const QString &path : {QStringLiteral(SOURCE_DIR "/content/words.txt"), QStringLiteral(SOURCE_DIR "/content/%1/words.txt").arg(screen)}) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        for (const QString &line : QString::fromUtf8(f.readAll()).split('\n')) {
            // Text from the first # on is a remark: "word # note" adds "word", and a line holding
            // just a remark adds nothing. Case is kept, so an entry excuses that exact spelling
            // alone.
            const QString w = line.section('#', 0, 0).trimmed();
            if (!w.isEmpty()) out << w;
        }
    }
    return out;
}

}  // namespace

class ContentTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the other slots and skips them if it fails. The fonts are therefore
    // registered before labelsFitAndFill() asks how many lines a label uses.
    void initTestCase()
    {
        text::registerFonts();
        QVERIFY(!screens().isEmpty());
    }

    void counts_data()
    {
        QTest::addColumn<QString>("screen");
        for (const Counts &c : kCounts) QTest::newRow(c.screen) << QString(c.screen);
    }
    void counts()
    {
        QFETCH(QString, screen);
        // Used below without a null test. That holds because the rows come from kCounts, so the
        // loop finds a match.
        const Counts *want = nullptr;
        for (const Counts &c : kCounts)
            if (screen == c.screen) want = &c;
        QMap<def::Kind, int> have;
        for (const def::Control &c : screens()[screen].controls) ++have[c.kind];
        const QList<QPair<def::Kind, int>> expected = {
            {def::Kind::Frame, want->fr},        {def::Kind::Label, want->la},      {def::Kind::CommandButton, want->pb},
            {def::Kind::OptionButton, want->ob}, {def::Kind::VScrollBar, want->sb}, {def::Kind::Image, want->pi},
            {def::Kind::Equation, want->fo}};
        // A kind the screen lacks reads as 0 from the tally, so an expected 0 passes and a stray
        // control of that kind fails.
        for (const auto &[kind, n] : expected) {
            const QString what = QStringLiteral("%1 %2: %3 of %4").arg(screen, def::kindName(kind)).arg(have[kind]).arg(n);
            QVERIFY2(have[kind] == n, qPrintable(what));
        }
    }

    void labelsFitAndFill_data() { counts_data(); }
    void labelsFitAndFill()
    {
        QFETCH(QString, screen);
        // Misfits are gathered before the check, so one run names each bad label on the screen
        // instead of stopping at the first.
        QStringList bad;
        for (const fit::LabelFit &l : fit::labels(screens()[screen]))
            if (!l.fits() || !l.fills())
                bad << QStringLiteral("%1 uses %2 of %3 lines").arg(l.label->key()).arg(l.used).arg(l.held);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join("; ")));
    }

    void formulasOverBlanks_data() { counts_data(); }
    void formulasOverBlanks()
    {
        QFETCH(QString, screen);
        QStringList bad;
        // A formula may have no label under it; the message then shows "-" in place of the label's
        // key.
        for (const fit::FormulaFit &f : fit::formulas(screens()[screen]))
            if (!f.ok) bad << QStringLiteral("%1 over %2: %3").arg(f.formula->name, f.label ? f.label->key() : "-", f.detail);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join("; ")));
    }

    void spelling_data() { counts_data(); }
    void spelling()
    {
        QFETCH(QString, screen);
        // Static, so the dictionary is read once and serves the later rows too. The test needs the
        // Ukrainian Hunspell files installed at these paths.
        static Hunspell speller("/usr/share/hunspell/uk_UA.aff", "/usr/share/hunspell/uk_UA.dic");
        const QSet<QString> own = projectWords(screen);
        QStringList bad;
        const def::ScreenDefinition &s = screens()[screen];
        QStringList captions{s.caption};
        for (const def::Control &c : s.controls) captions << c.caption;
        for (const QString &caption : captions)
            for (const QString &w : words(caption)) {
                // Listed words and purely Latin ones skip the dictionary. A word mixing Latin and
                // Cyrillic letters is not excused and goes to the speller.
                if (own.contains(w) || w.contains(QRegularExpression("^[A-Za-z]+\\d*$"))) continue;
                if (!speller.spell(w.toStdString())) bad << w;
            }
        bad.removeDuplicates();
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(", ")));
    }

    void pictures_data() { counts_data(); }
    void pictures()
    {
        QFETCH(QString, screen);
        for (const def::Control &c : screens()[screen].controls) {
            if (c.kind != def::Kind::Image) continue;
            QFile f(":/content/" + c.picture);
            // QVERIFY2 leaves the test on failure, so unlike the tests above this one reports just
            // the first bad picture of a screen.
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(c.picture));
            const checks::JpegInfo info = checks::readJpegInfo(f.readAll());
            const QString what = QStringLiteral("%1 %2 (%3)").arg(screen, c.name, c.picture);
            QVERIFY2(info.error.isEmpty(), qPrintable(what + ": " + info.error));
            QVERIFY2(info.baseline && info.jfif, qPrintable(what + ": not baseline JFIF"));
            QVERIFY2(info.components == 3, qPrintable(what + ": not three components"));
            QVERIFY2(info.width == c.pixelWidth && info.height == c.pixelHeight,
                     qPrintable(what + QStringLiteral(": %1×%2 pixels, the definition says %3×%4")
                                           .arg(info.width).arg(info.height).arg(c.pixelWidth).arg(c.pixelHeight)));
            // Luma at 2×2 against chroma at 1×1 means the colour planes have half the resolution
            // each way. A picture outside kSubsampled must have all three planes at full
            // resolution.
            const QPoint luma = kSubsampled.contains(c.picture) ? QPoint(2, 2) : QPoint(1, 1);
            QVERIFY2(info.sampling.value(0) == luma && info.sampling.value(1) == QPoint(1, 1)
                         && info.sampling.value(2) == QPoint(1, 1),
                     qPrintable(what + ": wrong sampling factors"));
            if (c.picture == kRestart) QVERIFY2(info.restartInterval > 0 && info.hasRestartMarkers, qPrintable(what + ": no restart markers"));
            // At 15 twips to a pixel, a picture 200 pixels wide needs a Width of 3000. A stretched
            // one may have a rectangle of another size.
            if (!c.stretch)
                QVERIFY2(c.width == c.pixelWidth * def::kTwipsPerPixel && c.height == c.pixelHeight * def::kTwipsPerPixel,
                         qPrintable(what + ": an unstretched picture's rectangle must have its pixel size"));
        }
    }

    void identicalPairsStoredOnce_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("solar system") << "astr_nauka/Image16" << "zemla/Image1";
        QTest::newRow("zodiac") << "neb_svit/Image2" << "kepler/Image1";
    }
    void identicalPairsStoredOnce()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // Splits "zemla/Image1" at the slash into the screen "zemla" and the control "Image1".
        const def::Control *ca = screens()[a.section('/', 0, 0)].find(a.section('/', 1));
        const def::Control *cb = screens()[b.section('/', 0, 0)].find(b.section('/', 1));
        QVERIFY2(ca && cb, "a picture of the pair is missing");
        // Compares paths, not bytes: two files with the same content under different names would
        // fail.
        QCOMPARE(ca->picture, cb->picture);
    }
};

QTEST_MAIN(ContentTest)
#include "tst_content.moc"
