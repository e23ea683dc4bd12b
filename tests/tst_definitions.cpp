// The loader: every embedded definition loads, and each kind of fault in a
// definition is reported as one message naming file, control and fault.
#include "shell/formula.h"
#include "shell/loader.h"
#include "shell/validator.h"
#include "shell/registry.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char *kWindow = R"(name = "t"
Caption = "Астрономія"
ClientWidth = 8985
ClientHeight = 6405
)";

// Starts a new control table, so it can follow the window keys or an open [topic] table and closes
// either. The label fixtures below name this frame as their parent.
const char *kFrame = R"(
[[control]]
kind = "Frame"
name = "Frame1"
Left = 0
Top = 0
Width = 8775
Height = 9000
Caption = "c"
)";

// An option array of question q with these indexes, and its four feedback labels on topic 1.
QByteArray question(int q, QList<int> indexes, bool labels = true)
{
    // The elements share one name and differ in Index: q = 1 with {0, 1} gives Option1 twice, with
    // Index 0 and 1. A repeated index is written as given, which the duplicate-index row needs.
    QByteArray out;
    for (int i : indexes)
        out += QStringLiteral("\n[[control]]\nkind = \"OptionButton\"\nname = \"Option%1\"\nIndex = %2\nLeft = 0\nTop = 0\n"
                              "Width = 900\nHeight = 255\nCaption = \"o\"\n").arg(q).arg(i).toUtf8();
    // One label for the right answer and three for the wrong ones. Passing false leaves them out,
    // either to provoke a missing-label fault or because the row has no question that needs them.
    if (labels)
        for (const QString &l : {def::rightLabelName(1, q), def::wrongLabelName(1, q, 1), def::wrongLabelName(1, q, 2),
                                 def::wrongLabelName(1, q, 3)})
            out += QStringLiteral("\n[[control]]\nkind = \"Label\"\nname = \"%1\"\nLeft = 0\nTop = 0\nWidth = 900\n"
                                  "Height = 255\nCaption = \"w\"\n").arg(l).toUtf8();
    return out;
}

// Writes a file below dir, making its folder.
bool put(const QTemporaryDir &dir, const QString &path, const QByteArray &bytes)
{
    QFile f(dir.filePath(path));
    // The order matters: the folder must exist before the file can be opened in it. A short write
    // counts as failure, and the file is flushed and closed when f goes out of scope, before the
    // caller reads it back.
    return QDir(dir.path()).mkpath(QFileInfo(path).path()) && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs the loader's two stages. A parse fault is returned alone; otherwise the cross-check's
// faults come back joined by "; ", and an empty string means there were none.
QString faultOf(const QByteArray &toml)
{
    def::LoadError err;
    auto s = def::parse("t/screen.toml", toml, &err);
    if (!s) return err.message;
    // The set holds just this one screen, so a go to any name but "t" counts as missing. Pictures
    // are looked up among the embedded resources, not on disk.
    QMap<QString, def::ScreenDefinition> all{{"t", *s}};
    return def::crossCheck(*s, all, ":/content").join("; ");
}

}  // namespace

