#include "shell/formula.h"

#include "shell/text.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace formula {

namespace {

// ---------------------------------------------------------------- parsing

struct Node;
using Row = std::vector<Node>;

struct Node {
    enum Type { Char, Group, Frac, Slash, Empty };
    Type type = Char;
    QString ch;           // Char: one character (a surrogate pair counts as one)
    bool literal = false; // Char written as \\, \{, \}, \^ or \_ : always an upright ordinary
    int style = 0;        // Group: 0 inherit, 1 upright (\rm), 2 italic (\it)
    std::vector<Row> args;  // Group: 1 row; Frac, Slash: 2 rows
    bool hasSup = false, hasSub = false;
    Row sup, sub;

    static Node of(Type t)
    {
        Node n;
        n.type = t;
        return n;
    }
};

class Parser {
public:
    explicit Parser(const QString &s) : s_(s) {}

    Row readAll()
    {
        if (s_.size() > kMaxLength) {
            fault_ = QStringLiteral("longer than %1 characters").arg(kMaxLength);
            return {};
        }
        Row r = row();
        if (ok() && pos_ < s_.size()) fail(QStringLiteral("unbalanced brace"), pos_);  // a stray '}'
        return ok() ? r : Row{};
    }
    QString fault() const { return fault_; }

private:
    bool ok() const { return fault_.isEmpty(); }
    void fail(const QString &what, int at)
    {
        if (ok()) fault_ = QStringLiteral("%1 at %2").arg(what).arg(at + 1);
    }
    bool at(QChar c) const { return pos_ < s_.size() && s_[pos_] == c; }

    Row row()
    {
        Row r;
        while (ok() && pos_ < s_.size() && s_[pos_] != u'}') {
            const QChar c = s_[pos_];
            if (c == u'^' || c == u'_') {
                // A script with no base of its own hangs on an empty one.
                if (r.empty() || (r.back().type == Node::Char && r.back().ch == u' ' && !r.back().literal))
                    r.push_back(Node::of(Node::Empty));
                scripts(r.back());
            } else {
                r.push_back(atom());
                if (ok()) scripts(r.back());
            }
        }
        return r;
    }

    void scripts(Node &base)
    {
        while (ok() && (at(u'^') || at(u'_'))) {
            const bool sup = s_[pos_] == u'^';
            const int where = pos_++;
            if (sup ? base.hasSup : base.hasSub) {
                fail(sup ? QStringLiteral("double superscript") : QStringLiteral("double subscript"), where);
                return;
            }
            Row arg = argument(sup ? QStringLiteral("^") : QStringLiteral("_"), where);
            if (!ok()) return;
            (sup ? base.hasSup : base.hasSub) = true;
            (sup ? base.sup : base.sub) = std::move(arg);
        }
    }

    // One atom as the argument of a command or script: a braced group gives its row.
    Row argument(const QString &of, int where)
    {
        if (pos_ >= s_.size() || s_[pos_] == u'}' || s_[pos_] == u'^' || s_[pos_] == u'_' || s_[pos_] == u' ') {
            fail(QStringLiteral("missing argument of %1").arg(of), where);
            return {};
        }
        const bool braced = s_[pos_] == u'{';
        Node n = atom();
        if (!ok()) return {};
        if (braced) return std::move(n.args[0]);
        return Row{std::move(n)};
    }

    // Every nested group, argument and script passes through here, so the
    // depth of atoms bounds the recursion of the parser and of the typesetter.
    Node atom()
    {
        struct Level {
            int &depth;
            explicit Level(int &d) : depth(++d) {}
            ~Level() { --depth; }
        } level(depth_);
        if (depth_ > kMaxNesting) {
            fail(QStringLiteral("nested deeper than %1 levels").arg(kMaxNesting), pos_);
            return {};
        }
        return atomBody();
    }

