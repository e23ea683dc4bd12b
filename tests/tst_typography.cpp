// Captions set as a Ukrainian textbook sets them, and no picture or formula
// drawn over the letters of a label: checks over every embedded definition,
// each shown failing on a small broken definition.
#include "shell/definition.h"
#include "shell/formula.h"
#include "shell/loader.h"
#include "shell/registry.h"
#include "shell/text.h"
#include "shell/widgets.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The embedded definitions, loaded once on the first call and kept for the whole run. Faults met
// while loading are written out as a warning and do not stop the suite here. The map's keys become
// the names of the data rows.
const QMap<QString, def::ScreenDefinition> &screens()
{
    static const QMap<QString, def::ScreenDefinition> all = [] {
        QStringList faults;
        auto s = shell::Registry::embedded(&faults);
        if (!faults.isEmpty()) qWarning() << faults;
        return s;
    }();
    return all;
}

// Space and no-break space, the same two characters that the patterns in rules() treat as blanks.
// A line break is not one of them.
bool isBlank(QChar c) { return c == u' ' || c == u'\u00A0'; }

// One character of a label as drawn, in its parent's pixels.
struct Glyph {
    // Ties what is drawn to what is written: the patterns report offsets in the caption, and
    // standsOver() and wrapsAt() look up glyphs by this number.
    int pos = 0;        // offset in the caption, line breaks as '\n'
    QRectF cell;        // its advance across the line's height
    // Left empty for a blank, which has a cell but no outline.
    QPainterPath ink;   // its outline, cut at the label's edges
};

// The characters of a label's lines that lie within its rectangle.
QList<Glyph> drawnGlyphs(const def::ScreenDefinition &s, const def::Control &label)
{
    // A label without a font of its own takes the screen's. Measuring with another face would move
    // the line breaks and the letters, and with them the result of both checks.
    const def::FontSpec face = label.font.value_or(s.font);
    const QFont font = text::qfont(face);
    const QFontMetricsF fm(font);
    const qreal lh = text::lineHeight(face);
    const QRectF box = shell::pixelRect(label);
    QList<Glyph> out;
    const QList<text::Line> lines = text::layout(label.caption, font, box.width());
    for (int i = 0; i < lines.size(); ++i) {
        const text::Line &l = lines[i];
        const qreal top = box.top() + i * lh;
        // Lines are placed one line height apart from the label's top. In the 81 px fixture with
        // lines of 16 px, the sixth starts at 80 and is still taken, while a seventh at 96 would
        // not be.
        if (top >= box.bottom()) break;  // cut off below the label
        // A centred line begins after half of the free width: a line of 120 px in a box of 200 px
        // starts 40 px in.
        const qreal left = box.left() + (label.centred ? (box.width() - l.width) / 2.0 : 0.0);
        for (int k = 0; k < l.text.size(); ++k) {
            // Measures the whole text before the character instead of adding up single advances,
            // so any kerning between the letters is included.
            const qreal x = left + fm.horizontalAdvance(l.text.left(k));
            const QChar ch = l.text.at(k);
            Glyph g;
            g.pos = l.start + k;
            // Blanks get a cell too, since standsOver() asks whether a picture lies over them.
            g.cell = QRectF(x, top, fm.horizontalAdvance(ch), lh);
            if (!isBlank(ch)) {
                // addText() takes the height of the baseline and not the top of the line, hence
                // the added ascent.
                g.ink.addText(x, top + fm.ascent(), font, ch);
                QPainterPath clip;
                clip.addRect(box);
                // Cuts off what the label's edges hide. Of a sixth line in the 81 px fixture at
                // most one row of pixels is left, so a picture starting at 81 meets no ink.
                g.ink = g.ink.intersected(clip);
            }
            out << g;
        }
    }
    return out;
}

// A picture or formula beside a label in the label's parent.
struct Neighbour {
    // Points into the definition's own list of controls, so the definition has to outlive the list
    // of neighbours.
    const def::Control *control = nullptr;
    QRectF rect;
    QPainterPath ink;    // a picture's whole rectangle, a formula's outlines
    bool above = false;  // drawn after the label, over it
};

