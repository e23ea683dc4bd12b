// The course's window icon.
#pragma once

#include <QIcon>

class QWidget;

namespace shell {

// The icon in each size embedded as content/icons/<N>.png; empty without them.
QIcon courseIcon();

// Sets courseIcon() as every window's icon once `window` has drawn its first
// frame: decoding the icons is no part of start-up.
void setWindowIconAfterFirstFrame(QWidget *window);

}  // namespace shell
