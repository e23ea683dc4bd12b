#include "shell/registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace shell {

Registry::Registry(QMap<QString, def::Screen> definitions, QObject *parent)
    : QObject(parent), defs_(std::move(definitions)),
      destroyWatch_(std::make_unique<WindowDestroyWatch>([this](QWidget *w) {
          for (Screen *s : std::as_const(screens_))
              if (s->window() == w) return end();
      }))
{
}

Registry::~Registry() { qDeleteAll(screens_); }

Screen *Registry::show(const QString &name)
{
    Screen *s = screens_.value(name);
    const bool first = !s;
    if (first) {
        auto it = defs_.constFind(name);
        if (it == defs_.constEnd()) return nullptr;
        s = new Screen(*it);
        screens_.insert(name, s);
        const QString self = name;
        s->navigate = [this, self](const QString &target) { goTo(self, target); };
        s->window()->onClose = [this] { end(); };
        if (QScreen *scr = QGuiApplication::primaryScreen()) {
            const QRect area = scr->availableGeometry();
            s->window()->move(centredOn(area, s->window()->size()));
        }
    }
    if (!s->window()->isVisible()) {
        s->window()->show();
        // The window in use takes the keyboard, also where the window manager
        // does not hand the focus to new windows (a new window is mapped on top).
        s->window()->activateWindow();
    }
    if (first) s->focusFirst();
    return s;
}

void Registry::end()
{
    for (Screen *s : std::as_const(screens_)) s->window()->hide();
    emit ended();
}

void Registry::hide(const QString &name)
{
    if (Screen *s = screens_.value(name)) s->window()->hide();
}

void Registry::goTo(const QString &from, const QString &to)
{
    hide(from);
    show(to);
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