// Compares by parent because rectangles are relative to it: two controls on different frames could
// have overlapping numbers without ever meeting.
QList<Neighbour> neighbours(const def::ScreenDefinition &s, const def::Control &label)
{
    QList<Neighbour> out;
    bool before = true;  // a parent's children come top first
    for (const def::Control &c : s.controls) {
        // The label is recognised by its address, so the caller must pass the element of
        // s.controls itself. With a copy the flag would stay true and all neighbours would count
        // as lying above. The test also has to come before the filter on kinds, which would skip
        // the label and leave the flag unturned.
        if (&c == &label) before = false;
        if (c.kind != def::Kind::Image && c.kind != def::Kind::Equation) continue;
        if (c.parent.compare(label.parent, Qt::CaseInsensitive) != 0) continue;
        const QRectF r = shell::pixelRect(c);
        QPainterPath ink;
        if (c.kind == def::Kind::Equation) {
            const formula::Layout f = formula::typeset(c.formula);
            // The formula's outlines are fitted into the control's rectangle, so the free space
            // around its signs does not count as ink. A picture, by contrast, is taken to fill its
            // rectangle.
            ink = formula::boxToTarget(f, r).map(f.path);
        } else {
            ink.addRect(r);
        }
        out << Neighbour{&c, r, ink, before};
    }
    return out;
}

// Makes each line break a single character, so that offsets agree with Glyph::pos and the patterns
// have just '\n' to deal with.
QString normalised(const QString &caption) { return QString(caption).replace("\r\n", "\n"); }

// The caption around [from, to), the fault marked (a long run of blanks by its
// length), line breaks shown as ¶.
QString around(const QString &caption, int from, int to)
{
    // Takes up to 24 characters on either side and stops at the caption's ends. The expected texts
    // in typographyRules_data() and coveredLetters_data() contain these marks, so a change of
    // format here has to be made there too.
    const int a = qMax(0, from - 24), b = qMin(int(caption.size()), to + 24);
    QString fault = caption.mid(from, to - from);
    // Up to six blanks are shown as they are; a longer run becomes, for example, "20 blanks",
    // which can be read where the blanks themselves could not be counted.
    if (fault.size() > 6 && fault.trimmed().isEmpty()) fault = QStringLiteral("%1 blanks").arg(fault.size());
    QString out = (a > 0 ? "…" : "") + caption.mid(a, from - a) + "⟦" + fault + "⟧" + caption.mid(to, b - to)
        + (b < caption.size() ? "…" : "");
    return out.replace('\n', u'¶');
}

// One fault to look for. The match should cover just the faulty characters, since its range is
// what gets marked in the message and what is tested for a pardon.
struct Rule {
    const char *fault;
    QRegularExpression re;
    bool pardoned = false;  // blanks that may lie where a picture or formula stands
    bool run = false;       // a run of blanks, named apart where it ends a line
};

// The order counts: faults are reported rule by rule, and typographyRules() looks at the first
// one. A caption may break several rules at once, as two blanks before a comma are both a doubled
// blank and a blank before a punctuation mark.
const QList<Rule> &rules()
{
    // Look-arounds keep the neighbouring characters out of the match: in "200-400" it is the
    // hyphen alone. Roman numerals vary in length, which a look-behind does not allow, so \K drops
    // them from the match instead. The minus rule refuses a letter before the hyphen and so leaves
    // «Союз-19» alone; the doubled-blank rule wants a character before the run and so lets an
    // indent pass.
    static const QList<Rule> all = {
        {"hyphen or en dash between blanks (a dash is « — », a range «–» without blanks)",
         QRegularExpression("(?:^|(?<=[ \\x{00A0}]))[-\\x{2013}](?=[ \\x{00A0}]|$)", QRegularExpression::MultilineOption)},
        {"hyphen in a range (write «–» without blanks)",
         QRegularExpression("(?<=\\d)-(?=\\d)|(?<![A-Za-z])[IVXLC]+\\K-(?=[IVXLC]+(?![A-Za-z]))")},
        {"hyphen as a minus sign (write «−»)", QRegularExpression("(?<![\\p{L}\\p{N}\\-])-(?=\\d)")},
        {"straight double quote (write «…»)", QRegularExpression("\"")},
        {"doubled blank", QRegularExpression("(?<=[^ \\x{00A0}\\n])[ \\x{00A0}]{2,}"), true, true},
        {"three points (write «…»)", QRegularExpression("\\.\\.\\.")},
        // A blank before an ellipsis marks an omission and stays.
        {"blank before a punctuation mark",
         QRegularExpression("(?<![ \\x{00A0}])[ \\x{00A0}]+(?=[,;:!?)\\]»]|\\.(?!\\.\\.))"), true},
        {"blank after an opening bracket or quote", QRegularExpression("(?<=[(\\[«])[ \\x{00A0}]+"), true},
    };
    return all;
}

