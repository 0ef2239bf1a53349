/*
 * Defines the single instance of each kind of scene object and the draw of a random obstacle. The
 * evidence rows come first, then the obstacles and the ramp. Other tables and the board refer to a
 * kind by the address of its row here, so the rows are the identities of the kinds as well as
 * their data.
 */
#include "games/attention/model/GameObjectDefinition.h"

#include "games/attention/model/AttentionGameDifficultyDefinition.h"
#include "games/attention/model/PositionDefinition.h"
#include "app/framework/random/VelmoriaRandom.h"

#include <array>

namespace velmoria::games::attention {

namespace {
using ObjType = GameObjectTypeDefinition;
// Footprints lie on the ground only.
const std::array<const PositionDefinition*, 1> footprintDisabled{&PositionDefinition::BOTTOM};
}  // namespace

using GODef = GameObjectDefinition;
// Evidence rows give 0 x 0 and so take the default size; all but FOOTPRINT take their picture from
// the shared atlas.
const GODef GODef::BAG{u"BAG", u"gfx/pickups/bag", u"sfx/bag.mp3", ObjType::ITEM, false, true, 0, 0, 0};
const GODef GODef::DOCUMENTS{u"DOCUMENTS", u"gfx/pickups/documents", u"sfx/documents.mp3", ObjType::ITEM, false, true, 0, 0, 0};
const GODef GODef::FINGER{u"FINGER", u"gfx/pickups/finger", u"sfx/finger.mp3", ObjType::ITEM, false, true, 0, 0, 0};
// The row keeps a span, not a copy, so the array it refers to must have static storage.
const GODef GODef::FOOTPRINT{u"FOOTPRINT", u"gfx/pickups/footprint", u"sfx/footprint.mp3", ObjType::ITEM, false, false, 0, 0, 0,
                         footprintDisabled};
const GODef GODef::KEY{u"KEY", u"gfx/pickups/key", u"sfx/key.mp3", ObjType::ITEM, false, true, 0, 0, 0};
const GODef GODef::MAGNIFIER{u"MAGNIFIER", u"gfx/pickups/magnifier", u"sfx/magnifier.mp3", ObjType::ITEM, false, true, 0, 0, 0};
const GODef GODef::MUGSHOT{u"MUGSHOT", u"gfx/pickups/mugshot", u"sfx/mugshot.mp3", ObjType::ITEM, false, true, 0, 0, 0};
const GODef GODef::BANANA{u"BANANA", u"gfx/obstacles/banana", u"sfx/banana.mp3", ObjType::OBSTACLE, false, false, 60, 35, 10};
// The one obstacle without a size of its own.
const GODef GODef::BOMB{u"BOMB", u"gfx/obstacles/bomb", u"sfx/bomb.mp3", ObjType::OBSTACLE, false, false, 0, 0, 0};
const GODef GODef::TRAP{u"TRAP", u"gfx/obstacles/trap", u"sfx/trap.mp3", ObjType::OBSTACLE, false, false, 60, 45, 0};
// The two balloon rows have no sound and stand in none of the difficulties' obstacle lists, so
// getRandomObstacle never returns them; the same goes for CLOUD, GOOSE and HOLE.
const GODef GODef::BALLOON{u"BALLOON", u"gfx/obstacles/baloon", nullptr, ObjType::OBSTACLE, false, false, 40, 60, 0};
const GODef GODef::BALLOONS{u"BALLOONS", u"gfx/obstacles/baloons", nullptr, ObjType::OBSTACLE, false, false, 70, 60, 0};
// CHIMNEY, NEST and WIND_INDICATOR make up the bonus obstacle list; they share a width of 80 and
// an offset of -70 and differ in height.
const GODef GODef::CHIMNEY{u"CHIMNEY", u"gfx/obstacles/chimney", u"sfx/chimney.mp3", ObjType::OBSTACLE, false, false, 80, 230,
                       -70};
const GODef GODef::CLOUD{u"CLOUD", u"gfx/obstacles/cloud", u"sfx/chimney.mp3", ObjType::OBSTACLE, false, false, 150, 80, 0};
const GODef GODef::NEST{u"NEST", u"gfx/obstacles/nest", u"sfx/nest.mp3", ObjType::OBSTACLE, false, false, 80, 260, -70};
const GODef GODef::WIND_INDICATOR{u"WIND_INDICATOR", u"gfx/obstacles/wind_indicator", u"sfx/chimney.mp3", ObjType::OBSTACLE,
                              false, false, 80, 240, -70};
// The only animated row: its texture name leads to an animation, and an object built from it gets
// no single region in its Setup.
const GODef GODef::GOOSE{u"GOOSE", u"gfx/animation/goose", u"sfx/geese.mp3", ObjType::OBSTACLE, true, false, 120, 70, 30};
const GODef GODef::HOLE{u"HOLE", u"gfx/obstacles/hole", u"sfx/hole.mp3", ObjType::OBSTACLE, false, false, 130, 130, -35};
// The only SCENE row, so code that branches on the type can tell the ramp from obstacles that cost
// a heart.
const GODef GODef::RAMP{u"RAMP", u"gfx/obstacles/ramp", u"sfx/ramp.mp3", ObjType::SCENE, false, false, 140, 140, -30};

const GameObjectDefinition& GameObjectDefinition::getRandomObstacle(const AttentionGameDifficultyDefinition& difficulty,
                                                                    framework::VelmoriaRandom& random) {
    auto obstacles = difficulty.getObstacles();
    // The list must not be empty, since the draw is used directly as an index. For hard, with two
    // entries, 0 gives BOMB and 1 gives TRAP.
    return *obstacles[static_cast<size_t>(random.nextInt(static_cast<int32_t>(obstacles.size())))];
}

}  // namespace velmoria::games::attention
