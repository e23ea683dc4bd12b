// The loader: every embedded definition loads, and each kind of fault in a
// definition is reported as one message naming file, control and fault.
#include "shell/loader.h"
#include "shell/validator.h"
#include "shell/registry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const char *kWindow = R"(name = "t"
Caption = "Астрономія"
ClientWidth = 8985
ClientHeight = 6405
)";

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
    QByteArray out;
    for (int i : indexes)
        out += QStringLiteral("\n[[control]]\nkind = \"OptionButton\"\nname = \"Option%1\"\nIndex = %2\nLeft = 0\nTop = 0\n"
                              "Width = 900\nHeight = 255\nCaption = \"o\"\n").arg(q).arg(i).toUtf8();
    if (labels)
        for (const QString &l : {def::rightLabelName(1, q), def::wrongLabelName(1, q, 1), def::wrongLabelName(1, q, 2),
                                 def::wrongLabelName(1, q, 3)})
            out += QStringLiteral("\n[[control]]\nkind = \"Label\"\nname = \"%1\"\nLeft = 0\nTop = 0\nWidth = 900\n"
                                  "Height = 255\nCaption = \"w\"\n").arg(l).toUtf8();
    return out;
}

QString faultOf(const QByteArray &toml)
{
    def::LoadError err;
    auto s = def::parse("t/screen.toml", toml, &err);
    if (!s) return err.message;
    QMap<QString, def::ScreenDefinition> all{{"t", *s}};
    return def::crossCheck(*s, all, ":/content").join("; ");
}

}  // namespace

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
        QCOMPARE(screens.size(), names.size());
        for (const def::ScreenDefinition &s : screens) {
            QCOMPARE(s.caption, QString("Астрономія"));
            QCOMPARE(s.visible, s.name == "astr");
        }
    }

    void defaults()
    {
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
        auto label = [](const char *extra) {
            return QByteArray("\n[[control]]\nkind = \"Label\"\nname = \"Label1\"\nparent = \"Frame1\"\nLeft = 0\nTop = 0\n"
                              "Width = 100\nHeight = 255\nCaption = \"x\"\n")
                + extra;
        };
        QTest::newRow("bad TOML") << (w + "Font = {") << "t/screen.toml: line 5: bad TOML";
        QTest::newRow("unknown kind") << (w + f + "\n[[control]]\nkind = \"Slider\"\nname = \"S1\"\n")
                                      << "t/screen.toml: S1: unknown kind Slider";
        QTest::newRow("unknown property") << (w + f + label("Colour = 1\n")) << "t/screen.toml: Label1: unknown property Colour";
        QTest::newRow("property of another kind") << (w + f + label("Stretch = true\n"))
                                                  << "t/screen.toml: Label1: unknown property Stretch";
        QTest::newRow("missing parent") << (w + label("")) << "t/screen.toml: Label1: missing parent Frame1";
        QTest::newRow("duplicate name") << (w + f + label("") + "\n[[control]]\nkind = \"Label\"\nname = \"LABEL1\"\n"
                                                                "Left = 0\nTop = 0\nWidth = 9\nHeight = 9\nCaption = \"y\"\n")
                                        << "t/screen.toml: LABEL1: duplicate name (Label1)";
        QTest::newRow("zero size") << (w + f + "\n[[control]]\nkind = \"Label\"\nname = \"L\"\nLeft = 0\nTop = 0\n"
                                               "Width = 0\nHeight = 255\nCaption = \"x\"\n")
                                   << "t/screen.toml: L: zero size";
        QTest::newRow("bad colour") << (w + f + label("ForeColor = 0x1000000\n"))
                                    << "t/screen.toml: Label1: bad colour in ForeColor";
        QTest::newRow("bad font") << (w + f + label("Font = { name = \"Comic Sans\", size = 9 }\n"))
                                  << "t/screen.toml: Label1: bad font: unknown face Comic Sans";
        QTest::newRow("go to a missing screen") << (w + f + label("go = \"nowhere\"\n"))
                                                << "t/screen.toml: Label1: go names missing screen nowhere";
        QTest::newRow("bar moves a label") << (w + f + label("") + "\n[[control]]\nkind = \"VScrollBar\"\nname = \"V\"\n"
                                                                   "Left = 0\nTop = 0\nWidth = 255\nHeight = 6375\nmoves = \"Label1\"\n")
                                           << "t/screen.toml: V: moves names Label1, which is a Label, not a Frame";
        QTest::newRow("role names a missing control")
            << (w + "[topic]\nnumber = 1\nfirst_page = \"Frame9\"\n" + f)
            << "t/screen.toml: topic: first_page names missing control Frame9";
        QTest::newRow("unsafe picture path")
            << (w + "\n[[control]]\nkind = \"Image\"\nname = \"Image1\"\nLeft = 0\nTop = 0\nWidth = 9\nHeight = 9\n"
                    "Picture = \"../../etc/passwd\"\nPixels = [1, 1]\n")
            << "t/screen.toml: Image1: bad Picture path ../../etc/passwd";
        auto control = [](const char *kind, const char *name, const char *extra) {
            return QByteArray("\n[[control]]\nkind = \"") + kind + "\"\nname = \"" + name
                + "\"\nLeft = 0\nTop = 0\nWidth = 900\nHeight = 900\nCaption = \"c\"\n" + extra;
        };
        QTest::newRow("parent not a frame") << (w + control("Label", "Box", "") + control("Label", "L2", "parent = \"Box\"\n"))
                                            << "t/screen.toml: L2: parent Box is not a frame";
        QTest::newRow("frame in a frame") << (w + f + control("Frame", "Frame2", "parent = \"Frame1\"\n")
                                              + control("Label", "L2", "parent = \"Frame2\"\n"))
                                          << "t/screen.toml: L2: parent Frame2 stands inside another frame";
        QTest::newRow("duplicate index") << (w + question(1, {0, 1, 1, 3}, false))
                                         << "t/screen.toml: Option1(1): duplicate index";
        QTest::newRow("array element of another kind") << (w + question(1, {0}, false) + control("Label", "Option1", "Index = 1\n"))
                                                       << "t/screen.toml: Option1(1): duplicate name (Option1(0))";
        const QByteArray topic = "[topic]\nnumber = 1\n";
        QTest::newRow("ties against the array") << (w + topic + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2, 5]\n" + question(1, {0, 1, 2, 3}))
                                                << "t/screen.toml: question 1: tied indexes do not match the elements of Option1";
        QTest::newRow("an index tied twice") << (w + topic + "[[question]]\nq = 1\nkey = 0\nwrong = [1, 2, 2]\n" + question(1, {0, 1, 2, 3}))
                                             << "t/screen.toml: question 1: tied indexes do not match the elements of Option1";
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
        QVERIFY2(got.contains(message), qPrintable(got));
    }

    // A question tied as its array is gives no fault.
    void soundFixtureHasNoFault()
    {
        const QByteArray toml = QByteArray(kWindow) + "[topic]\nnumber = 1\n[[question]]\nq = 1\nkey = 2\nwrong = [0, 3, 1]\n"
            + question(1, {0, 1, 2, 3});
        const QString got = faultOf(toml);
        QVERIFY2(!got.contains("question 1"), qPrintable(got));
    }

    void nameMatchesFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("x"));
        QFile f(dir.filePath("x/screen.toml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kWindow);
        f.close();
        QStringList faults;
        const auto screens = def::loadAll(dir.path(), &faults);
        QVERIFY(screens.isEmpty());
        QCOMPARE(faults, QStringList{"x/screen.toml: window: name t does not match its folder"});
    }

    // Edges floor to whole pixels at 15 twips each, below zero too.
    void pixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        const int rows[][2] = {{0, 0},     {14, 0},     {15, 1},       {29, 1},       {-1, -1},    {-15, -1},
                               {-16, -2},  {-120, -8},  {-121, -9},    {-32767, -2185}, {32767, 2184}, {-6405, -427}};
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