// A picture or formula of the label's parent stands over some blank of [from, to).
bool standsOver(const QList<Glyph> &glyphs, const QList<Neighbour> &near, int from, int to)
{
    // One blank under a neighbour is enough to pardon the whole run. The rectangle decides and not
    // the ink, whether the neighbour lies above or below. Rectangles that merely touch do not
    // intersect: a formula at y 16 leaves a run in the first line, 0 to 16, unpardoned. Without
    // glyphs, as for a button's caption, the answer is false.
    for (const Glyph &g : glyphs) {
        if (g.pos < from || g.pos >= to) continue;
        for (const Neighbour &n : near)
            if (n.rect.intersects(g.cell)) return true;
    }
    return false;
}

// The label's text goes on to a new line at offset pos, the line being broken there.
bool wrapsAt(const QList<Glyph> &glyphs, int pos)
{
    // True where the layout itself broke the line: the glyph before stands directly before pos in
    // the caption, yet higher up. After a written line break the '\n' lies between the two, so
    // their offsets differ by 2 and the answer is false. The end of the caption has no glyph and
    // gives false as well.
    for (int i = 1; i < glyphs.size(); ++i)
        if (glyphs[i].pos == pos) return glyphs[i - 1].pos == pos - 1 && glyphs[i].cell.top() > glyphs[i - 1].cell.top();
    return false;
}

// Returns one line of text for each fault, empty when there is none. Captions of the window, of
// labels and of other controls go through the same rules; labels alone can be pardoned, and
// question numbers are checked in a separate pass at the end.
QStringList typographyFaults(const def::ScreenDefinition &s)
{
    QStringList out;
    // `label` is null for a caption that is not a label's. The glyph and neighbour lists then stay
    // empty, so blanks in it are reported in any case.
    auto check = [&](const QString &who, const QString &raw, const def::Control *label) {
        const QString caption = normalised(raw);
        QList<Glyph> glyphs;
        QList<Neighbour> near;
        if (label) {
            glyphs = drawnGlyphs(s, *label);
            near = neighbours(s, *label);
        }
        for (const Rule &r : rules()) {
            auto it = r.re.globalMatch(caption);
            while (it.hasNext()) {
                const auto m = it.next();
                const int from = int(m.capturedStart()), to = int(m.capturedEnd());
                // Blanks may keep room in a sentence for a formula or picture placed there, and
                // closing them up would push the words beneath it.
                if (r.pardoned && standsOver(glyphs, near, from, to)) continue;
                QString fault = r.fault;
                // The end of the caption is tested first, so caption[to] is not read beyond it. A
                // run before a written line break or the end gets its own name; a run that pushes
                // the next word onto a new line is named by the branch after it.
                if (r.run && (to == caption.size() || caption[to] == u'\n'))
                    fault = "blanks at the end of a line";
                else if (r.run && wrapsAt(glyphs, to))
                    fault = "blanks standing in for a line break (break the line)";
                out << QStringLiteral("%1 %2: %3: %4").arg(s.name, who, fault, around(caption, from, to));
            }
        }
    };
    check("(window)", s.caption, nullptr);
    // Passes the address of the element in s.controls, which neighbours() needs to find the
    // label's place in the drawing order.
    for (const def::Control &c : s.controls)
        if (!c.caption.isEmpty()) check(c.key(), c.caption, c.kind == def::Kind::Label ? &c : nullptr);
    // A question opens with its number, a point and a blank.
    static const QRegularExpression numbered("^\\d"), question("^\\d{1,2}\\. \\S");
    // Just labels on the test frame that begin with a digit are taken for questions; headings and
    // screens without a topic are left alone. "10. Яка" passes, while "10 Яка" lacks the point and
    // "9.Сонце" the blank.
    if (s.topic)
        for (const def::Control &c : s.controls)
            if (c.kind == def::Kind::Label && c.parent.compare(s.topic->testFrame, Qt::CaseInsensitive) == 0
                && numbered.match(c.caption).hasMatch() && !question.match(c.caption).hasMatch())
                out << QStringLiteral("%1 %2: question number without its point and blank: %3")
                           .arg(s.name, c.key(), around(c.caption, 0, 3));
    return out;
}

