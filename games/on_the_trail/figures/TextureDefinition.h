/*
 * Holds two fixed records, SD and HD, read through plain getters. getDefinition picks one, and its
 * sizes, zoom limits and speeds belong together, so values from the two should not be mixed. The
 * zoom getters also depend on the difficulty.
 */
#pragma once
// The two size and speed sets of the trail game (map scale, tiles, zooms, footprints,
// figures, move speeds), chosen by the device's asset quality.

#include "engine/utils/lang/Enum.h"

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail {

class TextureDefinition : public ruv::Enum<TextureDefinition> {
public:
    struct ObjectSize {
        float width;
        float height;
    };

    static const TextureDefinition SD, HD;

    // Returns the address of a constant, so the result is not null and the caller does not own it.
    static const TextureDefinition* getDefinition(bool useHdAssets) noexcept { return useHdAssets ? &HD : &SD; }

    float getMapScale() const noexcept { return mapScale_; }
    int32_t getMapTileSize() const noexcept { return mapTileSize_; }
    // The M limits for MEDIUM and BONUS, the plain ones otherwise.
    float getMaxZoom(const model::definitions::GameDifficulty* difficulty) const noexcept;
    float getMinZoom(const model::definitions::GameDifficulty* difficulty) const noexcept;
    ObjectSize getStepL() const noexcept { return stepL_; }
    ObjectSize getStepR() const noexcept { return stepR_; }
    ObjectSize getRobberSize() const noexcept { return robber_; }
    ObjectSize getDetectiveSize() const noexcept { return detective_; }
    float getMoveDuration() const noexcept { return moveDuration_; }
    float getMoveDurationRatio() const noexcept { return moveDurationRatio_; }
    float getMoveCircleDuration() const noexcept { return moveCircleDuration_; }
    float getMoveCircleDurationRatio() const noexcept { return moveCircleDurationRatio_; }

private:
    // Filled by position in the records below, with max before min in both pairs.
    struct Zooms {
        float max, min, maxM, minM;
    };
    // A fixed part and a ratio for each kind of move. For a straight walk of 100 units SD gives
    // 0.15 + 0.002 * 100 = 0.35 and HD gives 0.1 + 0.001 * 100 = 0.2.
    struct Speeds {
        float move, moveRatio, circle, circleRatio;
    };
    // The four ObjectSize arguments share one type and are told apart by position alone; swapped
    // ones would still compile.
    TextureDefinition(const char16_t* name, float mapScale, int32_t tile, Zooms zooms, ObjectSize stepL,
                      ObjectSize stepR, ObjectSize robber, ObjectSize detective, Speeds speeds)
        : Enum(name), mapScale_(mapScale), mapTileSize_(tile), zooms_(zooms), stepL_(stepL), stepR_(stepR),
          robber_(robber), detective_(detective), moveDuration_(speeds.move), moveDurationRatio_(speeds.moveRatio),
          moveCircleDuration_(speeds.circle), moveCircleDurationRatio_(speeds.circleRatio) {}

    float mapScale_;
    int32_t mapTileSize_;
    Zooms zooms_;
    ObjectSize stepL_, stepR_, robber_, detective_;
    float moveDuration_, moveDurationRatio_, moveCircleDuration_, moveCircleDurationRatio_;
};

inline const TextureDefinition TextureDefinition::SD{
    u"SD", 1.0f, 250, {3.3f, 0.6f, 4.0f, 0.65f}, {6, 14}, {4, 15}, {40, 60}, {50, 70}, {0.15f, 0.002f, 0.2f, 0.25f}};
// Scale and tile size agree with SD: 250 * 2.6 = 650. The figure sizes do not follow the factor
// exactly: the robber is 106 by 160, not 104 by 156.
inline const TextureDefinition TextureDefinition::HD{u"HD",        2.6f,       650,         {8.4f, 1.3f, 10.4f, 1.6f},
                                                     {18, 32},     {14, 34},   {106, 160},  {155, 200},
                                                     {0.1f, 0.001f, 0.15f, 0.2f}};

}  // namespace velmoria::games::on_the_trail
