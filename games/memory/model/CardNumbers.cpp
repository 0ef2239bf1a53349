/*
 * Defines the ten digit rows, finds a row by its number with a linear search, and works out a
 * number card's rectangle from the rectangle of its object.
 */
#include "games/memory/model/CardNumbers.h"

#include <algorithm>

namespace velmoria::games::memory {

const CardNumbers CardNumbers::ONE{u"ONE", 1, u"gfx/cards/1"};
const CardNumbers CardNumbers::TWO{u"TWO", 2, u"gfx/cards/2"};
const CardNumbers CardNumbers::THREE{u"THREE", 3, u"gfx/cards/3"};
const CardNumbers CardNumbers::FOUR{u"FOUR", 4, u"gfx/cards/4"};
const CardNumbers CardNumbers::FIVE{u"FIVE", 5, u"gfx/cards/5"};
const CardNumbers CardNumbers::SIX{u"SIX", 6, u"gfx/cards/6"};
const CardNumbers CardNumbers::SEVEN{u"SEVEN", 7, u"gfx/cards/7"};
const CardNumbers CardNumbers::EIGHT{u"EIGHT", 8, u"gfx/cards/8"};
const CardNumbers CardNumbers::NINE{u"NINE", 9, u"gfx/cards/9"};
const CardNumbers CardNumbers::ZERO{u"ZERO", 0, u"gfx/cards/0"};

const CardNumbers& CardNumbers::findAssetById(int32_t id) {
    for (const CardNumbers* row : values())
        if (row->id_ == id) return *row;
    return ZERO;
}

CardBounds NumberCardLayout::cardBounds(float objectX, float objectY, float objectWidth, float objectHeight) {
    const float width = static_cast<float>(CARD_IMAGE_WIDTH);
    const float height = static_cast<float>(CARD_IMAGE_HEIGHT);
    // For an object at (100, 200) of size 60 by 40, x is 100 + 30 - 29 = 101 and y is 200 - (35 -
    // 20) = 185. At height 100 the max gives 0, so y stays 200.
    return {objectX + objectWidth / 2 - width, objectY - std::max(height - objectHeight / 2, 0.0f), width, height};
}

}  // namespace velmoria::games::memory
