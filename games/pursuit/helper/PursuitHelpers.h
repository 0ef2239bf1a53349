#pragma once
// The pursuit's rules (grid size and star limits per difficulty) and the names and
// positions of its pictures.

#include "app/ui/Point.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::pursuit {

class Maps;

class GameRulesHelper {
public:
    static constexpr int32_t COLUMNS_FOR_DIFFICULTY[4] = {3, 4, 5, 5};
    static constexpr int32_t EASY_THREE_STARS_DURATION = 80, EASY_TWO_STARS_DURATION = 160,
                             EASY_ONE_STAR_DURATION = 300;
    static constexpr int32_t MEDIUM_THREE_STARS_DURATION = 160, MEDIUM_TWO_STARS_DURATION = 360,
                             MEDIUM_ONE_STAR_DURATION = 600;
    static constexpr int32_t HARD_THREE_STARS_DURATION = 320, HARD_TWO_STARS_DURATION = 460,
                             HARD_ONE_STAR_DURATION = 800;

    static int32_t getNumberOfColumns(const model::definitions::GameDifficulty& difficulty);
    // Milliseconds of playing time that earn exactly that many stars.
    static int64_t getDurationForStars(const model::definitions::GameDifficulty& difficulty, int32_t stars);
};

class TextureHelper {
public:
    static constexpr const char16_t* PNG_SUFFIX = u".png";
    static constexpr float FINISH_FLAG_WIDTH = 75, FINISH_FLAG_HEIGHT = 60;
    // The flag's black dot, as fractions of its size from its bottom-left corner.
    static constexpr float FLAG_BLACK_DOT_X = 0.295f, FLAG_BLACK_DOT_Y = 0.129f;

    // "excluded/" + the map's picture name + ".png".
    static ruv::String getMapRegionName(const Maps& map);
    static ruv::String getBgTexturePath() { return u"background2"; }
    static ruv::String getFinishFlagTextureName() { return u"vehicles/flag"; }
    static ruv::Ref<ui::Point> getVehicleStartPosition(float size, const Maps& map);
    static ruv::Ref<ui::Point> getFinishFlagPosition(float size, const Maps& map);
};

}  // namespace velmoria::games::pursuit
