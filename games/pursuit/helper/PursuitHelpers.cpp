/*
 * Looks up grid sizes and time limits by difficulty, and turns a map's fractional coordinates into
 * pixels. Difficulties are told apart by address, so callers must pass the shared GameDifficulty
 * objects and not copies.
 */
#include "games/pursuit/helper/PursuitHelpers.h"

#include "app/model/definitions/GameDifficulty.h"
#include "games/pursuit/model/Maps.h"

namespace velmoria::games::pursuit {

using model::definitions::GameDifficulty;

int32_t GameRulesHelper::getNumberOfColumns(const GameDifficulty& difficulty) {
    if (&difficulty == &GameDifficulty::TUTORIAL) return 3;
    // The table starts at ordinal 1, so ordinals other than the tutorial's must lie between 1 and
    // 4.
    return COLUMNS_FOR_DIFFICULTY[difficulty.ordinal() - 1];
}

int64_t GameRulesHelper::getDurationForStars(const GameDifficulty& difficulty, int32_t stars) {
    int32_t one, two, three;
    if (&difficulty == &GameDifficulty::EASY) {
        one = EASY_ONE_STAR_DURATION, two = EASY_TWO_STARS_DURATION, three = EASY_THREE_STARS_DURATION;
    } else if (&difficulty == &GameDifficulty::MEDIUM) {
        one = MEDIUM_ONE_STAR_DURATION, two = MEDIUM_TWO_STARS_DURATION, three = MEDIUM_THREE_STARS_DURATION;
    } else if (&difficulty == &GameDifficulty::HARD || &difficulty == &GameDifficulty::BONUS) {
        one = HARD_ONE_STAR_DURATION, two = HARD_TWO_STARS_DURATION, three = HARD_THREE_STARS_DURATION;
    } else {
        // A difficulty without star limits, such as the tutorial, gets 0.
        return 0;
    }
    // Each case lands one second beyond the limit of the next better star, and the default one
    // second inside the best limit. For EASY, 0 to 3 stars give 301000, 161000, 81000 and 79000
    // ms.
    switch (stars) {
        case 0: return (one + 1) * int64_t{1000};
        case 1: return (two + 1) * int64_t{1000};
        case 2: return (three + 1) * int64_t{1000};
        default: return (three - 1) * int64_t{1000};
    }
}

ruv::String TextureHelper::getMapRegionName(const Maps& map) {
    return u"excluded/" + map.getTextureRegionName() + PNG_SUFFIX;
}

ruv::Ref<ui::Point> TextureHelper::getVehicleStartPosition(float size, const Maps& map) {
    // Start coordinates are fractions of the map's side: 0.25 at size 400 gives 100.
    return ruv::make<ui::Point>(map.getStartPointCoords().x * size, map.getStartPointCoords().y * size);
}

ruv::Ref<ui::Point> TextureHelper::getFinishFlagPosition(float size, const Maps& map) {
    return ruv::make<ui::Point>(map.getEndPointCoords().x * size, map.getEndPointCoords().y * size);
}

}  // namespace velmoria::games::pursuit
