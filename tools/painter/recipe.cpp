/*
 * Collects the recipes that register themselves as they are constructed, and turns any of them
 * into an opaque picture. Each constructor sets one of three drawing sources, and render() picks
 * the branch by which one is set.
 */
#include "recipe.h"

#include "kit/diagram.h"
#include "kit/view.h"

#include <algorithm>

namespace {

std::vector<const Recipe *> &registry()
{
    // Built on first call, so static recipes in other source files can register whatever order
    // their initialisers run in.
    static std::vector<const Recipe *> recipes;
    return recipes;
}

}  // namespace

Recipe::Recipe(const char *screen, const char *file, JpegOptions jpeg, PaintFn paint)
    : screen(QString::fromUtf8(screen)), file(QString::fromUtf8(file)), jpeg(jpeg), paint_(paint)
{
    registry().push_back(this);
}

Recipe::Recipe(const char *screen, const char *file, JpegOptions jpeg, RenderFn render)
    : screen(QString::fromUtf8(screen)), file(QString::fromUtf8(file)), jpeg(jpeg), render_(render)
{
    registry().push_back(this);
}

Recipe::Recipe(const char *screen, const char *file, JpegOptions jpeg, SvgSource svg)
    : screen(QString::fromUtf8(screen)), file(QString::fromUtf8(file)), jpeg(jpeg), svg_(svg)
{
    registry().push_back(this);
}

QImage Recipe::render(const Shot &shot) const
{
    const QSize size = shot.size;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (paint_) {
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        paint_(p, shot);
    } else if (render_ || svg_) {
        const QImage drawn = render_ ? render_(shot)
                                     : paintkit::svgInView(size, shot.view, paintkit::svgSource(screen, file),
                                                           svg_->background);
        // Checked before compositing, since drawing at the origin would crop a larger picture or
        // leave black margins round a smaller one.
        if (drawn.size() != size)
            return {};
        QPainter p(&image);
        p.drawImage(0, 0, drawn);
    }
    return image;
}

std::vector<const Recipe *> allRecipes()
{
    std::vector<const Recipe *> list = registry();
    // Registration order across source files is unspecified, so sorting makes it repeatable; names
    // compare as text, putting Image10.jpg before Image2.jpg.
    std::sort(list.begin(), list.end(), [](const Recipe *a, const Recipe *b) {
        return a->screen != b->screen ? a->screen < b->screen : a->file < b->file;
    });
    return list;
}
