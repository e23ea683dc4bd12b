// The sixteen screens by name: each is built on its first showing and kept.
#pragma once

#include "shell/definition.h"
#include "shell/screen.h"
#include "shell/toolkit.h"

#include <QMap>
#include <QObject>
#include <map>
#include <memory>

namespace shell {

class Registry : public QObject {
    Q_OBJECT
public:
    explicit Registry(QMap<QString, def::ScreenDefinition> definitions, QObject *parent = nullptr);
    // Definitions below `root` (one folder per screen), as the program reads the
    // embedded ones: the build validated them all and wrote root/index.toml,
    // which names the title; each is parsed when its screen is first built.
    explicit Registry(const QString &root, QObject *parent = nullptr);
    ~Registry() override;

    // Shows a screen, building it first if needed.
    BuiltScreen *show(const QString &name);
    void hide(const QString &name);
    // Hides `from`, then shows `to`.
    void goTo(const QString &from, const QString &to);

    BuiltScreen *built(const QString &name) const;
    QStringList builtNames() const;
    QString shownName() const;  // the screen whose window is visible, if any
    // The definitions parsed so far: all of them when they were given whole.
    const QMap<QString, def::ScreenDefinition> &definitions() const { return defs_; }
    // The title screen: the one definition whose window is visible at start; empty unless exactly one is.
    QString titleName() const;

    // The embedded definitions, validated; faults lists every problem found.
    static QMap<QString, def::ScreenDefinition> embedded(QStringList *faults);

signals:
    // A screen was built and is about to be shown for the first time.
    void screenBuilt(shell::BuiltScreen *screen);
    // The shown window was closed: the run is over.
    void ended();
    // A definition failed to parse when its screen was to be built: "file: control: fault".
    // Nothing was hidden or shown; the run cannot go on.
    void faulted(const QString &message);

private:
    void end();  // hides every screen, then says the run is over

    // Builds a screen if needed and makes its native window, still hidden.
    BuiltScreen *prepare(const QString &name);
    // A screen's definition, parsed now if it was not yet; null on a fault.
    const def::ScreenDefinition *definition(const QString &name);

    QMap<QString, def::ScreenDefinition> defs_;
    QString root_;   // where definitions are read from; empty when given whole
    QString title_;  // from root_'s index
    std::map<QString, std::unique_ptr<BuiltScreen>> screens_;
    // A screen window destroyed from outside ends the run, as closing it does.
    std::unique_ptr<WindowDestroyWatch> destroyWatch_ = std::make_unique<WindowDestroyWatch>([this](QWidget *w) {
        for (const auto &[n, s] : screens_)
            if (s->window() == w) return end();
    });
};

}  // namespace shell