    Node atomBody()
    {
        const int start = pos_;
        const QChar c = s_[pos_];
        if (c == u'{') {
            ++pos_;
            Row inner = row();
            if (!ok()) return {};
            if (!at(u'}')) {
                fail(QStringLiteral("unbalanced brace"), start);
                return {};
            }
            ++pos_;
            Node g = Node::of(Node::Group);
            g.args.push_back(std::move(inner));
            return g;
        }
        if (c == u'\\') {
            ++pos_;
            if (pos_ >= s_.size()) {
                fail(QStringLiteral("lone backslash"), start);
                return {};
            }
            const QChar d = s_[pos_];
            if (QStringLiteral("\\{}^_").contains(d)) {
                ++pos_;
                Node n;
                n.ch = d;
                n.literal = true;
                return n;
            }
            QString name;
            while (pos_ < s_.size() && s_[pos_].isLetter() && s_[pos_].unicode() < 128) name += s_[pos_++];
            if (name.isEmpty()) {
                fail(QStringLiteral("unknown command \\%1").arg(d), start);
                return {};
            }
            const QString cmd = u'\\' + name;
            if (name == u"frac" || name == u"slash") {
                Node n = Node::of(name == u"frac" ? Node::Frac : Node::Slash);
                n.args.push_back(argument(cmd, start));
                if (ok()) n.args.push_back(argument(cmd, start));
                return n;
            }
            if (name == u"rm" || name == u"it") {
                Node n = Node::of(Node::Group);
                n.style = name == u"rm" ? 1 : 2;
                n.args.push_back(argument(cmd, start));
                return n;
            }
            fail(QStringLiteral("unknown command %1").arg(cmd), start);
            return {};
        }
        Node n;
        const int len = (c.isHighSurrogate() && pos_ + 1 < s_.size() && s_[pos_ + 1].isLowSurrogate()) ? 2 : 1;
        n.ch = s_.mid(pos_, len);
        pos_ += len;
        return n;
    }

    const QString &s_;
    int pos_ = 0;
    int depth_ = 0;
    QString fault_;
};

// ---------------------------------------------------------------- fonts

// Outlines are taken at a large reference size and scaled, so that any size,
// whole pixels or not, has the same shapes and proportions.
constexpr int kRefPx = 1200;

void ensureFonts() { text::registerFonts(); }

struct Face {
    QFont font;
    QFontMetricsF metrics{QFont()};
    QRawFont raw;
};

const Face &face(bool italic)
{
    static Face faces[2];
    static bool made[2] = {false, false};
    Face &f = faces[italic ? 1 : 0];
    if (!made[italic ? 1 : 0]) {
        made[italic ? 1 : 0] = true;
        ensureFonts();
        f.font = QFont(QString::fromLatin1(kFamily));
        f.font.setPixelSize(kRefPx);
        f.font.setItalic(italic);
        f.font.setWeight(QFont::Normal);
        f.font.setHintingPreference(QFont::PreferNoHinting);
        f.metrics = QFontMetricsF(f.font);
        f.raw = QRawFont::fromFont(f.font);
    }
    return f;
}

// Outline of `text` at `size` px, baseline at y = 0, advance in `advance`.
QPainterPath outline(const QString &text, qreal size, bool italic, qreal *advance = nullptr)
{
    const Face &f = face(italic);
    QPainterPath p;
    p.addText(0, 0, f.font, text);
    const qreal k = size / kRefPx;
    if (advance) *advance = f.metrics.horizontalAdvance(text) * k;
    return QTransform::fromScale(k, k).map(p);
}

// Per-size metrics taken from the glyphs themselves.
struct Metrics {
    qreal axis;       // height of the minus sign's middle above the baseline
    qreal rule;       // thickness of the minus sign
    qreal xHeight;
    qreal capHeight;
    qreal space;      // advance of a blank
};

Metrics metrics(qreal size)
{
    static QRectF minus, x, h;
    static qreal blank = 0;
    if (minus.isNull()) {
        minus = outline(QStringLiteral("\u2212"), kRefPx, false).boundingRect();
        x = outline(QStringLiteral("x"), kRefPx, false).boundingRect();
        h = outline(QStringLiteral("H"), kRefPx, false).boundingRect();
        blank = face(false).metrics.horizontalAdvance(u' ');
    }
    const qreal k = size / kRefPx;
    return {-minus.center().y() * k, minus.height() * k, -x.top() * k, -h.top() * k, blank * k};
}

bool isItalicLetter(const QString &ch)
{
    const uint u = ch.size() == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
    if (!QChar::isLetter(u)) return false;
    const QChar::Script s = QChar::script(u);
    return s == QChar::Script_Latin || s == QChar::Script_Greek;
}

// The character actually drawn: the minus sign for '-', and stand-ins for the
// few signs the serif face lacks (the dot operator, the open phi).
QString drawn(const QString &ch, bool italic)
{
    if (ch == u"-") return QStringLiteral("\u2212");
    static const std::pair<char16_t, char16_t> subst[] = {{0x22C5, 0x00B7}, {0x2219, 0x00B7}, {0x03D5, 0x03C6}};
    if (ch.size() == 1)
        for (const auto &[from, to] : subst)
            if (ch[0] == QChar(from) && !face(italic).raw.supportsCharacter(QChar(from))) return QString(QChar(to));
    return ch;
}

enum class Cls { Ord, Bin, Rel, Space };

Cls classOf(const QString &ch)
{
    if (ch == u" ") return Cls::Space;
    static const QString rel = QStringLiteral("=<>\u2264\u2265\u2260\u2248\u2261\u223C");
    static const QString bin = QStringLiteral("+-\u2212\u22C5\u00B7\u00D7\u00B1\u2213\u2219");
    if (ch.size() == 1 && rel.contains(ch[0])) return Cls::Rel;
    if (ch.size() == 1 && bin.contains(ch[0])) return Cls::Bin;
    return Cls::Ord;
}

bool isPrime(const QString &s)
{
    return !s.isEmpty() && (s[0] == QChar(0x2032) || s[0] == QChar(0x2033) || s[0] == QChar(0x2034) || s[0] == u'\'');
}

// ---------------------------------------------------------------- boxes

// Spacing, in ems of the size in use (Equation Editor's defaults where it has them).
constexpr qreal kMarginX = 1.0 / 16;   // the natural box's margin left and right of the ink
constexpr qreal kMarginY = 2.0 / 16;   // above and below (Equation Editor's boxes are this much taller)
constexpr qreal kRelGap = 0.20;       // around =, <, ≤
constexpr qreal kBinGap = 0.10;       // around ⋅, binary minus
constexpr qreal kSupRaise = 0.45;     // exponent's baseline above the base's baseline
constexpr qreal kSubDrop = 0.25;      // index's baseline below it
constexpr qreal kScriptSpace = 0.04;  // after a script
constexpr qreal kFracGap = 0.14;      // between the bar and the numerator's or denominator's ink
constexpr qreal kBarOverhang = 0.08;  // the bar reaches this far beyond the wider part
constexpr qreal kFracSide = 0.04;     // room either side of a fraction
constexpr qreal kBarThickness = 0.06;
constexpr qreal kSlashRaise = 0.12;   // \slash: first part up, second part down
constexpr qreal kSlashReach = 0.08;   // the stroke's reach beyond the parts' ink
constexpr qreal kSlashGap = 0.08;     // clearance between the stroke and the letters
constexpr qreal kSlashSlope = 0.34;   // horizontal run per unit of height
constexpr qreal kSlashThickness = 0.06;

struct Box {
    qreal width = 0;          // advance
    QPainterPath path;        // outlines, baseline at y = 0
    QList<Run> runs;
    QList<Stroke> strokes;
    qreal italicCorr = 0;     // how far the last glyph's ink reaches past the advance
    bool endsItalic = false;
    bool startsPrime = false;
    bool leadBlank = false, trailBlank = false;  // the row starts or ends with a blank

