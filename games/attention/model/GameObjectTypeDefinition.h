#pragma once
// What a scene object does to the detective, and which kind of tile the ground is made of.

namespace velmoria::games::attention {

// Evidence to pick up, an obstacle that costs a heart, or scenery that acts on him (the ramp).
enum class GameObjectTypeDefinition { ITEM, OBSTACLE, SCENE };

// A ground tile or a raised platform tile.
enum class ForegroundPieceTypeDefinition { FOREGROUND, PLATFORM };

}  // namespace velmoria::games::attention
