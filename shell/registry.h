// The sixteen screens by name: each is built on its first showing and kept.
#pragma once

#include "shell/definition.h"
#include "shell/screen.h"

#include <QMap>
#include <QObject>
#include <map>
#include <memory>

namespace shell {

class Registry : public QObject {
    Q_OBJECT
public:
    explicit Registry(QMap<QString, def::ScreenDefinition> definitions, QObject *parent = nullptr);
    ~Registry() override;

    // Shows a screen, building it first if needed.
    BuiltScreen *show(const QString &name);
    void hide(const QString &name);
    // Hides `from`, then shows `to`.
    void goTo(const QString &from, const QString &to);

    BuiltScreen *built(const QString &name) const;
    QStringList builtNames() const;
    QString shownName() const;  // the screen whose window is visible, if any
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

private:
    // Builds a screen if needed and makes its native window, still hidden.
    BuiltScreen *prepare(const QString &name);

    QMap<QString, def::ScreenDefinition> defs_;
    std::map<QString, std::unique_ptr<BuiltScreen>> screens_;
};

}  // namespace shell