    QRectF ink() const { return path.boundingRect(); }
    void add(const Box &b, qreal dx, qreal dy)
    {
        path.addPath(b.path.translated(dx, dy));
        for (Run r : b.runs) {
            r.origin += QPointF(dx, dy);
            r.baseline += dy;
            r.ink.translate(dx, dy);
            runs << r;
        }
        for (Stroke s : b.strokes) {
            s.line.translate(dx, dy);
            strokes << s;
        }
    }
};

struct Ctx {
    int level = 0;      // 0 full size, 1 script, 2 script of a script
    qreal size = 16;    // pixel size of the glyphs
    int style = 0;      // 0 by character, 1 upright, 2 italic
};

Box layoutRow(const Row &row, const Ctx &ctx);

// A box's ink, or for an empty box a letter's worth of room at its place.
QRectF inkOr(const Box &b, qreal size)
{
    const QRectF r = b.ink();
    if (!r.isEmpty() || b.path.elementCount() > 0) return r;
    const qreal xh = metrics(size).xHeight;
    return QRectF(0, -xh, b.width, xh);
}

// The room a box takes: its ink, widened to its advance at an end where it has
// a blank (so that blanks written at the ends of a formula or of a fraction's
// part count).
QRectF extentOf(const Box &b, qreal size)
{
    QRectF r = inkOr(b, size);
    if (b.leadBlank) r.setLeft(std::min<qreal>(r.left(), 0));
    if (b.trailBlank) r.setRight(std::max(r.right(), b.width));
    return r;
}

Box textBox(const QString &text, const Ctx &ctx, bool italic)
{
    Box b;
    b.path = outline(text, ctx.size, italic, &b.width);
    b.endsItalic = italic;
    b.startsPrime = isPrime(text);
    if (italic) {
        QString last = text.right(1);
        if (last[0].isLowSurrogate() && text.size() > 1) last = text.right(2);
        qreal adv = 0;
        const QRectF li = outline(last, ctx.size, italic, &adv).boundingRect();
        b.italicCorr = std::max<qreal>(0, li.right() - adv);
    }
    Run r;
    r.text = text;
    r.sizePx = ctx.size;
    r.level = ctx.level;
    r.italic = italic;
    r.advance = b.width;
    r.ink = b.path.boundingRect();
    b.runs << r;
    return b;
}

Ctx scriptCtx(const Ctx &ctx)
{
    Ctx s = ctx;
    s.level = std::min(ctx.level + 1, 2);
    s.size = ctx.level == 0 ? ctx.size * kScriptRatio : ctx.size * (5.0 / 7.0);
    if (ctx.level >= 2) s.size = ctx.size;
    return s;
}

Box withScripts(Box base, const Node &n, const Ctx &ctx)
{
    if (!n.hasSup && !n.hasSub) return base;
    const Ctx sc = scriptCtx(ctx);
    const qreal s = ctx.size;
    const QRectF bi = base.ink();
    Box sup, sub;
    qreal raise = kSupRaise * s, drop = kSubDrop * s;
    if (n.hasSup) {
        sup = layoutRow(n.sup, sc);
        // Over a tall base (a fraction, a group) the exponent climbs to its top.
        if (!bi.isEmpty()) raise = std::max(raise, -bi.top() - 0.5 * sc.size);
    }
    if (n.hasSub) {
        sub = layoutRow(n.sub, sc);
        if (!bi.isEmpty()) drop = std::max(drop, bi.bottom() - 0.3 * sc.size);
    }
    if (n.hasSup && n.hasSub) {
        // Keep the stacked index clear of the exponent.
        const qreal supBottom = -raise + inkOr(sup, sc.size).bottom();
        const qreal subTop = drop + inkOr(sub, sc.size).top();
        const qreal need = 0.1 * s;
        if (subTop - supBottom < need) drop += need - (subTop - supBottom);
    }
    // An upright exponent steps past the overhang of an italic base; both
    // scripts stand at the same x.
    const qreal x = base.width + (n.hasSup && base.endsItalic ? base.italicCorr : 0);
    Box out = std::move(base);
    if (n.hasSup) out.add(sup, x, -raise);
    if (n.hasSub) out.add(sub, x, drop);
    out.width = x + std::max(n.hasSup ? sup.width : 0, n.hasSub ? sub.width : 0) + kScriptSpace * s;
    out.italicCorr = 0;
    out.endsItalic = false;
    return out;
}

Box fracBox(const Node &n, const Ctx &ctx)
{
    const qreal s = ctx.size;
    const Metrics m = metrics(s);
    const Box num = layoutRow(n.args[0], ctx), den = layoutRow(n.args[1], ctx);
    const QRectF ni = extentOf(num, s), di = extentOf(den, s);
    const qreal t = std::max(m.rule, kBarThickness * s);
    const qreal gap = kFracGap * s;
    // Numerator: its ink (or its baseline) a gap above the bar; denominator: its
    // ink (or its x-height) a gap below.
    const qreal numY = -m.axis - t / 2 - gap - std::max<qreal>(ni.bottom(), 0);
    const qreal denY = -m.axis + t / 2 + gap - std::min(di.top(), -m.xHeight);
    const qreal barW = std::max(ni.width(), di.width()) + 2 * kBarOverhang * s;
    const qreal side = kFracSide * s;
    const qreal cx = side + barW / 2;
    Box out;
    out.add(num, cx - ni.center().x(), numY);
    out.add(den, cx - di.center().x(), denY);
    const QRectF bar(side, -m.axis - t / 2, barW, t);
    out.path.addRect(bar);
    out.strokes << Stroke{Stroke::Bar, QLineF(bar.left(), -m.axis, bar.right(), -m.axis), t};
    out.width = barW + 2 * side;
    return out;
}

Box slashBox(const Node &n, const Ctx &ctx)
{
    const qreal s = ctx.size;
    Box a, b;
    a.add(layoutRow(n.args[0], ctx), 0, -kSlashRaise * s);
    b.add(layoutRow(n.args[1], ctx), 0, kSlashRaise * s);
    const QRectF ai = inkOr(a, s), bi = inkOr(b, s);
    const qreal top = std::min(ai.top(), bi.top()) - kSlashReach * s;
    const qreal bottom = std::max({ai.bottom(), bi.bottom(), kSlashRaise * s}) + kSlashReach * s;
    const qreal k = kSlashSlope, t = kSlashThickness * s, g = kSlashGap * s;
    const qreal hw = t / 2 * std::sqrt(1 + k * k);  // half the stroke's horizontal width
    // Centre line x(y) = x0 + k (bottom - y). It passes right of every run of the
    // first part and left of every run of the second, with a clearance.
    qreal x0 = ai.right() - k * (bottom - ai.bottom());
    for (const Run &r : a.runs) x0 = std::max(x0, r.ink.right() + g + hw - k * (bottom - r.ink.bottom()));
    const auto xAt = [&](qreal y) { return x0 + k * (bottom - y); };
    qreal bx = xAt(bi.top()) + hw + g - bi.left();
    if (!b.runs.isEmpty()) {
        bx = -1e9;
        for (const Run &r : b.runs) bx = std::max(bx, xAt(r.ink.top()) + hw + g - r.ink.left());
    }
    Box out;
    out.add(a, 0, 0);
    out.add(b, bx, 0);
    const QPointF lo(x0, bottom), hi(xAt(top), top);
    QPainterPath stroke;
    stroke.moveTo(lo.x() - hw, lo.y());
    stroke.lineTo(lo.x() + hw, lo.y());
    stroke.lineTo(hi.x() + hw, hi.y());
    stroke.lineTo(hi.x() - hw, hi.y());
    stroke.closeSubpath();
    out.path.addPath(stroke);
    out.strokes << Stroke{Stroke::Slash, QLineF(lo, hi), t};
    out.width = std::max(bx + b.width, hi.x() + hw);
    out.endsItalic = b.endsItalic;
    out.italicCorr = b.italicCorr;
    return out;
}

struct Item {
    Box box;
    Cls cls = Cls::Ord;
};

Box layoutRow(const Row &row, const Ctx &ctx)
{
    std::vector<Item> items;
    const auto italicFor = [&](const Node &n) {
        if (n.literal) return ctx.style == 2;
        return ctx.style == 0 ? isItalicLetter(n.ch) : ctx.style == 2;
    };
    const auto lastCls = [&]() -> std::optional<Cls> {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->cls != Cls::Space) return it->cls;
        return std::nullopt;
    };
    const auto moreFollows = [&](size_t i) {
        for (size_t j = i + 1; j < row.size(); ++j)
            if (!(row[j].type == Node::Char && row[j].ch == u" " && !row[j].literal)) return true;
        return false;
    };

