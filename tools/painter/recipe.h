// The recipe registry: every course picture the painter writes.
//
// Each screen has one source file in recipes/, named after the screen
// (astr.cpp, zori.cpp, ...), which CMake picks up by itself; what several
// screens share lives in kit/ (include "kit/kit.h"). In the file, paint
// each picture from its subject and register it with a static Recipe:
//
//     static void paintTitle(QPainter &p, const Shot &shot) { ... }
//     static const Recipe title{"astr", "Image3.jpg",
//                               {.subsample2x2 = true, .restartInterval = 50},
//                               paintTitle};
//
// The picture is written to <content>/<screen>/<file>. Its geometry comes
// from the definitions: the Image control that shows <screen>/<file> gives
// the pixel size and the rectangle the page shows it in (see Shot). The
// paint function either draws with a QPainter on an opaque canvas of
// `shot.size` that starts black (antialiasing on), or is
// `QImage render(const Shot &)` and returns the picture at exactly that size
// (alpha is composited over black), or is an SvgSource. JPEG options default to no chroma
// subsampling and no restart markers; see JpegOptions in jpegwriter.h.
//
// Paint deterministically: take randomness only from the kit's seeded Rng
// and Noise, never from the time or global random state, so that re-running
// the painter rewrites identical bytes. Draw lengths relative to `size` where
// it costs nothing.
// Text in diagrams uses the embedded fonts ("Liberation Sans",
// "Liberation Serif", "Z003"), which the painter loads at start-up.
#pragma once

#include "jpegwriter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// A picture as the page shows it: its size in pixels, and the view, the size
// in screen pixels of the rectangle it is shown in (a stretched picture is
// scaled from `size` to `view`; one shown at its own size has view = size).
// Painting in view units and scaling to `size` keeps circles round on the page.
struct Shot {
    QSize size;
    QSizeF view;
};

// A picture drawn from its SVG source, svg/<screen>-<ImageN>.svg, where the
// words of a diagram are edited without touching C++. The background shows
// where the shown rectangle is of other proportions than the drawing.
struct SvgSource {
    QColor background;
};

class Recipe {
public:
    using PaintFn = void (*)(QPainter &, const Shot &);
    using RenderFn = QImage (*)(const Shot &);

    Recipe(const char *screen, const char *file, JpegOptions jpeg, PaintFn paint);
    Recipe(const char *screen, const char *file, JpegOptions jpeg, RenderFn render);
    Recipe(const char *screen, const char *file, JpegOptions jpeg, SvgSource svg);
    Recipe(const Recipe &) = delete;
    Recipe &operator=(const Recipe &) = delete;

    QString screen;
    QString file;
    JpegOptions jpeg;

    QString id() const { return screen + QLatin1Char('/') + file; }

    // The picture, opaque, at `shot.size` (a null image if the recipe
    // returned a picture of another size).
    QImage render(const Shot &shot) const;

private:
    PaintFn paint_ = nullptr;
    RenderFn render_ = nullptr;
    std::optional<SvgSource> svg_;
};

// All registered recipes, ordered by screen and file name.
std::vector<const Recipe *> allRecipes();
