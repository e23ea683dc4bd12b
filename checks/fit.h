// How each label's text fits its rectangle and where formulas stand over it.
// Serves the content checks and the fit report alike.
#pragma once

#include "shell/definition.h"

#include <QList>
#include <QString>

namespace fit {

struct LabelFit {
    const def::Control *label = nullptr;
    int used = 0;  // lines the text takes
    int held = 0;  // lines the rectangle shows
    bool fits() const { return used <= held; }
    // The text ends on the last line or on the one before.
    bool fills() const { return used >= 1 && used >= held - 1; }
    QStringList lines;
};

struct FormulaFit {
    const def::Control *formula = nullptr;
    const def::Control *label = nullptr;  // none: the formula stands by itself
    int line = -1;                        // line of the label it stands on
    qreal x0 = 0, x1 = 0;                 // formula's extent from the label's left edge, px
    qreal runX0 = 0, runX1 = 0;           // the blank run or line end under it, px
    bool ok = true;
    QString detail;
};

QList<LabelFit> labels(const def::ScreenDefinition &screen);
QList<FormulaFit> formulas(const def::ScreenDefinition &screen);

// Lines a rectangle of this height shows: those whose letters, above the descent, lie within it.
int linesHeld(const def::FontSpec &font, int heightTwips);

}  // namespace fit
