#include "shell/registry.h"

#include "shell/loader.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace shell {

Registry::Registry(QMap<QString, def::ScreenDefinition> definitions, QObject *parent)
    : QObject(parent), defs_(std::move(definitions)),
      destroyWatch_(std::make_unique<WindowDestroyWatch>([this](QWidget *w) {
          for (const auto &[n, s] : screens_)
              if (s->window() == w) return end();
      }))
{
}

Registry::~Registry() = default;

BuiltScreen *Registry::show(const QString &name)
{
    BuiltScreen *s = built(name);
    const bool first = !s;
    if (first) {
        auto it = defs_.constFind(name);
        if (it == defs_.constEnd()) return nullptr;
        s = screens_.emplace(name, std::make_unique<BuiltScreen>(*it)).first->second.get();
        connect(s->window(), &WindowWidget::closed, this, &Registry::end);
        if (QScreen *scr = QGuiApplication::primaryScreen()) {
            const QRect area = scr->availableGeometry();
            s->window()->move(centredOn(area, s->window()->size()));
        }
        emit screenBuilt(s);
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
    for (const auto &[n, s] : screens_) s->window()->hide();
    emit ended();
}

void Registry::hide(const QString &name)
{
    if (BuiltScreen *s = built(name)) s->window()->hide();
}

void Registry::goTo(const QString &from, const QString &to)
{
    hide(from);
    show(to);
}

BuiltScreen *Registry::built(const QString &name) const
{
    auto it = screens_.find(name);
    return it == screens_.end() ? nullptr : it->second.get();
}

QStringList Registry::builtNames() const
{
    QStringList out;
    for (const auto &[n, s] : screens_) out << n;
    return out;
}

QString Registry::shownName() const
{
    for (const auto &[n, s] : screens_)
        if (s->window()->isVisible()) return n;
    return {};
}

QString Registry::titleName() const
{
    QStringList visible;
    for (const def::ScreenDefinition &d : defs_)
        if (d.visible) visible << d.name;
    return visible.size() == 1 ? visible.first() : QString();
}

QMap<QString, def::ScreenDefinition> Registry::embedded(QStringList *faults)
{
    return def::loadAll(QStringLiteral(":/content"), faults);
}

}  // namespace shell
