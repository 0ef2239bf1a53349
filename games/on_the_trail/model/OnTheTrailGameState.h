/*
 * Bundles what one game of the trail needs while it runs: the map controller by value, a pointer
 * to the texture set, and the running counters. The counters do not update each other, so a caller
 * that records a correct or wrong move must also call movesCntInc if the move is to be counted.
 */
#pragma once
// The trail game's data: the loaded city with the robber's route, the texture set, and
// the counters the score keys are written from.
#include "engine/utils/lang/Object.h"
#include "games/on_the_trail/map/controller/MapController.h"

#include <cstdint>

namespace velmoria::games::on_the_trail {

class TextureDefinition;

class OnTheTrailGameState : public ruv::Object {
public:
    static constexpr int32_t CROSSROADS_CNT = 10;

    // Just the address is kept, so the definition must outlive this state.
    explicit OnTheTrailGameState(const TextureDefinition& definition) : textureDefinition(&definition) {}
    controller::MapController& getMapController() noexcept { return mapController; }
    const TextureDefinition& getTextureDefinition() const noexcept { return *textureDefinition; }
    void correctMove() noexcept { ++correctPositions; }
    void wrongMove() noexcept { ++wrongPositions; }
    void movesCntInc() noexcept { ++movesCnt; }
    void setScore(int32_t s) noexcept { score = s; }
    int32_t getCorrectPositions() const noexcept { return correctPositions; }
    int32_t getWrongPositions() const noexcept { return wrongPositions; }
    int32_t getMovesCnt() const noexcept { return movesCnt; }
    int32_t getScore() const noexcept { return score; }

private:
    controller::MapController mapController;
    const TextureDefinition* textureDefinition;
    // The score starts at 10, not 0, so a game that never calls setScore reports 10.
    int32_t correctPositions = 0, wrongPositions = 0, movesCnt = 0, score = 10;
};

}  // namespace velmoria::games::on_the_trail
