// The loader: every embedded definition loads, and each kind of fault in a
// definition is reported as one message naming file, control and fault.
#include "shell/loader.h"
#include "shell/validator.h"
#include "shell/registry.h"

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
};

QTEST_MAIN(DefinitionsTest)
#include "tst_definitions.moc"