// Pictures drawn over a label, and formulas over or under it, that meet the ink of its letters.
QStringList coveredText(const def::ScreenDefinition &s)
{
    // Works in two passes: first each label against the pictures and formulas of its own parent,
    // then the window's own pictures and formulas against its frames, where the text beneath
    // changes with scrolling and cannot be tested letter by letter.
    QStringList out;
    for (const def::Control &label : s.controls) {
        if (label.kind != def::Kind::Label) continue;
        const QList<Glyph> glyphs = drawnGlyphs(s, label);
        const QString caption = normalised(label.caption);
        for (const Neighbour &n : neighbours(s, label)) {
            // A picture under the label is a background and may stay. A formula is not skipped,
            // since its signs and the letters would run into one another whichever is drawn first.
            if (n.control->kind == def::Kind::Image && !n.above) continue;  // the letters stand on the picture
            // Offsets of the first and last letter met. The message marks everything between them,
            // so letters in the middle that are not touched may be marked too.
            int first = -1, last = -1;
            for (const Glyph &g : glyphs)
                if (!g.ink.isEmpty() && g.ink.intersects(n.ink)) {
                    if (first < 0) first = g.pos;
                    last = g.pos;
                }
            if (first >= 0)
                out << QStringLiteral("%1 %2 covers letters of %3: %4")
                           .arg(s.name, n.control->name, label.key(), around(caption, first, last + 1));
        }
    }
    // A window's picture or formula drawn over a frame would lie over the text scrolled beneath it.
    for (const def::Control &c : s.controls) {
        if ((c.kind != def::Kind::Image && c.kind != def::Kind::Equation) || !c.parent.isEmpty()) continue;
        // Turns true at the picture itself, so just frames later in the list are tested. Those are
        // drawn before it and therefore lie beneath it.
        bool below = false;
        for (const def::Control &f : s.controls) {
            if (&f == &c) below = true;
            if (below && f.kind == def::Kind::Frame && f.parent.isEmpty() && shell::pixelRect(f).intersects(shell::pixelRect(c)))
                out << QStringLiteral("%1 %2 stands over frame %3").arg(s.name, c.name, f.name);
        }
    }
    return out;
}

// Fixtures: definitions written inline, a window with the controls given.
const char *kWindow = "name = \"t\"\nCaption = \"Астрономія\"\nClientWidth = 8985\nClientHeight = 6405\n";

// `lines` is put in as it stands, so it has to be valid TOML already; free text goes through
// tomlString() first.
QByteArray control(const char *kind, const char *name, const QString &lines)
{
    return QStringLiteral("\n[[control]]\nkind = \"%1\"\nname = \"%2\"\n%3\n").arg(kind, name, lines).toUtf8();
}

QByteArray geometry(int left, int top, int width, int height)
{
    return QStringLiteral("Left = %1\nTop = %2\nWidth = %3\nHeight = %4\n").arg(left).arg(top).arg(width).arg(height).toUtf8();
}

