#include "shell/registry.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>

namespace shell {

Registry::Registry(QMap<QString, def::Screen> definitions, QObject *parent)
    : QObject(parent), defs_(std::move(definitions))
{
}

Registry::~Registry() { qDeleteAll(screens_); }

Screen *Registry::show(const QString &name)
{
    const bool first = !screens_.contains(name);
    Screen *s = prepare(name);
    if (!s) return nullptr;
    if (!s->window()->isVisible()) s->window()->show();
    if (first) s->focusFirst();
    return s;
}

Screen *Registry::prepare(const QString &name)
{
    Screen *s = screens_.value(name);
    if (!s) {
        auto it = defs_.constFind(name);
        if (it == defs_.constEnd()) return nullptr;
        s = new Screen(*it);
        screens_.insert(name, s);
        const QString self = name;
        s->navigate = [this, self](const QString &target) { goTo(self, target); };
        s->window()->onClose = [this] {
            for (Screen *other : std::as_const(screens_)) other->window()->hide();
            emit ended();
        };
        if (QScreen *scr = QGuiApplication::primaryScreen()) {
            const QRect area = scr->availableGeometry();
            s->window()->move(area.center() - QPoint(s->window()->width() / 2, s->window()->height() / 2));
        }
    }
    // Polished, with its native window made, the window only needs mapping.
    s->window()->ensurePolished();
    s->window()->winId();
    return s;
}

void Registry::hide(const QString &name)
{
    Screen *s = screens_.value(name);
    if (!s) return;
    s->window()->hide();
    // A window is drawn whole each time it is shown again, so a hidden one
    // keeps no pixels: its backing store shrinks until then.
    if (QBackingStore *store = s->window()->backingStore()) store->resize(QSize(1, 1));
}

void Registry::goTo(const QString &from, const QString &to)
{
    // The target is built before the one hides, so that no screen shows for
    // no longer than a map and a paint.
    const bool first = !screens_.contains(to);
    if (Screen *s = prepare(to))
        for (PictureWidget *p : s->window()->findChildren<PictureWidget *>()) p->image();  // decoded
    hide(from);
    Screen *s = show(to);
    if (first && s) s->focusFirst();
}

Screen *Registry::built(const QString &name) const { return screens_.value(name); }

QStringList Registry::builtNames() const { return screens_.keys(); }

QString Registry::shownName() const
{
    for (auto it = screens_.begin(); it != screens_.end(); ++it)
        if (it.value()->window()->isVisible()) return it.key();
    return {};
}

QMap<QString, def::Screen> Registry::embedded(QStringList *faults)
{
    return def::loadAll(QStringLiteral(":/content"), faults);
}

}  // namespace shell
