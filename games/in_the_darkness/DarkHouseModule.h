#pragma once
// The dark house module's two entry points: its classes and what it loads from the pack.

#include <cstdint>

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::in_the_darkness {

// Registers the game's class under its dotted name with its screen constructor (idempotent).
void registerDarkHouseClasses();
void registerDarkHouseManifests(manifest::ManifestRegistry& registry);

// The room pictures' colours (RGBA8888): walls, floor, and the 1-px strip in each door gap.
inline constexpr uint32_t ROOM_WALL_COLOUR = 0x2a2018ffu;
inline constexpr uint32_t ROOM_FLOOR_COLOUR = 0x6b5a48ffu;
inline constexpr uint32_t ROOM_DOOR_STRIP_COLOUR = 0x00ff00ffu;

}  // namespace velmoria::in_the_darkness
