#include "shell/registry.h"

#include "shell/loader.h"

#include <QBackingStore>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <toml++/toml.h>

namespace shell {

Registry::Registry(QMap<QString, def::ScreenDefinition> definitions, QObject *parent)
    : QObject(parent), defs_(std::move(definitions))
{
}

Registry::Registry(const QString &root, QObject *parent) : QObject(parent), root_(root)
{
    QFile f(root + QStringLiteral("/index.toml"));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    try {
        const toml::table index = toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
        title_ = QString::fromStdString(index["title"].value_or(std::string()));
    } catch (const toml::parse_error &) {
    }
}

Registry::~Registry() = default;

const def::ScreenDefinition *Registry::definition(const QString &name)
{
    auto it = defs_.constFind(name);
    if (it != defs_.constEnd()) return &*it;
    if (root_.isEmpty()) return nullptr;
    const QString file = name + QStringLiteral("/screen.toml");
    QFile f(root_ + '/' + file);
    def::LoadError err;
    std::optional<def::ScreenDefinition> d;
    if (!f.open(QIODevice::ReadOnly)) err.message = file + QStringLiteral(": cannot be read");
    else d = def::parse(file, f.readAll(), &err);
    if (!d) {
        emit faulted(err.message);
        return nullptr;
    }
    return &*defs_.insert(name, std::move(*d));
}

BuiltScreen *Registry::show(const QString &name)
{
    const bool first = !screens_.contains(name);
    BuiltScreen *s = prepare(name);
    if (!s) return nullptr;
    if (!s->window()->isVisible()) {
        s->window()->show();
        // The window in use takes the keyboard, also where the window manager
        // does not hand the focus to new windows (a new window is mapped on top).
        s->window()->activateWindow();
    }
    if (first) s->focusFirst();
    return s;
}

BuiltScreen *Registry::prepare(const QString &name)
{
    BuiltScreen *s = built(name);
    if (!s) {
        const def::ScreenDefinition *d = definition(name);
        if (!d) return nullptr;
        s = screens_.emplace(name, std::make_unique<BuiltScreen>(*d)).first->second.get();
        connect(s->window(), &WindowWidget::closed, this, &Registry::end);
        if (QScreen *scr = QGuiApplication::primaryScreen()) {
            const QRect area = scr->availableGeometry();
            s->window()->move(centredOn(area, s->window()->size()));
        }
        emit screenBuilt(s);
    }
    // Polished, with its native window made, the window only needs mapping.
    s->window()->ensurePolished();
    s->window()->winId();
    return s;
}

void Registry::end()
{
    for (const auto &[n, s] : screens_) s->window()->hide();
    emit ended();
}

void Registry::hide(const QString &name)
{
    BuiltScreen *s = built(name);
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
    BuiltScreen *target = prepare(to);
    if (!target) return;
    hide(from);
    show(to);
    if (first) target->focusFirst();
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
    if (!root_.isEmpty()) return title_;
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
