#include "shell/text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QResource>


namespace text {

namespace {

// Letters that, as a rule, are wider together than `limit`: a word longer than
// this is longer than its line.
int probeLength(const QFontMetricsF &fm, qreal limit)
{
    return 8 + 4 * int(limit / qMax<qreal>(1.0, fm.averageCharWidth()));
}

// Letters from `from` on whose own advances add up to at most `limit` (kerning
// is off, so they add up as the string's advance does). Stops at `to`.
int lettersWithin(const QFontMetricsF &fm, const QString &s, int from, int to, qreal limit)
{
    qreal x = 0;
    int i = from;
    for (; i < to; ++i) {
        x += fm.horizontalAdvance(s[i]);
        if (x > limit) break;
    }
    return i - from;
}

// Whether s[from, to) is wider than `limit`. A word much longer than its line
// is judged from its first letters alone, so that breaking a caption stays
// linear in its length; other text is measured whole.
bool widerThan(const QFontMetricsF &fm, const QString &s, int from, int to, qreal limit)
{
    const int probe = probeLength(fm, limit);
    if (to - from > probe && lettersWithin(fm, s, from, from + probe, limit) < probe) return true;
    return fm.horizontalAdvance(s.mid(from, to - from)) > limit;
}

}  // namespace

const QHash<QString, QString> &registerFonts()
{
    static const QHash<QString, QString> families = [] {
        QString corsiva = QStringLiteral("Z003");
        for (const char *f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                              "LiberationSans-BoldItalic.ttf", "LiberationSerif-Regular.ttf", "LiberationSerif-Italic.ttf",
                              "LiberationSerif-Bold.ttf", "LiberationSerif-BoldItalic.ttf", "Z003-MediumItalic.otf"}) {
            // Stored uncompressed in the program, a face is registered where it
            // lies, not copied onto the heap.
            const QResource font(QStringLiteral(":/content/fonts/") + f);
            const int id = font.compressionAlgorithm() == QResource::NoCompression
                ? QFontDatabase::addApplicationFontFromData(
                      QByteArray::fromRawData(reinterpret_cast<const char *>(font.data()), qsizetype(font.size())))
                : QFontDatabase::addApplicationFont(font.fileName());
            const QStringList names = QFontDatabase::applicationFontFamilies(id);
            if (QByteArray(f).startsWith("Z003") && !names.isEmpty()) corsiva = names.first();
        }
        return QHash<QString, QString>{
            {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"}, {"Monotype Corsiva", corsiva}};
    }();
    return families;
}

QFont qfont(const def::FontSpec &font)
{
    QFont f(registerFonts().value(font.name, QStringLiteral("Liberation Sans")));
    f.setPixelSize(qRound(font.size * 96.0 / 72.0));
    // Monotype Corsiva's bold is drawn by the medium calligraphic face itself.
    f.setWeight(font.bold && font.name != "Monotype Corsiva" ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    f.setKerning(false);
    return f;
}

qreal lineHeight(const def::FontSpec &font)
{
    if (qAbs(font.size - 9.75) < 0.01) return 16.0;
    // Whole pixels, ascent plus descent, as the platform's labels space their lines.
    return qRound(QFontMetricsF(qfont(font)).height());
}

QList<Line> layout(const QString &caption, const QFont &font, qreal width)
{
    const QFontMetricsF fm(font);
    QList<Line> lines;
    QString s = caption;
    s.replace("\r\n", "\n");

    int paraStart = 0;
    while (paraStart <= s.size()) {
        int paraEnd = s.indexOf('\n', paraStart);
        if (paraEnd < 0) paraEnd = int(s.size());
        // Break one paragraph into lines.
        int pos = paraStart;
        int wordStart = -1, wordEnd = -1;  // the word last scanned
        do {
            int lineEnd = pos;    // end of the text placed so far (exclusive)
            int i = pos;
            // Leading blanks belong to the line.
            while (i < paraEnd && s[i] == ' ') ++i;
            lineEnd = i;
            bool placedWord = false;
            while (i < paraEnd) {
                // A word cut over several lines is scanned to its end once.
                if (i < wordStart || i >= wordEnd) {
                    wordStart = wordEnd = i;
                    while (wordEnd < paraEnd && s[wordEnd] != ' ') ++wordEnd;
                }
                const int wEnd = wordEnd;
                const bool tooWide = widerThan(fm, s, pos, wEnd, width);
                if (tooWide && placedWord) break;
                if (tooWide && !placedWord) {
                    // A word longer than the line: cut it between letters, at
                    // the longest start that fits (at least one letter).
                    int cut = pos + lettersWithin(fm, s, pos, wEnd, width);
                    if (wEnd - pos <= probeLength(fm, width)) {  // measured whole, as drawn
                        cut = pos;
                        while (cut < wEnd && fm.horizontalAdvance(s.mid(pos, cut + 1 - pos)) <= width) ++cut;
                    }
                    cut = qMax(cut, i + 1);
                    lineEnd = cut;
                    i = cut;
                    placedWord = true;
                    break;
                }
                placedWord = true;
                int bEnd = wEnd;
                while (bEnd < paraEnd && s[bEnd] == ' ') ++bEnd;
                lineEnd = bEnd;
                i = bEnd;
            }
            Line line;
            line.start = pos;
            line.text = s.mid(pos, lineEnd - pos);
            QString trimmed = line.text;
            while (trimmed.endsWith(' ')) trimmed.chop(1);
            line.width = fm.horizontalAdvance(trimmed);
            lines << line;
            pos = lineEnd;
        } while (pos < paraEnd);
        if (paraEnd >= s.size()) break;
        paraStart = paraEnd + 1;
        if (paraStart == s.size()) break;  // a caption ending with a line break adds no empty line
    }
    return lines;
}

QList<Run> blankRuns(const Line &line, const QFont &font)
{
    const QFontMetricsF fm(font);
    QList<Run> runs;
    const QString &t = line.text;
    int i = 0;
    while (i < t.size()) {
        if (t[i] != ' ') {
            ++i;
            continue;
        }
        int j = i;
        while (j < t.size() && t[j] == ' ') ++j;
        if (j - i >= 2) runs << Run{fm.horizontalAdvance(t.left(i)), fm.horizontalAdvance(t.left(j))};
        i = j;
    }
    return runs;
}

}  // namespace text
