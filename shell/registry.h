// The sixteen screens by name: each is built on its first showing and kept.
#pragma once

#include "shell/definition.h"
#include "shell/screen.h"

#include <QMap>
#include <QObject>
#include <memory>

namespace shell {

class Registry : public QObject {
    Q_OBJECT
public:
    explicit Registry(QMap<QString, def::Screen> definitions, QObject *parent = nullptr);
    ~Registry() override;

    // Shows a screen, building it first if needed.
    Screen *show(const QString &name);
    void hide(const QString &name);
    // Hides `from`, then shows `to`.
    void goTo(const QString &from, const QString &to);

    Screen *built(const QString &name) const;
    QStringList builtNames() const;
    QString shownName() const;  // the screen whose window is visible, if any
    const QMap<QString, def::Screen> &definitions() const { return defs_; }

    // The embedded definitions, validated; faults lists every problem found.
    static QMap<QString, def::Screen> embedded(QStringList *faults);

signals:
    // The shown window was closed: the run is over.
    void ended();

private:
    // Builds a screen if needed and makes its native window, still hidden.
    Screen *prepare(const QString &name);

    QMap<QString, def::Screen> defs_;
    QMap<QString, Screen *> screens_;
};

}  // namespace shell
