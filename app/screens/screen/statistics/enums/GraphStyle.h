#pragma once
// How the score graph draws a difficulty: a point per finished game or a point per
// day's mean.

#include <cstdint>

namespace velmoria::screens::statistics {

enum class GraphStyle : int32_t { DAILY, AVERAGE };

inline const char16_t* graphStyleName(GraphStyle style) { return style == GraphStyle::DAILY ? u"DAILY" : u"AVERAGE"; }

}  // namespace velmoria::screens::statistics