// Qt Test calls each _data slot first to fill a table, then runs the slot of the same name once
// per row. Most fixtures are TOML text built in memory; the tests of pictures, whole sets and
// folder names write theirs to a temporary folder.
class DefinitionsTest : public QObject {
    Q_OBJECT
private slots:
    void embeddedDefinitionsLoad()
    {
        QStringList faults;
        const auto screens = shell::Registry::embedded(&faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        const QStringList names{"astr", "smist", "astr_nauka", "neb_svit", "kepler", "ast_spost", "zemla", "mis",
                                "pl_zem", "gigan", "mal_til", "sonze", "zori", "ev_zir", "halac", "bud_vs"};
        for (const QString &n : names) QVERIFY2(screens.contains(n), qPrintable(n));
        // With each listed name present, equal sizes also rule out an extra screen, so a new
        // screen must be added to the list above.
        QCOMPARE(screens.size(), names.size());
        for (const def::ScreenDefinition &s : screens) {
            QCOMPARE(s.caption, QString("Астрономія"));
            // The title screen alone starts visible; a second visible one would fail here as well
            // as in the loader's own check.
            QCOMPARE(s.visible, s.name == "astr");
        }
    }

    void defaults()
    {
        // Gives the label and the bar little beyond name and place, so the values checked below
        // come from the loader's defaults. The label gets a frame as parent to show whose font it
        // falls back on.
        const QByteArray toml = QByteArray(kWindow) + kFrame + R"(
[[control]]
kind = "Label"
name = "Label1"
parent = "Frame1"
Left = 0
Top = 0
Width = 100
Height = 255
Caption = "x"

[[control]]
kind = "VScrollBar"
name = "VScroll1"
Left = 8760
Top = 0
Width = 255
Height = 6375
)";
        def::LoadError err;
        auto s = def::parse("t/screen.toml", toml, &err);
        QVERIFY2(s, qPrintable(err.message));
        const def::Control *l = s->find("label1");  // names ignore case
        QVERIFY(l);
        QVERIFY(l->opaque);
        QVERIFY(!l->centred);
        QVERIFY(l->visible);
        QVERIFY(!l->font);  // the window's font, not the frame's
        QVERIFY(!l->backColor && !l->foreColor);
        const def::Control *b = s->find("VScroll1");
        QCOMPARE(b->min, 0);
        // A bar that states no range runs from 0 to 32767 in steps of 1, for the arrows and the
        // page area alike.
        QCOMPARE(b->max, 32767);
        QCOMPARE(b->smallChange, 1);
        QCOMPARE(b->largeChange, 1);
        QVERIFY(s->find("Frame1")->border);
    }