    for (size_t i = 0; i < row.size(); ++i) {
        const Node &n = row[i];
        Item item;
        switch (n.type) {
        case Node::Char: {
            Cls cls = n.literal ? Cls::Ord : classOf(n.ch);
            if (cls == Cls::Space) {
                item.box.width = metrics(ctx.size).space;
                item.cls = Cls::Space;
                if (n.hasSup || n.hasSub) item.box = withScripts(std::move(item.box), n, ctx);
                break;
            }
            // A sign with nothing to stand between is an ordinary (unary minus).
            if (cls == Cls::Bin) {
                const auto prev = lastCls();
                if (!prev || *prev == Cls::Bin || *prev == Cls::Rel || !moreFollows(i)) cls = Cls::Ord;
            }
            const bool italic = italicFor(n);
            QString text = drawn(n.ch, italic);
            size_t last = i;
            if (cls == Cls::Ord) {
                // Ordinary characters of one style make one run; a script ends it.
                while (!row[last].hasSup && !row[last].hasSub && last + 1 < row.size()) {
                    const Node &next = row[last + 1];
                    if (next.type != Node::Char) break;
                    const Cls nc = next.literal ? Cls::Ord : classOf(next.ch);
                    if (nc != Cls::Ord || italicFor(next) != italic) break;
                    ++last;
                    text += drawn(next.ch, italic);
                }
            }
            item.box = withScripts(textBox(text, ctx, italic), row[last], ctx);
            item.cls = cls;
            i = last;
            break;
        }
        case Node::Group: {
            Ctx inner = ctx;
            if (n.style) inner.style = n.style;
            item.box = withScripts(layoutRow(n.args[0], inner), n, ctx);
            break;
        }
        case Node::Frac: item.box = withScripts(fracBox(n, ctx), n, ctx); break;
        case Node::Slash: item.box = withScripts(slashBox(n, ctx), n, ctx); break;
        case Node::Empty: item.box = withScripts(Box{}, n, ctx); break;
        }
        items.push_back(std::move(item));
    }

