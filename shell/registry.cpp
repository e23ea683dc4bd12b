#include "shell/registry.h"

#include "shell/loader.h"

#include <QGuiApplication>
#include <QScreen>

namespace shell {

Registry::Registry(QMap<QString, def::ScreenDefinition> definitions, QObject *parent)
    : QObject(parent), defs_(std::move(definitions))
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
        connect(s->window(), &WindowWidget::closed, this, [this] {
            for (const auto &[n, other] : screens_) other->window()->hide();
            emit ended();
        });
        if (QScreen *scr = QGuiApplication::primaryScreen()) {
            const QRect area = scr->availableGeometry();
            s->window()->move(area.center() - QPoint(s->window()->width() / 2, s->window()->height() / 2));
        }
        emit screenBuilt(s);
    }
    if (!s->window()->isVisible()) s->window()->show();
    if (first) s->focusFirst();
    return s;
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
