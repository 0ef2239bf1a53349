/*
 * Holds the four rows that tune the attention game and the two lookups over them: one finds the
 * row of a game difficulty, the other picks the next evidence kind. The rows own no lists; their
 * spans point at static tables here and in AttentionGameProperties, which must live as long as the
 * rows. Both lookups compare addresses, so callers must pass the static definitions themselves,
 * not copies.
 */
#include "games/attention/model/AttentionGameDifficultyDefinition.h"

#include "games/attention/model/AttentionGameProperties.h"
#include "app/framework/random/VelmoriaRandom.h"

#include <algorithm>
#include <array>

namespace velmoria::games::attention {

namespace {
using model::definitions::GameDifficulty;
using AGP = AttentionGameProperties;
const std::array<const char16_t*, 2> platformTexturesStreet{u"gfx/scene/platform", u"gfx/scene/platform_canal"};
const std::array<const char16_t*, 1> platformTexturesHard{u"gfx/scene/platform"};
}  // namespace

using AGDD = AttentionGameDifficultyDefinition;

// Row is filled by position and many neighbours share a type, so a swapped pair of values still
// compiles. Here 10 run frames of 0.062 s make a cycle of 0.62 s, and at 250 px/s the ground moves
// 1000 px in the 4 s between obstacles.
const AGDD AGDD::EASY{u"EASY",
                      {&GameDifficulty::EASY, u"EasyScreen", u"gfx/animation/player_running", nullptr, 10, 0, 0.062f,
                       130, 250, AGP::PICKUP_RULES_EASY, false, false, 215, 303, AGP::OBSTACLES_EASY, 220, 130, 180,
                       4, true, 15, false, platformTexturesStreet}};
const AGDD AGDD::MEDIUM{u"MEDIUM",
                        {&GameDifficulty::MEDIUM, u"MediumScreen", u"gfx/animation/bicycle", u"gfx/animation/jump", 8,
                         3, 0.055f, 150, 300, AGP::PICKUP_RULES_MEDIUM, true, false, 215, 303, AGP::OBSTACLES_MEDIUM,
                         245, 200, 180, 4, true, 13, false, platformTexturesStreet}};
const AGDD AGDD::HARD{u"HARD",
                      {&GameDifficulty::HARD, u"HardScreen", u"gfx/animation/bike", u"gfx/animation/bike_jump", 2, 1,
                       0.05f, 140, 400, AGP::PICKUP_RULES_HARD, true, true, 250, 310, AGP::OBSTACLES_HARD, 245, 200,
                       180, 4, true, 20, true, platformTexturesHard}};
// Both animation names are null with 0 frames, and the platform texture span is empty, so readers
// of a row cannot count on either.
const AGDD AGDD::BONUS{u"BONUS",
                       {&GameDifficulty::BONUS, u"BonusScreen", nullptr, nullptr, 0, 0, 0.055f, 150, 300,
                        AGP::PICKUP_RULES_BONUS, true, false, 180, 260, AGP::OBSTACLES_BONUS, 245, 200, 180, 0, true,
                        0, false, {}}};

const AttentionGameDifficultyDefinition* AttentionGameDifficultyDefinition::getDefinitionByGameDifficulty(
    const GameDifficulty& difficulty) {
    for (const AGDD* d : values())
        if (&d->getGameDifficulty() == &difficulty) return d;
    return nullptr;
}

const GameObjectDefinition& AttentionGameDifficultyDefinition::getRandomItemDefinition(
    framework::VelmoriaRandom& random, const AttentionGameDifficultyDefinition& difficulty,
    const std::vector<const GameObjectDefinition*>& done) {
    const auto rules = difficulty.getPickupRules();
    const auto n = static_cast<int32_t>(rules.size());
    // The start is used as an index at once, so the rule list must hold at least one kind.
    int32_t i = random.nextInt(n);
    for (;;) {
        const GameObjectDefinition& candidate = rules[static_cast<size_t>(i)].getItemDefinition();
        if (std::find(done.begin(), done.end(), &candidate) == done.end()) return candidate;
        const float draw = random.nextFloat();
        if (draw < DONE_ITEM_SPAWN_PROBABILITY) return candidate;
        // The next kind inherits the share a done kind turns down. With only KEY done in the easy
        // row and even draws, KEY comes up with 1/3 * 0.3 = 0.1, DOCUMENTS with 1/3 + 1/3 * 0.7 =
        // 0.57 and FINGER with 0.33.
        i = (i + 1) % n;
    }
}

}  // namespace velmoria::games::attention
