/*
 * Gives the runes game a read-only row per difficulty, which callers look up once and then
 * question through the getters. A row keeps pointers to its difficulty, round table and target
 * type, so whatever the constructor receives must live as long as the row. The colour alone is
 * held by value.
 */
#pragma once
// The four difficulties of the runes game: data only (holders per round, target pool,
// rune colour, plain runes or clusters, mirrored holders).

#include "games/runes/assets/RuneDefinition.h"
#include "games/runes/model/RunesGameProperties.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Color.h"

namespace velmoria::games::runes {

class RunesDifficultyDefinition : public ruv::Enum<RunesDifficultyDefinition> {
public:
    class TargetType : public ruv::Enum<TargetType> {
    public:
        static const TargetType DEFAULT, CLUSTER;
        // Gap in points between runes in a holder.
        float getSpace() const noexcept { return space_; }

    private:
        friend class RunesDifficultyDefinition;
        TargetType(const char16_t* name, float space) : Enum(name), space_(space) {}
        float space_;
    };

    static const RunesDifficultyDefinition DIFFICULTY_EASY, DIFFICULTY_MEDIUM, DIFFICULTY_HARD, DIFFICULTY_BONUS;

    const model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *difficulty_; }
    const char16_t* getBackground() const noexcept { return background_; }
    // Runs the stored function on each call. The constructor keeps only its address, so no pool is
    // requested while the static rows are being built.
    RuneDefinition::Pool getTargetPool() const { return pool_(); }
    const ruv::graphics::Color& getRuneColor() const noexcept { return runeColor_; }
    const TargetType& getTargetType() const noexcept { return *targetType_; }
    bool isFlipRunes() const noexcept { return flipRunes_; }
    // The round counts from 0 and must lie within 0 to 11, because operator[] on std::array checks
    // nothing. Round 6 on medium reads GROUPS_MEDIUM[6], which is 5.
    int32_t getGroupsCountForRound(int32_t round) const { return (*groups_)[static_cast<size_t>(round)]; }

    // The first row of the difficulty; easy for the tutorial.
    static const RunesDifficultyDefinition& getRunesDifficultyForGameDifficulty(
        const model::definitions::GameDifficulty& difficulty);

private:
    RunesDifficultyDefinition(const char16_t* name, const model::definitions::GameDifficulty& difficulty,
                              const RunesGameProperties::RoundTable& groups, RuneDefinition::Pool (*pool)(),
                              ruv::graphics::Color colour, const TargetType& type, bool flip)
        : Enum(name), difficulty_(&difficulty), background_(u"background"), groups_(&groups), pool_(pool),
          runeColor_(colour), targetType_(&type), flipRunes_(flip) {}
    const model::definitions::GameDifficulty* difficulty_;
    // Set to the same name for every row, which is why the constructor has no parameter for it.
    const char16_t* background_;
    const RunesGameProperties::RoundTable* groups_;
    RuneDefinition::Pool (*pool_)();
    ruv::graphics::Color runeColor_;
    const TargetType* targetType_;
    bool flipRunes_;
};

}  // namespace velmoria::games::runes
