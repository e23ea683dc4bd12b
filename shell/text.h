// Fonts of the course and the line breaking shared by drawing and the content checks.
#pragma once

#include "shell/definition.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

namespace text {

// Registers the embedded faces on the first call; returns the family that
// stands in for each face the definitions name.
const QHash<QString, QString> &registerFonts();

// The stand-in face at the definition's size (96 dpi pixels).
QFont qfont(const def::FontSpec &font);

// Distance between lines in pixels: 16 px for 9.75 pt, the stand-in's whole-pixel height otherwise.
qreal lineHeight(const def::FontSpec &font);

struct Line {
    QString text;   // the line as drawn, trailing blanks included
    int start = 0;  // offset of the first character in the caption
    qreal width = 0;  // advance of text without its trailing blanks
};

// Breaks a caption into lines at `width` pixels: a line ends at a stored line
// break, or at the blank before a word that would cross the right edge; runs of
// blanks are kept. A word wider than the whole line is broken between letters.
QList<Line> layout(const QString &caption, const QFont &font, qreal width);

struct Run {
    qreal x0 = 0, x1 = 0;  // pixels from the line's start
};
// Runs of two or more blanks in a laid-out line, with their pixel extents.
QList<Run> blankRuns(const Line &line, const QFont &font);

}  // namespace text
