/*
 * Selects the zoom limits by difficulty; null or a difficulty other than MEDIUM and BONUS gets the
 * plain pair.
 */
#include "games/on_the_trail/figures/TextureDefinition.h"

#include "app/model/definitions/GameDifficulty.h"

namespace velmoria::games::on_the_trail {

namespace {
bool usesMediumZoom(const model::definitions::GameDifficulty* d) {
    using model::definitions::GameDifficulty;
    // Compares addresses, so the caller must pass the shared constants themselves; a copy of
    // MEDIUM would not match.
    return d == &GameDifficulty::MEDIUM || d == &GameDifficulty::BONUS;
}
}  // namespace

float TextureDefinition::getMaxZoom(const model::definitions::GameDifficulty* difficulty) const noexcept {
    return usesMediumZoom(difficulty) ? zooms_.maxM : zooms_.max;
}

float TextureDefinition::getMinZoom(const model::definitions::GameDifficulty* difficulty) const noexcept {
    return usesMediumZoom(difficulty) ? zooms_.minM : zooms_.min;
}

}  // namespace velmoria::games::on_the_trail
