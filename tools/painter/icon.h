// The course's window icon: a ringed planet and a star on a night-blue tile.
#pragma once

#include <QImage>

#include <array>

// The sizes a desktop asks for, in pixels a side; written as icons/<N>.png.
inline constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 128, 256};

// The icon drawn for `side` pixels (line widths keep it readable at 16).
QImage paintIcon(int side);
