// Which pictures the definitions show, and how: for every picture an Image
// control names, its pixel size and the view it is shown in.
#pragma once

#include "recipe.h"
#include "shell/definition.h"
#include "shell/loader.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Keyed by the picture's path below content/ ("gigan/Image1.jpg"). A picture
// shown by several controls takes its view from the control on its own
// screen; all of them must agree on its pixel size.
QMap<QString, Shot> shotsOf(const QMap<QString, def::ScreenDefinition> &screens, QStringList *faults);
