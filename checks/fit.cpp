/*
 * Judges a screen's layout from its definition alone. Captions are broken into lines at the
 * label's pixel width, then labels() compares the line count with the label's height, and
 * formulas() checks that the text leaves blanks where an equation lies over it. The results point
 * into the controls of the definition passed in, so it must outlive them and stay unchanged.
 */
#include "checks/fit.h"

#include "shell/text.h"
#include "shell/widgets.h"

#include <QFontMetricsF>
#include <cmath>

namespace fit {

namespace {

constexpr qreal kTol = 1.0;  // px a formula's box may overhang its run

def::FontSpec fontOf(const def::ScreenDefinition &s, const def::Control &c) { return c.font.value_or(s.font); }

}  // namespace

int linesHeld(const def::FontSpec &font, int heightTwips)
{
    const qreal h = def::px(heightTwips);
    const qreal lh = text::lineHeight(font);
    const qreal ascent = QFontMetricsF(text::qfont(font)).ascent();
    if (h < ascent) return 0;
    // The first line needs only its ascent, each further one a full line height: 50 px with ascent
    // 12 and line height 16 gives floor(38 / 16) + 1 = 3. The small addend keeps an exact fit from
    // being lost to rounding.
    return int(std::floor((h - ascent) / lh + 1e-6)) + 1;
}

QList<LabelFit> labels(const def::ScreenDefinition &s)
{
    QList<LabelFit> out;
    for (const def::Control &c : s.controls) {
        if (c.kind != def::Kind::Label) continue;
        const def::FontSpec f = fontOf(s, c);
        LabelFit lf;
        lf.label = &c;
        const QList<text::Line> lines = text::layout(c.caption, text::qfont(f), shell::pixelRect(c).width());
        lf.used = int(lines.size());
        // Trailing empty lines carry no text.
        while (lf.used > 0 && lines[lf.used - 1].text.trimmed().isEmpty()) --lf.used;
        lf.held = linesHeld(f, c.height);
        for (const text::Line &l : lines) lf.lines << l.text;
        out << lf;
    }
    return out;
}

QList<FormulaFit> formulas(const def::ScreenDefinition &s)
{
    QList<FormulaFit> out;
    for (const def::Control &e : s.controls) {
        if (e.kind != def::Kind::Equation) continue;
        FormulaFit ff;
        ff.formula = &e;
        const int mid = e.top + e.height / 2;
        for (const def::Control &l : s.controls) {
            if (l.kind != def::Kind::Label || l.parent.compare(e.parent, Qt::CaseInsensitive) != 0) continue;
            // The formula's vertical middle picks the label, so a tall formula may stick out above
            // or below. The first label that matches is taken.
            if (mid < l.top || mid >= l.top + l.height) continue;
            if (e.left + e.width <= l.left || e.left >= l.left + l.width) continue;
            ff.label = &l;
            break;
        }
        if (!ff.label) {
            ff.detail = "stands by itself";
            out << ff;
            continue;
        }
        const def::Control &l = *ff.label;
        const def::FontSpec f = fontOf(s, l);
        const QFont font = text::qfont(f);
        const qreal lh = text::lineHeight(f);
        const QList<text::Line> lines = text::layout(l.caption, font, shell::pixelRect(l).width());
        ff.line = int(std::floor((def::px(mid) - def::px(l.top)) / lh));
        ff.x0 = def::px(e.left) - def::px(l.left);
        ff.x1 = def::px(e.left + e.width) - def::px(l.left);
        if (ff.line < 0 || ff.line >= lines.size()) {
            ff.ok = false;
            ff.detail = QStringLiteral("stands on line %1, but the text has %2").arg(ff.line + 1).arg(lines.size());
            out << ff;
            continue;
        }
        const text::Line &line = lines[ff.line];
        const qreal blank = QFontMetricsF(font).horizontalAdvance(' ');
        // With a 4 px blank the slack is 9 px, so a 30 px formula accepts a gap of up to 39 px.
        const qreal slack = 2 * blank + kTol;
        ff.ok = false;
        for (const text::Run &r : text::blankRuns(line, font)) {
            // Runs wholly to one side are passed over; the first one touching the formula decides,
            // even if it fails.
            if (r.x1 < ff.x0 || r.x0 > ff.x1) continue;
            ff.runX0 = r.x0;
            ff.runX1 = r.x1;
            const bool covers = r.x0 <= ff.x0 + kTol && r.x1 >= ff.x1 - kTol;
            const bool tight = (r.x1 - r.x0) - (ff.x1 - ff.x0) <= slack;
            // A run that reaches the line's end may be longer: nothing follows it.
            const bool atEnd = r.x1 >= line.width - 0.01 && line.text.endsWith(' ');
            // At the line's end the length is free, but the run may not start more than the slack
            // before the formula.
            ff.ok = covers && (tight || (atEnd && r.x0 >= ff.x0 - slack));
            break;
        }
        // No blanks are needed if the text stops just before the formula: with x0 at 100 and a
        // slack of 9, a line width from 91 to 101 passes.
        if (!ff.ok && line.width <= ff.x0 + kTol && line.width >= ff.x0 - slack) {
            // The formula completes the line's text.
            ff.ok = true;
            ff.runX0 = line.width;
            ff.runX1 = ff.x1;
        }
        if (!ff.ok)
            ff.detail = QStringLiteral("needs blanks at %1..%2 px on line %3, finds %4..%5")
                            .arg(ff.x0).arg(ff.x1).arg(ff.line + 1).arg(ff.runX0, 0, 'f', 1).arg(ff.runX1, 0, 'f', 1);
        out << ff;
    }
    return out;
}

}  // namespace fit
