#pragma once
// The data of one protocol game: per round the template, the preposition queue and the
// room's objects taking part, the protocol text the language's generator writes, and
// the game's counters. Every draw comes from the game's one random generator, in a
// fixed order, so a seed replays the game.

#include "games/protocol/model/gameprotocol/ProtocolRoundSource.h"
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/utils/lang/Enum.h"

#include <deque>
#include <memory>

namespace velmoria::games::protocol {

using model::definitions::GameDifficulty;

class ProtocolGameState : public ProtocolRoundSource {
public:
    using LocaleDefinition = shell::VelmoriaSettings::LocaleDefinition;

    // The application's languages and the generator each makes. A row matches a
    // settings row by identity only.
    class LocaleGenerator : public ruv::Enum<LocaleGenerator> {
    public:
        static const LocaleGenerator CS, SK, DE;
        const LocaleDefinition& getLocale() const noexcept { return *locale_; }
        std::unique_ptr<ProtocolGenerator> createGenerator(framework::VelmoriaRandom& random,
                                                           const GameDifficulty& difficulty,
                                                           ProtocolGameState& state) const;
        // The first row (CS, SK, DE) holding that very row, or none.
        static const LocaleGenerator* getGeneratorForLocale(const LocaleDefinition& locale);

    private:
        LocaleGenerator(const char16_t* name, const LocaleDefinition& locale, int32_t language)
            : Enum(name), locale_(&locale), language_(language) {}
        const LocaleDefinition* locale_;
        int32_t language_;
    };

    class ProtocolGameStateFactory {
    public:
        // The language is the settings' current row.
        static std::unique_ptr<ProtocolGameState> createInstance(const GameDifficulty& difficulty,
                                                                 framework::VelmoriaRandom& random,
                                                                 ProtocolTextLookup& game);
        static std::unique_ptr<ProtocolGameState> createInstance(const GameDifficulty& difficulty,
                                                                 framework::VelmoriaRandom& random,
                                                                 ProtocolTextLookup& game,
                                                                 const LocaleDefinition& locale);
    };

    // Makes the generator of the locale (StateError "Couldn't get a generator for locale
    // <row>" when none) and prepares round 0.
    ProtocolGameState(const GameDifficulty& difficulty, framework::VelmoriaRandom& random, ProtocolTextLookup& game,
                      const LocaleDefinition& locale);
    ProtocolGameState(const ProtocolGameState&) = delete;
    ProtocolGameState& operator=(const ProtocolGameState&) = delete;

    // Prepares round getPlayedRound(); logs and keeps the previous round when the
    // difficulty has no round sizes.
    void setNewRound();

    void addCorrectPosition() noexcept { ++correctPosition_; }
    void addMistakePosition() noexcept { ++mistakePosition_; }
    void addPlayedRound() noexcept { ++playedRound_; }
    void addMistakeRound() noexcept { ++mistakeRound_; }
    // Counts every verdict of a check at once, so the colour steps that show them later
    // decide nothing (a next round pressed before the last step still counts it). True
    // when any object is wrong.
    bool addVerdicts(const ObjectsController::Objects& objects);

    const ruv::String& getRoomBackground() const;
    const Ratio& getMiddleRatioInMap() const;
    // Empty on EASY.
    std::vector<const FurnitureType*> getFurniture() const;

    std::vector<const Type*>& getProtocolObjectTypes() override { return protocolObjectTypes_; }
    const ruv::String& getProtocolText() const noexcept { return protocolText_; }
    ProtocolGenerator& getProtocolGenerator() noexcept { return *protocolGenerator_; }
    int32_t getCorrectPosition() const noexcept { return correctPosition_; }
    int32_t getMistakePosition() const noexcept { return mistakePosition_; }
    int32_t getMistakeRound() const noexcept { return mistakeRound_; }
    int32_t getObjectsCnt() const noexcept { return objectsCnt_; }
    int32_t getPlayedRound() const noexcept { return playedRound_; }
    int32_t getSumObjectsCount() const noexcept { return sumObjectsCount_; }
    const GameDifficulty& getDifficulty() const noexcept { return *difficulty_; }
    int32_t getBetweenCnt() const noexcept { return betweenCnt_; }
    const std::deque<const Preposition*>& getPrepositions() const noexcept { return prepositions_; }

    // The generator's callbacks. The queue is never empty when the generator asks: it
    // holds at least as many entries as the chosen template has prepositions.
    const Preposition& getNextPreposition() override;
    void addObject(const Type& object) override { protocolObjectTypes_.push_back(&object); }
    std::vector<const Type*>& getAnotherObjectTypes() override { return anotherObjectTypes_; }
    void removeObjectFromAnotherList(const Type& object) override;
    int32_t getHorizontalPreposition() const override { return horizontalPreposition_; }
    int32_t getVerticalPreposition() const override { return verticalPreposition_; }

private:
    int32_t setPrepositions(int32_t count, int32_t maxBetween);
    void addTypePrepositionCount(const Preposition& preposition);
    void setObjects(const std::vector<ProtocolGenerator::SentencePosition>& positions);

    ProtocolTextLookup* protocolGame_;
    const GameDifficulty* difficulty_;
    std::vector<const Type*> protocolObjectTypes_;
    std::vector<const Type*> anotherObjectTypes_;
    std::deque<const Preposition*> prepositions_;
    framework::VelmoriaRandom* random_;
    std::unique_ptr<ProtocolGenerator> protocolGenerator_;
    ruv::String protocolText_;
    int32_t mistakeRound_ = 0;
    int32_t sumObjectsCount_ = 0;
    int32_t correctPosition_ = 0;
    int32_t mistakePosition_ = 0;
    int32_t playedRound_ = 0;
    int32_t objectsCnt_ = 0;
    int32_t betweenCnt_ = 0;
    int32_t horizontalPreposition_ = 0;
    int32_t verticalPreposition_ = 0;
};

}  // namespace velmoria::games::protocol
