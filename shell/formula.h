// The course's own formula drawer: a small linear notation, typeset in the
// serif stand-in (Liberation Serif) and mapped onto a formula element's rectangle.
//
// The notation is described in content/README.md, "Formula notation".
#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QWidget>

class QPainter;

namespace formula {

// The serif stand-in used for every formula.
inline constexpr const char *kFamily = "Liberation Serif";
// Script size against the size of its base (Equation Editor's 12 pt to 7 pt).
inline constexpr qreal kScriptRatio = 7.0 / 12.0;

// The longest notation, in characters, and the deepest nesting of groups,
// arguments and scripts that the parser takes; beyond them it refuses.
inline constexpr int kMaxLength = 1000;
inline constexpr int kMaxNesting = 32;

// Empty if the notation parses, else a short fault naming the 1-based character
// position: "unbalanced brace at 7", "unknown command \frak at 1".
QString check(const QString &notation);

// One run of glyphs drawn with one font.
struct Run {
    QString text;          // the characters as drawn (minus sign, substituted glyphs)
    QPointF origin;        // left end of the baseline
    qreal baseline = 0;    // = origin.y()
    qreal advance = 0;     // the run's advance width
    qreal sizePx = 0;      // pixel size of the font
    int level = 0;         // 0 full size, 1 script (exponent, index), 2 script of a script
    bool italic = false;
    QRectF ink;            // bounding box of the run's outlines
    bool script() const { return level > 0; }
};

// A fraction bar or the long oblique stroke of \slash, as a centre line and its thickness.
struct Stroke {
    enum Kind { Bar, Slash };
    Kind kind = Bar;
    QLineF line;
    qreal width = 0;
};

// A typeset formula at its natural size, in pixels, origin at the box's top-left.
struct Layout {
    QString notation;
    QString fault;            // what check() says; a faulty notation typesets to nothing
    qreal fullSizePx = 16;
    qreal scriptSizePx = 16 * kScriptRatio;
    // The natural box: the ink, reaching at least from the baseline to the capital
    // height and widened by blanks at either end, plus a margin on each side.
    QSizeF size;
    qreal marginX = 1;        // margins left and right (1 px at a 16 px full size)
    qreal marginY = 2;        // above and below (2 px at a 16 px full size)
    qreal baseline = 0;       // baseline of the formula's outermost row
    QList<Run> runs;
    QList<Stroke> strokes;
    QRectF ink;               // bounds of all outlines and strokes
    QPainterPath path;        // every glyph outline and stroke, ready to fill (winding rule)

    bool isEmpty() const { return path.isEmpty(); }
    // The first run whose text is `text` (after `from`), or -1.
    int findRun(const QString &text, int from = 0) const;
};

Layout typeset(const QString &notation, qreal fullSizePx = 16.0);

// The transform that maps the layout's whole box onto `target`, x and y each by its own factor.
QTransform boxToTarget(const Layout &layout, const QRectF &target);

// Fills the layout's outlines, mapped onto target, antialiased. Draws no background.
void paint(QPainter &p, const Layout &layout, const QRectF &target, const QColor &color);

}  // namespace formula

namespace shell {

// A formula element on a screen: displayed only, no focus, no mouse, no background.
class FormulaView : public QWidget {
    Q_OBJECT
public:
    explicit FormulaView(const QString &notation, QWidget *parent = nullptr);
    const formula::Layout &layout() const { return layout_; }
    QString notation() const { return layout_.notation; }
    void setColor(const QColor &c);
    QColor color() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;  // transparent background: nothing filled

private:
    formula::Layout layout_;
    QColor color_ = Qt::black;
};

}  // namespace shell
