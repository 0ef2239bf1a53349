/*
 * Defines the tables of marker pictures, building tiles and short sounds, and draws a random
 * building. Each row pairs its enum name with a resource name that getResource returns, with the
 * tiles/ folder put in front for buildings. The rows live until the program ends, so the reference
 * getRandomTile returns can be kept.
 */
#include "games/kidnapping/assets/KidnappingAssets.h"

#include "app/framework/random/VelmoriaRandom.h"

namespace velmoria::games::kidnapping {

const TextureTypes TextureTypes::POSITION_CURRENT{u"POSITION_CURRENT", u"position-current"};
const TextureTypes TextureTypes::OVERLAY{u"OVERLAY", u"overlay"};
const TextureTypes TextureTypes::EAR{u"EAR", u"ear"};
const TextureTypes TextureTypes::POSITION_LINE_NWSE{u"POSITION_LINE_NWSE", u"lineNWSE"};
const TextureTypes TextureTypes::POSITION_LINE_NESW{u"POSITION_LINE_NESW", u"lineNESW"};
const TextureTypes TextureTypes::WRONG{u"WRONG", u"wrong"};
const TextureTypes TextureTypes::CORRECT{u"CORRECT", u"correct"};
// In the picture names NW, NE, SW and SE become left-top, right-top, left-down and right-down;
// each direction also has a pressed picture below.
const TextureTypes TextureTypes::POSITION_NEXT_NW{u"POSITION_NEXT_NW", u"arrow-left-top-unpressed"};
const TextureTypes TextureTypes::POSITION_NEXT_NE{u"POSITION_NEXT_NE", u"arrow-right-top-unpressed"};
const TextureTypes TextureTypes::POSITION_NEXT_SW{u"POSITION_NEXT_SW", u"arrow-left-down-unpressed"};
const TextureTypes TextureTypes::POSITION_NEXT_SE{u"POSITION_NEXT_SE", u"arrow-right-down-unpressed"};
const TextureTypes TextureTypes::POSITION_NEXT_NW_PRESSED{u"POSITION_NEXT_NW_PRESSED", u"arrow-left-top-pressed"};
const TextureTypes TextureTypes::POSITION_NEXT_NE_PRESSED{u"POSITION_NEXT_NE_PRESSED", u"arrow-right-top-pressed"};
const TextureTypes TextureTypes::POSITION_NEXT_SW_PRESSED{u"POSITION_NEXT_SW_PRESSED", u"arrow-left-down-pressed"};
const TextureTypes TextureTypes::POSITION_NEXT_SE_PRESSED{u"POSITION_NEXT_SE_PRESSED", u"arrow-right-down-pressed"};
const TextureTypes TextureTypes::PAPER{u"PAPER", u"empty_card"};

namespace assets {

// The constructor gives every building the same 1 by 1 footprint and y offset of 78, so a row
// decides only its name and picture, here tiles/house1.
const TileType TileType::HOUSE1{u"HOUSE1", u"house1"};
const TileType TileType::HOUSE2{u"HOUSE2", u"house2"};
const TileType TileType::HOUSE3{u"HOUSE3", u"house3"};
const TileType TileType::HOUSE4{u"HOUSE4", u"house4"};
const TileType TileType::HOUSE5{u"HOUSE5", u"house5"};
const TileType TileType::HOUSE6{u"HOUSE6", u"house6"};
const TileType TileType::HOUSE7{u"HOUSE7", u"house7"};
const TileType TileType::HOUSE8{u"HOUSE8", u"house8"};
const TileType TileType::PLAYGOUND{u"PLAYGOUND", u"playground"};
const TileType TileType::PARK{u"PARK", u"park"};
const TileType TileType::POST{u"POST", u"post"};
const TileType TileType::SCHOOL{u"SCHOOL", u"school"};
const TileType TileType::VILLA1{u"VILLA1", u"villa1"};
const TileType TileType::VILLA2{u"VILLA2", u"villa2"};
const TileType TileType::VILLA3{u"VILLA3", u"villa3"};
const TileType TileType::VILLA4{u"VILLA4", u"villa4"};

// The bound is the table's size: with these sixteen rows the draw is 0 to 15, and a new row joins
// in without a change here. Adding one also changes the range of the draw, so the same random
// sequence may pick other buildings.
const TileType& TileType::getRandomTile(framework::VelmoriaRandom& random) {
    const auto& rows = values();
    return *rows[static_cast<size_t>(random.nextInt(static_cast<int32_t>(rows.size())))];
}

const SoundType SoundType::SOUND_CORRECT{u"SOUND_CORRECT", u"correct"};
const SoundType SoundType::SOUND_ERROR{u"SOUND_ERROR", u"error"};

}  // namespace assets
}  // namespace velmoria::games::kidnapping
