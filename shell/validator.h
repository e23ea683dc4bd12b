// The validator: the rules a parsed definition must keep beyond its syntax.
#pragma once

#include "shell/definition.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace def {

// Names and parents within one screen: "control: fault" for the first fault, empty if none.
QString checkNames(const ScreenDefinition &screen);

// Checks the targets of one screen against all screens (go targets, moves,
// roles, questions); pictures are looked for below root. Each fault as "file: where: fault".
QStringList crossCheck(const ScreenDefinition &screen, const QMap<QString, ScreenDefinition> &all, const QString &root);

}  // namespace def
