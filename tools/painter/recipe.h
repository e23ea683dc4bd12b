// The recipe registry: every course picture the painter writes.
//
// Each screen has one source file in recipes/, named after the screen
// (astr.cpp, zori.cpp, ...), which CMake picks up by itself; what several
// screens share lives in kit/ (include "kit/kit.h"). In the file, paint
// each picture from its subject and register it with a static Recipe:
//
//     static void paintTitle(QPainter &p, QSize size) { ... }
//     static const Recipe title{"astr", "Image3.jpg", 800, 600,
//                               {.subsample2x2 = true, .restartInterval = 50},
//                               paintTitle};
//
// The picture is written to <content>/<screen>/<file>. The paint function
// either draws with a QPainter on an opaque canvas of `size` that starts
// black (antialiasing on), or is `QImage render(QSize)` and returns the
// picture at exactly that size (alpha is composited over black). JPEG
// options default to no chroma subsampling and no restart markers; see
// JpegOptions in jpegwriter.h.
//
// Paint deterministically: take randomness only from the kit's seeded Rng
// and Noise, never from the time or global random state, so that re-running
// the painter rewrites identical bytes. Draw lengths relative to `size` where
// it costs nothing; the painter calls the function with the registered size.
// Text in diagrams uses the embedded fonts ("Liberation Sans",
// "Liberation Serif", "Z003"), which the painter loads at start-up.
#pragma once

#include "jpegwriter.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <vector>

class Recipe {
public:
    using PaintFn = void (*)(QPainter &, QSize);
    using RenderFn = QImage (*)(QSize);

    Recipe(const char *screen, const char *file, int width, int height, JpegOptions jpeg, PaintFn paint);
    Recipe(const char *screen, const char *file, int width, int height, JpegOptions jpeg, RenderFn render);
    Recipe(const Recipe &) = delete;
    Recipe &operator=(const Recipe &) = delete;

    QString screen;
    QString file;
    QSize size;
    JpegOptions jpeg;

    QString id() const { return screen + QLatin1Char('/') + file; }

    // The picture, opaque, at `size` (a null image if the recipe returned
    // a picture of another size).
    QImage render() const;

private:
    PaintFn paint_ = nullptr;
    RenderFn render_ = nullptr;
};

// All registered recipes, ordered by screen and file name.
std::vector<const Recipe *> allRecipes();