    Box out;
    qreal x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &it = items[i];
        if (i > 0) {
            const Item &prev = items[i - 1];
            if (ctx.level == 0 && prev.cls != Cls::Space && it.cls != Cls::Space) {
                if (prev.cls == Cls::Rel || it.cls == Cls::Rel) x += kRelGap * ctx.size;
                else if (prev.cls == Cls::Bin || it.cls == Cls::Bin) x += kBinGap * ctx.size;
            }
            // A prime after an italic letter clears the letter's overhang.
            if (prev.box.endsItalic && it.box.startsPrime) x += prev.box.italicCorr;
        }
        out.add(it.box, x, 0);
        x += it.box.width;
    }
    out.width = x;
    if (!items.empty()) {
        out.endsItalic = items.back().box.endsItalic;
        out.italicCorr = items.back().box.italicCorr;
        out.startsPrime = items.front().box.startsPrime;
        out.leadBlank = items.front().cls == Cls::Space;
        out.trailBlank = items.back().cls == Cls::Space;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- public

QString check(const QString &notation)
{
    Parser p(notation);
    p.readAll();
    return p.fault();
}

int Layout::findRun(const QString &text, int from) const
{
    for (int i = std::max(from, 0); i < runs.size(); ++i)
        if (runs[i].text == text) return i;
    return -1;
}

Layout typeset(const QString &notation, qreal fullSizePx)
{
    Layout l;
    l.notation = notation;
    l.fullSizePx = fullSizePx;
    l.scriptSizePx = fullSizePx * kScriptRatio;
    l.marginX = kMarginX * fullSizePx;
    l.marginY = kMarginY * fullSizePx;
    Parser parser(notation);
    const Row row = parser.readAll();
    l.fault = parser.fault();
    if (!l.fault.isEmpty()) {
        l.size = QSizeF(2 * l.marginX, 2 * l.marginY);
        return l;
    }
    const Box b = layoutRow(row, Ctx{0, fullSizePx, 0});
    const QRectF ink = b.ink();
    // The natural box: the ink, reaching at least from the baseline up to the
    // capital height (a lone x-height letter keeps its proportions and its
    // baseline), widened by blanks at the ends, plus the margins.
    QRectF room = extentOf(b, fullSizePx);
    room.setTop(std::min(room.top(), -metrics(fullSizePx).capHeight));
    room.setBottom(std::max<qreal>(room.bottom(), 0));
    const qreal dx = l.marginX - room.left(), dy = l.marginY - room.top();
    Box placed;
    placed.add(b, dx, dy);
    l.path = placed.path;
    l.path.setFillRule(Qt::WindingFill);
    l.runs = placed.runs;
    l.strokes = placed.strokes;
    l.ink = ink.isEmpty() && b.path.elementCount() == 0 ? QRectF() : ink.translated(dx, dy);
    l.baseline = dy;
    l.size = QSizeF(room.width() + 2 * l.marginX, room.height() + 2 * l.marginY);
    return l;
}

QTransform boxToTarget(const Layout &layout, const QRectF &target)
{
    QTransform t;
    if (layout.size.width() <= 0 || layout.size.height() <= 0) return t;
    t.translate(target.left(), target.top());
    t.scale(target.width() / layout.size.width(), target.height() / layout.size.height());
    return t;
}

void paint(QPainter &p, const Layout &layout, const QRectF &target, const QColor &color)
{
    if (layout.path.isEmpty() || target.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.fillPath(boxToTarget(layout, target).map(layout.path), color);
    p.restore();
}

}  // namespace formula

shell::FormulaView::FormulaView(const QString &notation, QWidget *parent)
    : QWidget(parent), layout_(formula::typeset(notation))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void shell::FormulaView::setColor(const QColor &c)
{
    color_ = c;
    update();
}

QSize shell::FormulaView::sizeHint() const
{
    return QSize(qCeil(layout_.size.width()), qCeil(layout_.size.height()));
}

void shell::FormulaView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    formula::paint(p, layout_, QRectF(rect()), color_);
}
