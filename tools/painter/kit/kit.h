// The painting kit shared by the picture recipes. Everything is deterministic:
// the same seeds give the same pixels.
#pragma once

#include "kit/random.h"
#include "kit/colour.h"
#include "kit/canvas.h"
#include "kit/sky.h"
#include "kit/bodies.h"
#include "kit/earth.h"
#include "kit/land.h"
#include "kit/diagram.h"
#include "kit/view.h"
