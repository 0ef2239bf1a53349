#pragma once
// Widgets that can be switched off. Declared beside the scene graph, whose
// selections implement it.

#include "engine/scene2d/utils/Disableable.h"

namespace ruv::ui {
using scene2d::utils::Disableable;
}
