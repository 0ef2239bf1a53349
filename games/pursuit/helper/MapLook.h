#pragma once
// The colours of the pursuit maps' houses and trees. Houses and trees are drawn standing
// (a roof over its walls, a crown over its trunk), so that every piece of a map, however
// small, shows which way is up; the pack check reads these colours back.

#include <cstdint>

namespace velmoria::games::pursuit::map_look {

inline constexpr uint32_t ROOFS[] = {0xb5523bffu, 0x9c4a33ffu, 0x7d6a5cffu, 0xc97b4affu, 0x6f7f8fffu, 0xa8432fffu};
inline constexpr uint32_t WALLS[] = {0xf2e6c8ffu, 0xf5d99affu, 0xf0c8b8ffu, 0xdcdcd0ffu};
inline constexpr uint32_t TREE = 0x3f8f3affu, TREE_LIGHT = 0x6cb85affu, TRUNK = 0x6b4a2bffu;

}  // namespace velmoria::games::pursuit::map_look
