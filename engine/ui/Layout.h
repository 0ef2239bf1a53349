#pragma once
// The layout protocol of widgets (minimum, preferred and maximum sizes, lazy top-down
// layout). Declared beside the scene graph, whose layout action needs it.

#include "engine/scene2d/utils/Layout.h"

namespace ruv::ui {
using scene2d::utils::Layout;
}
