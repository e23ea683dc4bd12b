/*
 * Goes through the Image controls screen by screen, in the map's key order, and settles one shot
 * per picture. The first control to name a picture supplies the shot, and its screen is remembered
 * beside it. A later control replaces both only if its pixel size agrees and it is the first from
 * the picture's own screen. A size clash is added to faults, which must not be null, and the
 * earlier shot stays.
 */
#include "shots.h"

namespace {

Shot shotOf(const def::Control &c)
{
    const QSize size(c.pixelWidth, c.pixelHeight);
    if (!c.stretch)
        return {size, QSizeF(size)};
    // Dividing as double keeps fractions of a pixel in the view.
    return {size, QSizeF(c.width / double(def::kTwipsPerPixel), c.height / double(def::kTwipsPerPixel))};
}

bool ownScreen(const QString &screen, const QString &picture)
{
    // The slash makes the whole folder name match: "zori" owns "zori/Image1.jpg" but not
    // "zori2/Image1.jpg".
    return picture.startsWith(screen + QLatin1Char('/'));
}

}  // namespace

QMap<QString, Shot> shotsOf(const QMap<QString, def::ScreenDefinition> &screens, QStringList *faults)
{
    QMap<QString, Shot> shots;
    QMap<QString, QString> owner;  // picture -> screen whose control gave its view
    for (const def::ScreenDefinition &s : screens) {
        for (const def::Control &c : s.controls) {
            if (c.kind != def::Kind::Image || c.picture.isEmpty())
                continue;
            const Shot shot = shotOf(c);
            const auto known = shots.constFind(c.picture);
            if (known == shots.cend()) {
                shots.insert(c.picture, shot);
                owner.insert(c.picture, s.name);
                continue;
            }
            if (known->size != shot.size) {
                *faults << QStringLiteral("%1: %2: %3 is %4x%5 pixels here but %6x%7 on %8")
                               .arg(s.name, c.key(), c.picture)
                               .arg(shot.size.width()).arg(shot.size.height())
                               .arg(known->size.width()).arg(known->size.height())
                               .arg(owner.value(c.picture));
            } else if (ownScreen(s.name, c.picture) && !ownScreen(owner.value(c.picture), c.picture)) {
                shots.insert(c.picture, shot);
                owner.insert(c.picture, s.name);
            }
        }
    }
    return shots;
}