    void faults_data()
    {
        QTest::addColumn<QByteArray>("toml");
        QTest::addColumn<QString>("message");
        const QByteArray w(kWindow), f(kFrame);
        // The extra text lands inside the label's own table, so a row can add one property to an
        // otherwise good control. The label names Frame1 as parent, so a row must also include f
        // unless a missing parent is the point.
        auto label = [](const char *extra) {
            return QByteArray("\n[[control]]\nkind = \"Label\"\nname = \"Label1\"\nparent = \"Frame1\"\nLeft = 0\nTop = 0\n"
                              "Width = 100\nHeight = 255\nCaption = \"x\"\n")
                + extra;
        };
        QTest::newRow("bad TOML") << (w + "Font = {") << "t/screen.toml: line 5: bad TOML";
        // The control has no rectangle either, yet the message must be about its kind.
        QTest::newRow("unknown kind") << (w + f + "\n[[control]]\nkind = \"Slider\"\nname = \"S1\"\n")
                                      << "t/screen.toml: S1: unknown kind Slider";
        QTest::newRow("unknown property") << (w + f + label("Colour = 1\n")) << "t/screen.toml: Label1: unknown property Colour";
        // Stretch is a real property of pictures, so this shows that property names are checked
        // per kind and not against one common list.
        QTest::newRow("property of another kind") << (w + f + label("Stretch = true\n"))
                                                  << "t/screen.toml: Label1: unknown property Stretch";
        QTest::newRow("missing parent") << (w + label("")) << "t/screen.toml: Label1: missing parent Frame1";
        // Names are compared without regard to case. The message gives the later spelling first
        // and the earlier one in brackets.
        QTest::newRow("duplicate name") << (w + f + label("") + "\n[[control]]\nkind = \"Label\"\nname = \"LABEL1\"\n"
                                                                "Left = 0\nTop = 0\nWidth = 9\nHeight = 9\nCaption = \"y\"\n")
                                        << "t/screen.toml: LABEL1: duplicate name (Label1)";
        QTest::newRow("zero size") << (w + f + "\n[[control]]\nkind = \"Label\"\nname = \"L\"\nLeft = 0\nTop = 0\n"
                                               "Width = 0\nHeight = 255\nCaption = \"x\"\n")
                                   << "t/screen.toml: L: zero Width";
        QTest::newRow("negative width") << (w + f + "\n[[control]]\nkind = \"Label\"\nname = \"L\"\nLeft = 0\nTop = 0\n"
                                                   "Width = -1455\nHeight = 255\nCaption = \"x\"\n")
                                       << "t/screen.toml: L: negative Width -1455";
        // TOML reads 5640.0 as a floating-point number, and it is refused even though its value is
        // whole.
        QTest::newRow("Top not an integer") << (w + f + "\n[[control]]\nkind = \"Label\"\nname = \"L\"\nLeft = 0\nTop = 5640.0\n"
                                                       "Width = 100\nHeight = 255\nCaption = \"x\"\n")
                                           << "t/screen.toml: L: property Top must be a whole number";
        // Takes the numbers as text, so rows can place the extremes of int in the file unchanged.
        auto placed = [](const char *left, const char *width) {
            return QByteArray("\n[[control]]\nkind = \"CommandButton\"\nname = \"Command1\"\nTop = 0\nHeight = 495\n"
                              "Caption = \"c\"\nLeft = ") + left + "\nWidth = " + width + "\n";
        };
        // Left plus Width would be 2147484455, past the greatest int, 2147483647. Bounding each
        // value to a million keeps such sums far inside the range.
        QTest::newRow("left edge past int") << (w + placed("2147483000", "1455"))
                                            << "t/screen.toml: Command1: Left 2147483000 lies outside -1000000..1000000 twips";
        QTest::newRow("left at the least int") << (w + placed("-2147483648", "1455"))
                                               << "t/screen.toml: Command1: Left -2147483648 lies outside -1000000..1000000 twips";
        QTest::newRow("width at the greatest int") << (w + placed("0", "2147483647"))
                                                   << "t/screen.toml: Command1: Width 2147483647 lies outside 1..1000000 twips";
        // Writes its own window text instead of using w, because a second ClientWidth would be bad
        // TOML. The limit of 57600 twips is 3840 pixels.
        QTest::newRow("window larger than a screen")
            << QByteArray("name = \"t\"\nCaption = \"c\"\nClientWidth = 2000000000\nClientHeight = 2000000000\n")
            << "t/screen.toml: window: ClientWidth 2000000000 lies outside 1..57600 twips";
        QTest::newRow("font too large to read") << (w + f + label("Font = { name = \"Arial\", size = 200 }\n"))
                                                << "t/screen.toml: Label1: bad font: size must lie within 6..72 points";
        // Sizes may be fractions, so the lower bound has to catch tiny positive values and not
        // just zero.
        QTest::newRow("font too small to read") << (w + f + label("Font = { name = \"Arial\", size = 0.0001 }\n"))
                                                << "t/screen.toml: Label1: bad font: size must lie within 6..72 points";
        // One character past the limit. The message spells out 10000, so changing kMaxCaption
        // means changing this text too.
        QTest::newRow("caption too long") << (w + f + "\n[[control]]\nkind = \"Label\"\nname = \"L\"\nLeft = 0\nTop = 0\n"
                                                     "Width = 100\nHeight = 255\nCaption = \"" + QByteArray(def::kMaxCaption + 1, 'a') + "\"\n")
                                         << "t/screen.toml: L: Caption longer than 10000 characters";
        // The formula goes between single quotes, where TOML leaves backslashes alone, so \frac
        // arrives as written. The formula itself must therefore contain no single quote.
        auto equation = [](const QByteArray &formula) {
            return "\n[[control]]\nkind = \"EquationCtl.Equation\"\nname = \"Equation1\"\nLeft = 0\nTop = 0\nWidth = 300\n"
                   "Height = 300\nFormula = '" + formula + "'\n";
        };
        QTest::newRow("formula too long") << (w + equation(QByteArray(formula::kMaxLength + 1, 'x')))
                                          << "t/screen.toml: Equation1: bad formula: longer than 1000 characters";
        // Over a million characters, and the expected message is about length, not depth: the
        // length must be tested before the parser descends, or nesting this deep could exhaust the
        // stack.
        QTest::newRow("100,000 nested fractions") << (w + equation(QByteArray("\\frac{1}{").repeated(100000) + "x" + QByteArray(100000, '}')))
                                                  << "t/screen.toml: Equation1: bad formula: longer than 1000 characters";
        // About 400 characters, well under the length limit, so it is the depth limit of 32 that
        // must stop it.
        QTest::newRow("fractions nested too deeply") << (w + equation(QByteArray("\\frac{1}{").repeated(40) + "x" + QByteArray(40, '}')))
                                                     << "t/screen.toml: Equation1: bad formula: nested deeper than 32 levels";
        // Bare groups count towards the depth too, not just fractions; the next row shows the same
        // for superscripts.
        QTest::newRow("braces nested too deeply") << (w + equation(QByteArray(40, '{') + "x" + QByteArray(40, '}')))
                                                  << "t/screen.toml: Equation1: bad formula: nested deeper than 32 levels at 33";
        QTest::newRow("scripts nested too deeply") << (w + equation(QByteArray("x^{").repeated(40) + "2" + QByteArray(40, '}')))
                                                   << "t/screen.toml: Equation1: bad formula: nested deeper than 32 levels";
        // The stated Pixels are refused by themselves. The named picture does not exist, yet the
        // message must not be about that.
        QTest::newRow("picture larger than the bound")
            << (w + "\n[[control]]\nkind = \"Image\"\nname = \"Image1\"\nLeft = 0\nTop = 0\nWidth = 9\nHeight = 9\n"
                    "Picture = \"t/Image1.jpg\"\nPixels = [20000, 20000]\n")
            << "t/screen.toml: Image1: Pixels 20000×20000 lie outside 1..4096 pixels";
        // One more than 0xFFFFFF, the greatest value that fits in 24 bits.
        QTest::newRow("bad colour") << (w + f + label("ForeColor = 0x1000000\n"))
                                    << "t/screen.toml: Label1: bad colour in ForeColor";
        QTest::newRow("bad font") << (w + f + label("Font = { name = \"Comic Sans\", size = 9 }\n"))
                                  << "t/screen.toml: Label1: bad font: unknown face Comic Sans";
        QTest::newRow("go to a missing screen") << (w + f + label("go = \"nowhere\"\n"))
                                                << "t/screen.toml: Label1: go names missing screen nowhere";
        QTest::newRow("bar moves a label") << (w + f + label("") + "\n[[control]]\nkind = \"VScrollBar\"\nname = \"V\"\n"
                                                                   "Left = 0\nTop = 0\nWidth = 255\nHeight = 6375\nmoves = \"Label1\"\n")
                                           << "t/screen.toml: V: moves names Label1, which is a Label, not a Frame";
        // Frame1 exists but Frame9 does not. The role has to be written before f, since f opens a
        // control table and ends [topic].
        QTest::newRow("role names a missing control")
            << (w + "[topic]\nnumber = 1\nfirst_page = \"Frame9\"\n" + f)
            << "t/screen.toml: topic: first_page names missing control Frame9";
        // The path climbs out of the content folder, and the fault is its form, not that the file
        // is missing.
        QTest::newRow("unsafe picture path")
            << (w + "\n[[control]]\nkind = \"Image\"\nname = \"Image1\"\nLeft = 0\nTop = 0\nWidth = 9\nHeight = 9\n"
                    "Picture = \"../../etc/passwd\"\nPixels = [1, 1]\n")
            << "t/screen.toml: Image1: bad Picture path ../../etc/passwd";
        // Unlike label(), sets no parent, so a row can choose one through the extra text or leave
        // the control on the window.
        auto control = [](const char *kind, const char *name, const char *extra) {
            return QByteArray("\n[[control]]\nkind = \"") + kind + "\"\nname = \"" + name
                + "\"\nLeft = 0\nTop = 0\nWidth = 900\nHeight = 900\nCaption = \"c\"\n" + extra;
        };
        QTest::newRow("parent not a frame") << (w + control("Label", "Box", "") + control("Label", "L2", "parent = \"Box\"\n"))
                                            << "t/screen.toml: L2: parent Box is not a frame";
        QTest::newRow("frame in a frame") << (w + f + control("Frame", "Frame2", "parent = \"Frame1\"\n")
                                              + control("Label", "L2", "parent = \"Frame2\"\n"))
                                          << "t/screen.toml: Frame2: frame inside frame Frame1";
        // The same nesting with the outer frame written last. Parents can be judged only once
        // every control is known, so the order in the file must not change the outcome.
        QTest::newRow("frame in a frame written first") << (w + control("Frame", "Frame2", "parent = \"Frame1\"\n")
                                                            + control("Label", "L2", "parent = \"Frame2\"\n") + f)
                                                        << "t/screen.toml: Frame2: frame inside frame Frame1";
        // Min is 0 when left out, so a bar that moves a frame falls foul of this only by stating
        // another value.
        QTest::newRow("bar moving a frame from above 0")
            << (w + f + "\n[[control]]\nkind = \"VScrollBar\"\nname = \"V\"\nLeft = 0\nTop = 0\nWidth = 255\n"
                        "Height = 6375\nMin = 1000\nmoves = \"Frame1\"\n")
            << "t/screen.toml: V: Min 1000 on a bar that moves a frame; it must be 0";
        QTest::newRow("duplicate index") << (w + question(1, {0, 1, 1, 3}, false))
                                         << "t/screen.toml: Option1(1): duplicate index";
        // Elements of an array may share a name only if they are of one kind. A label called
        // Option1 beside an option button of that name is a duplicate even though its Index
        // differs.
        QTest::newRow("array element of another kind") << (w + question(1, {0}, false) + control("Label", "Option1", "Index = 1\n"))
                                                       << "t/screen.toml: Option1(1): duplicate name (Option1(0))";
        // Names no test_frame, which a later row shows to be a fault in itself. Rows built on this
        // text may thus yield more than the message they look for.
        const QByteArray topic = "[topic]\nnumber = 1\n";
        // The array has indexes 0 to 3, but the question ties 0, 1, 2 and 5: 5 has no element and
        // 3 is left untied.
        QTest::newRow("ties against the array") << (w + topic + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2, 5]\n" + question(1, {0, 1, 2, 3}))
                                                << "t/screen.toml: question 1: tied indexes do not match the elements of Option1";
        // Four ties for four elements, each naming a real index, yet 2 is tied twice and 3 not at
        // all. Comparing counts would miss this.
        QTest::newRow("an index tied twice") << (w + topic + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2, 2]\n" + question(1, {0, 1, 2, 3}))
                                             << "t/screen.toml: question 1: tied indexes do not match the elements of Option1";
        QTest::newRow("question given twice")
            << (w + topic + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2, 3]\n[[question]]\nq = 1\nkey = 1\nwrong = [0, 2, 3]\n"
                + question(1, {0, 1, 2, 3}))
            << "t/screen.toml: question 1: given twice";
        // The ties 0, 1 and 2 match the three elements exactly, so the short list is the one thing
        // wrong with them.
        QTest::newRow("wrong lists two") << (w + topic + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2]\n" + question(1, {0, 1, 2}))
                                         << "t/screen.toml: question 1: wrong must list three indexes";
        QTest::newRow("missing feedback label")
            << (w + topic + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2, 3]\n" + question(1, {0, 1, 2, 3}, false))
            << "t/screen.toml: question 1: answer key names missing control prav111";
        QTest::newRow("missing option array") << (w + topic + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2, 3]\n")
                                              << "t/screen.toml: question 1: names missing option array Option1";
        QTest::newRow("questions without a topic") << (w + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2, 3]\n" + question(1, {0, 1, 2, 3}))
                                                   << "t/screen.toml: question: questions need a topic table";
        QTest::newRow("role of the wrong kind") << (w + topic + "first_page = \"Label1\"\n" + f + label(""))
                                                << "t/screen.toml: topic: first_page names Label1, which is a Label, not a Frame";
        QTest::newRow("required role missing") << (w + topic + f) << "t/screen.toml: topic: role test_frame is required";
        QTest::newRow("second page alone") << (w + topic + "second_page = \"Frame1\"\n" + f)
                                           << "t/screen.toml: topic: a second page needs its bar and the next-page and previous-page buttons";
        QTest::newRow("unknown role") << (w + topic + "third_page = \"Frame1\"\n" + f) << "t/screen.toml: topic: unknown property third_page";
        // The path is well formed and the size in range, so the fault can come only from looking
        // for the file.
        QTest::newRow("missing picture")
            << (w + "\n[[control]]\nkind = \"Image\"\nname = \"Image1\"\nLeft = 0\nTop = 0\nWidth = 9\nHeight = 9\n"
                    "Picture = \"t/none.jpg\"\nPixels = [1, 1]\n")
            << "t/screen.toml: Image1: missing picture t/none.jpg";
    }
    void faults()
    {
        QFETCH(QByteArray, toml);
        QFETCH(QString, message);
        const QString got = faultOf(toml);
        // Looks for the message anywhere in the result, since the cross-check may join several
        // faults. A row thus proves that its fault is reported, not that it is the only one.
        QVERIFY2(got.contains(message), qPrintable(got));
    }

    // A picture is checked from its bytes: a decodable baseline JPEG of its Pixels.
    void pictureFaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("pixels");
        QTest::addColumn<QString>("message");
        QImage image(64, 48, QImage::Format_RGB32);
        // The painter is a temporary that ends with this statement, so it has let go of the image
        // before setPixel() and the encoder use it.
        QPainter(&image).fillRect(image.rect(), QLinearGradient(0, 0, 64, 48));
        for (int y = 0; y < 48; y += 3) image.setPixel(y, y, 0xFF20A0E0);
        auto encode = [&](bool progressive, const char *format = "jpeg") {
            QBuffer buf;
            buf.open(QIODevice::WriteOnly);
            QImageWriter writer(&buf, format);
            writer.setProgressiveScanWrite(progressive);
            writer.write(image);
            return buf.data();
        };
        const QByteArray good = encode(false);
        QByteArray scrambled = good;
        // The fixed seed gives the same scrambled bytes on each run, so the row cannot pass one
        // time and fail the next.
        QRandomGenerator random(7);
        // Overwrites the second half but spares the last two bytes, the JPEG end marker. The file
        // still begins and ends like a JPEG, so only decoding it can reveal the damage.
        for (qsizetype i = good.size() / 2; i < good.size() - 2; ++i) scrambled[i] = char(random.bounded(256));
        QByteArray bomb = good;
        // Finds the baseline frame header. After the two marker bytes come a two-byte length and
        // one byte of precision, so height and width start at offset 5 and take two bytes each.
        // The check below matters because a marker not found gives -1, and the edit would land in
        // the wrong place.
        const qsizetype sof = good.indexOf("\xFF\xC0");
        QVERIFY(sof > 0);
        bomb.replace(sof + 5, 4, QByteArray("\x4E\x20\x4E\x20", 4));  // 20000 × 20000
        const QString file = "t/screen.toml: Image1: picture t/Image1.jpg ";
        // An empty message tells pictureFaults() to expect no fault at all.
        QTest::newRow("sound") << good << "64, 48" << QString();
        QTest::newRow("random bytes") << QByteArray("\x13\x99\xFF\x00 random bytes") << "64, 48" << file + "is not a JPEG file";
        QTest::newRow("PNG data") << encode(false, "png") << "64, 48" << file + "is not a JPEG file";
        QTest::newRow("a definition") << QByteArray(kWindow) << "64, 48" << file + "is not a JPEG file";
        QTest::newRow("cut to half its length") << good.left(good.size() / 2) << "64, 48" << file + "is not a decodable JPEG";
        QTest::newRow("scan data scrambled") << scrambled << "64, 48" << file + "is not a decodable JPEG";
        // The data decodes, but baseline coding is required, so being readable is not enough.
        QTest::newRow("progressive") << encode(true) << "64, 48" << file + "is not a baseline JPEG";
        QTest::newRow("other size than Pixels") << good << "800, 600" << file + "is 64×48 pixels, but Pixels says 800×600";
        // Just the header claims this size; the scan data is still that of the small image. The
        // size also differs from Pixels, but the message must be about the limit.
        QTest::newRow("decompression bomb") << bomb << "64, 48" << file + "is 20000×20000 pixels, more than 4096 either way";
    }
    void pictureFaults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, pixels);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(put(dir, "t/Image1.jpg", bytes));
        const QByteArray toml = QByteArray(kWindow) + "\n[[control]]\nkind = \"Image\"\nname = \"Image1\"\nLeft = 0\nTop = 0\n"
            "Width = 9\nHeight = 9\nPicture = \"t/Image1.jpg\"\nPixels = [" + pixels.toUtf8() + "]\n";
        def::LoadError err;
        auto s = def::parse("t/screen.toml", toml, &err);
        // Parsing has to succeed in every row, damaged pictures included: the bytes are judged in
        // the cross-check, not here.
        QVERIFY2(s, qPrintable(err.message));
        // Passes the temporary folder as the content root, so the picture is read from disk
        // instead of from the resources.
        const QStringList faults = def::crossCheck(*s, {{"t", *s}}, dir.path());
        if (message.isEmpty()) QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        else QVERIFY2(faults.size() == 1 && faults.first().startsWith(message), qPrintable(faults.join('\n')));
    }

    // A whole set of definitions: exactly one title screen, and a broken screen
    // gives its own message only, not one for every go that names it.
    void setFaults_data()
    {
        QTest::addColumn<QStringList>("screens");  // "name|extra TOML"
        QTest::addColumn<QStringList>("messages");
        // Opens a control table, so a screen's Visible line has to come before it to remain a
        // window key.
        const QString go = "\n[[control]]\nkind = \"CommandButton\"\nname = \"Command1\"\nLeft = 0\nTop = 0\nWidth = 900\n"
                           "Height = 495\nCaption = \"c\"\ngo = \"b\"\n";
        QTest::newRow("sound") << QStringList{"a|Visible = true\n" + go, "b|Visible = false\n"} << QStringList{};
        QTest::newRow("no title screen") << QStringList{"a|Visible = false\n", "b|Visible = false\n"}
                                         << QStringList{"content: window: no screen is visible at start; the title screen must be"};
        QTest::newRow("two title screens")
            << QStringList{"a|Visible = true\n", "b|Visible = true\n"}
            << QStringList{"b/screen.toml: window: visible at start, as a/screen.toml is; only the title screen may be"};
        QTest::newRow("a broken target")
            << QStringList{"a|Visible = true\n" + go, "b|Visible = false\nClientWidth = 0\n", "c|Visible = false\n" + go}
            << QStringList{"b/screen.toml: line 6: bad TOML"};
        // Here b has no file at all, so the go itself is at fault and is reported against the
        // screen that holds it.
        QTest::newRow("a missing target") << QStringList{"a|Visible = true\n" + go}
                                          << QStringList{"a/screen.toml: Command1: go names missing screen b"};
    }
    void setFaults()
    {
        QFETCH(QStringList, screens);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        for (const QString &entry : screens) {
            const QString name = entry.section('|', 0, 0);
            // The text after the first bar is the screen's own TOML, added below the four common
            // lines. The name also serves as the folder, since the loader requires the two to
            // agree.
            QVERIFY(put(dir, name + "/screen.toml",
                        QStringLiteral("name = \"%1\"\nCaption = \"c\"\nClientWidth = 8985\nClientHeight = 6405\n%2")
                            .arg(name, entry.section('|', 1)).toUtf8()));
        }
        QStringList faults;
        def::loadAll(dir.path(), &faults);
        // Compared first, so that the loop below cannot index past the end of messages. The loop
        // also fixes the order in which faults are reported.
        QCOMPARE(faults.size(), messages.size());
        for (int i = 0; i < faults.size(); ++i) QVERIFY2(faults[i].startsWith(messages[i]), qPrintable(faults[i]));
    }

    // A question tied as its array is gives no fault.
    void soundFixtureHasNoFault()
    {
        // Ties 2, 0, 3 and 1, which covers the indexes 0 to 3 once each. The order within wrong
        // does not matter.
        const QByteArray toml = QByteArray(kWindow) + "[topic]\nnumber = 1\n[[question]]\nq = 1\nkey = 2\nwrong = [0, 3, 1]\n"
            + question(1, {0, 1, 2, 3});
        const QString got = faultOf(toml);
        // The topic lacks its required roles, so other faults are expected here; the test asks
        // only that none concerns the question.
        QVERIFY2(!got.contains("question 1"), qPrintable(got));
    }

    void nameMatchesFolder()
    {
        QTemporaryDir dir;
        // The window text calls the screen "t" while its folder is "x".
        QVERIFY(put(dir, "x/screen.toml", kWindow));
        QStringList faults;
        const auto screens = def::loadAll(dir.path(), &faults);
        // A screen with a fault is left out of the result as well as reported.
        QVERIFY(screens.isEmpty());
        QCOMPARE(faults, QStringList{"x/screen.toml: window: name t does not match its folder"});
    }

    // Edges floor to whole pixels at 15 twips each, below zero too.
    void pixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        // Integer division in C++ rounds towards zero, so -1 / 15 would give 0 where -1 is wanted,
        // and -16 / 15 would give -1 instead of -2. Exact multiples such as -120 must stay at -8.
        // The two extremes catch a version that adjusts the value before dividing and so
        // overflows.
        const int rows[][2] = {{0, 0},     {14, 0},     {15, 1},       {29, 1},       {-1, -1},    {-15, -1},
                               {-16, -2},  {-120, -8},  {-121, -9},    {-32767, -2185}, {32767, 2184}, {-6405, -427},
                               {INT_MIN, -143165577}, {INT_MAX, 143165576}};
        // Each row is named after its twips, so a failure shows the input directly.
        for (const auto &r : rows) QTest::addRow("%d", r[0]) << r[0] << r[1];
    }
    void pixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(def::px(twips), pixels);
    }
};

QTEST_MAIN(DefinitionsTest)
#include "tst_definitions.moc"
