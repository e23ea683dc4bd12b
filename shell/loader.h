// The loader: reads the TOML of a definition into the model, and every
// definition below a directory. The file format is described in content/README.md.
#pragma once

#include "shell/definition.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace def {

struct LoadError {
    QString message;  // "file: control: fault"
};

// Parses one definition and checks its names and parents. On a fault returns
// nullopt and sets error.
std::optional<ScreenDefinition> parse(const QString &file, const QByteArray &toml, LoadError *error);

// Loads and validates every screen below a resource or file directory (one
// folder per screen, each with screen.toml). Returns all faults found; the
// map holds the screens that parsed.
QMap<QString, ScreenDefinition> loadAll(const QString &root, QStringList *faults);

}  // namespace def