QString tomlString(QString text)
{
    // The backslash has to be replaced first. Done later, it would double the backslashes that the
    // other two replacements put in, and \" would turn into \\", ending the string too early.
    text.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
    return "\"" + text + "\"";
}

// A fixture that does not parse gives an empty definition with a warning. An empty definition has
// no faults, so the tests check that there are controls before they trust a result without any.
def::ScreenDefinition parsed(const QByteArray &toml)
{
    def::LoadError err;
    const auto s = def::parse("t/screen.toml", toml, &err);
    if (!s) qWarning() << err.message;
    return s.value_or(def::ScreenDefinition{});
}

// The parent of the fixture's label and neighbours. Its caption "c" breaks no rule, so the faults
// found come from what a test adds.
const QByteArray kPage = control("Frame", "Frame1", geometry(0, 0, 8775, 9000) + "Caption = \"c\"");

// A page with one label (Left 0, Top 0, 200 × 81 px, five lines) between the given controls.
def::ScreenDefinition fixture(const QString &caption, const QByteArray &after = {}, const QByteArray &before = {})
{
    // Earlier controls are drawn on top, so `before` puts a neighbour over the label and `after`
    // puts it under. The caption's line breaks and quotes are escaped on the way.
    const QByteArray label = control("Label", "Label1", "parent = \"Frame1\"\n" + geometry(0, 0, 3000, 1215)
                                                           + "BackStyle = 0\nCaption = " + tomlString(caption));
    return parsed(kWindow + kPage + before + label + after);
}

// A picture or formula on Frame1, in pixels.
QByteArray neighbour(const char *kind, int x, int y, int w, int h)
{
    // Pixels become twips at 15 to one: x 30 is written as Left 450. The names are fixed, so a
    // fixture can hold one picture and one formula made here.
    const bool picture = QByteArray(kind) == "Image";
    return control(picture ? "Image" : "EquationCtl.Equation", picture ? "Image1" : "Equation1",
                   "parent = \"Frame1\"\n" + geometry(x * 15, y * 15, w * 15, h * 15)
                       + (picture ? "Picture = \"t/a.jpg\"\nPixels = [150, 150]" : "Formula = \"10^6\""));
}

// Lists every fault, one a line, then fails if there was any.
void report(const QStringList &faults)
{
    // All faults are written out before the check, because the failing QVERIFY2 returns at once.
    // It leaves just this function, so callers have it as their last step.
    for (const QString &f : faults) qInfo().noquote() << f;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

}  // namespace

class TypographyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The fonts come first because both checks measure text: with a substitute face the lines
        // would break elsewhere and other letters would be met.
        text::registerFonts();
        // Without definitions the data functions would yield no rows, and the checks over the
        // screens would have nothing to fail on.
        QVERIFY(!screens().isEmpty());
    }

    // One row for each embedded screen, shared by two tests. Qt Test finds data by the test's
    // name, so each of them has a _data slot of its own that calls this one, and the ending keeps
    // this slot from being run as a test.
    void screens_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString &name : screens().keys()) QTest::newRow(qPrintable(name)) << name;
    }

    void typography_data() { screens_data(); }
    void typography()
    {
        QFETCH(QString, screen);
        report(typographyFaults(screens()[screen]));
    }

    void noLettersCovered_data() { screens_data(); }
    void noLettersCovered()
    {
        QFETCH(QString, screen);
        report(coveredText(screens()[screen]));
    }

    // Each rule on a caption of its own: the fault it names, or none.
    void typographyRules_data()
    {
        // An empty `fault` means that the caption must pass every rule. Otherwise it is a part of
        // the first message, often with the marked place, which checks the range of the match as
        // well as the rule.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("more");
        QTest::addColumn<QString>("fault");
        const QByteArray none;
        QTest::newRow("spaced hyphen") << "Меркурій - найменша планета." << none << "t Label1: hyphen or en dash between blanks (a dash is « — », a range «–» without blanks): Меркурій ⟦-⟧ найменша";
        QTest::newRow("spaced en dash") << "Плутон – Харон" << none << "without blanks): Плутон ⟦–⟧ Харон";
        QTest::newRow("hyphen opening a line") << "Вступ:\n- зорі" << none << "without blanks): Вступ:¶⟦-⟧ зорі";
        QTest::newRow("dash") << "Меркурій — найменша планета." << none << "";
        QTest::newRow("hyphen in a word") << "Планети-гіганти, північно-західний" << none << "";
        QTest::newRow("range with a hyphen") << "від 200-400 мільярдів" << none << "hyphen in a range (write «–» without blanks): від 200⟦-⟧400";
        QTest::newRow("centuries with a hyphen") << "у XVI-XVIII ст." << none << "hyphen in a range";
        QTest::newRow("range") << "1–2 мільйони, XVI–XVIII ст., «Союз-19»" << none << "";
        QTest::newRow("hyphen as minus") << "від -50 до (-1,5)" << none << "hyphen as a minus sign (write «−»): від ⟦-⟧50";
        QTest::newRow("minus") << "від −50 °C до −1,5" << none << "";
        QTest::newRow("straight quotes") << "зоря \"Вега\"" << none << "straight double quote (write «…»): зоря ⟦\"⟧Вега";
        QTest::newRow("quotes and apostrophe") << "сузір'я «Ліра»" << none << "";
        QTest::newRow("doubled blank") << "Наша Галактика.  Будова" << none << "doubled blank: Наша Галактика.⟦  ⟧Будова";
        QTest::newRow("doubled no-break blank") << "5\u00A0\u00A0км" << none << "doubled blank: 5⟦\u00A0\u00A0⟧км";
        // Sixty blanks fill up the 200 px line, so the second word starts on the next one. This
        // takes wrapsAt() into account, where the two blanks of "doubled blank" do not.
        QTest::newRow("blanks for a line break") << "Перший абзац." + QString(60, ' ') + "Другий абзац." << none
                                                 << "blanks standing in for a line break (break the line): Перший абзац.⟦60 blanks⟧Другий";
        QTest::newRow("blanks at a line's end") << "Абзац.   \nДругий." << none << "blanks at the end of a line: Абзац.⟦   ⟧¶";
        QTest::newRow("leading indent") << "      Абзац перший.\n      Абзац другий." << none << "";
        QTest::newRow("blank before a point") << "Наша Галактика . Будова" << none << "blank before a punctuation mark: Наша Галактика⟦ ⟧.";
        QTest::newRow("blank before a closing quote") << "«зоря »" << none << "blank before a punctuation mark: «зоря⟦ ⟧»";
        QTest::newRow("blank after a bracket") << "( зоря)" << none << "blank after an opening bracket or quote: (⟦ ⟧зоря)";
        QTest::newRow("omission") << "Астрономія — наука, …" << none << "";
        QTest::newRow("three points") << "Колір зорі залежить від ..." << none << "three points (write «…»): Колір зорі залежить від ⟦...⟧";
        // "Ма" ends at 19 px; twenty blanks reach past 80 px.
        const QString run = "Ма" + QString(20, ' ') + "кг.";
        QTest::newRow("run without a formula") << run << none << "doubled blank: Ма⟦20 blanks⟧кг.";
        QTest::newRow("run under a formula") << run << neighbour("Equation", 30, 0, 40, 16) << "";
        QTest::newRow("run under a picture") << run << neighbour("Image", 30, 2, 40, 60) << "";
        // The formula starts at 16 px, the lower edge of the first line, so it touches the blanks'
        // cells without overlapping them and nothing is pardoned.
        QTest::newRow("formula over another line") << run << neighbour("Equation", 30, 16, 40, 16) << "doubled blank";
    }
    void typographyRules()
    {
        QFETCH(QString, caption);
        QFETCH(QByteArray, more);
        QFETCH(QString, fault);
        const def::ScreenDefinition s = fixture(caption, more);
        QVERIFY(!s.controls.isEmpty());
        const QStringList got = typographyFaults(s);
        if (fault.isEmpty())
            QVERIFY2(got.isEmpty(), qPrintable(got.join('\n')));
        else
            QVERIFY2(got.size() >= 1 && got.first().contains(fault), qPrintable(got.join('\n')));
    }

    void questionNumbers_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("fault");
        QTest::newRow("number, point, blank") << "10. Яка зоря найближча до Землі?" << false;
        QTest::newRow("no point") << "10 Яка зоря найближча до Землі?" << true;
        QTest::newRow("no blank") << "9.Сонце належить до…" << true;
    }
    void questionNumbers()
    {
        QFETCH(QString, caption);
        QFETCH(bool, fault);
        // The order of the parts matters in TOML: keys written after [topic] belong to that table,
        // so the window's own keys have to come before it. The frame's name must agree with
        // test_frame, or the label would not be taken for a question.
        const def::ScreenDefinition s = parsed(
            kWindow + QByteArray("[topic]\nnumber = 1\ntest_frame = \"Frame3\"\n")
            + control("Frame", "Frame3", geometry(0, 0, 8775, 14000) + "Caption = \"перевір знання\"")
            + control("Label", "Label21", "parent = \"Frame3\"\n" + geometry(480, 360, 7000, 255) + "Caption = " + tomlString(caption)));
        QVERIFY(!s.controls.isEmpty());
        const QStringList got = typographyFaults(s);
        QCOMPARE(got.size(), fault ? 1 : 0);
        if (fault) QVERIFY2(got.first().startsWith("t Label21: question number without its point and blank"), qPrintable(got.first()));
    }

    // A five-line label, 200 px wide; its third line (32..48 px) is "третій рядок".
    void coveredLetters_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("fault");
        const QByteArray none;
        // The picture covers y 36 to 46, inside the third line, and starts at x 60, so just the
        // end of that line is met.
        QTest::newRow("picture over a line") << neighbour("Image", 60, 36, 140, 10) << none
                                             << "t Image1 covers letters of Label1: перший¶другий¶третій ря⟦док⟧¶четвертий";
        QTest::newRow("picture beside the text") << neighbour("Image", 120, 50, 80, 60) << none << "";
        QTest::newRow("picture beneath the label") << none << neighbour("Image", 120, 36, 80, 60) << "";
        QTest::newRow("picture below the label") << neighbour("Image", 0, 81, 200, 20) << none << "";
        QTest::newRow("formula over a word") << neighbour("Equation", 10, 20, 30, 12) << none
                                             << "t Equation1 covers letters of Label1: перший¶д⟦ругий⟧¶третій";
        // The same place as in the row above, now drawn beneath the label, and still a fault,
        // unlike a picture there.
        QTest::newRow("formula under a word") << none << neighbour("Equation", 10, 20, 30, 12)
                                              << "t Equation1 covers letters of Label1";
        QTest::newRow("formula beside the text") << neighbour("Equation", 120, 16, 60, 16) << none << "";
    }
    void coveredLetters()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, fault);
        const def::ScreenDefinition s = fixture("перший\nдругий\nтретій рядок\nчетвертий\nп'ятий\nшостий", after, before);
        QVERIFY(!s.controls.isEmpty());
        const QStringList got = coveredText(s);
        if (fault.isEmpty())
            QVERIFY2(got.isEmpty(), qPrintable(got.join('\n')));
        else
            QVERIFY2(got.size() == 1 && got.first().contains(fault), qPrintable(got.join('\n')));
    }

    void windowPictureOverFrame()
    {
        const QByteArray picture = control("Image", "Image9", geometry(0, 0, 900, 900) + "Picture = \"t/a.jpg\"\nPixels = [60, 60]");
        // The same two controls in both orders: with the picture first it is drawn over the frame
        // and reported, with the frame first it lies beneath and is not.
        const def::ScreenDefinition over = parsed(kWindow + picture + kPage), under = parsed(kWindow + kPage + picture);
        QVERIFY(!over.controls.isEmpty() && !under.controls.isEmpty());
        QCOMPARE(coveredText(over), QStringList{"t Image9 stands over frame Frame1"});
        QVERIFY(coveredText(under).isEmpty());
    }
};

QTEST_MAIN(TypographyTest)
#include "tst_typography.moc"
