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

// Exactly one screen is visible at start, the title screen: "file: window: fault", empty if so.
QString checkTitle(const QMap<QString, ScreenDefinition> &all);

// A picture's bytes: a decodable baseline JPEG of width × height pixels, at most
// kMaxPictureSide either way (checked from the header before anything is decoded).
// Empty if so, else the fault: "is not a JPEG file", "is 100×100 pixels, but …".
QString pictureFault(const QByteArray &bytes, int width, int height);

}  // namespace def
