#pragma once
// One kidnapping play: the town, the path, a sound pack per stop, the directions at
// both ends, the current stop and the counters kept as score values of the record.

#include "engine/utils/lang/Object.h"
#include "games/kidnapping/model/Generators.h"

#include <functional>
#include <optional>

namespace velmoria::model {
class Game;
}

namespace velmoria::games::kidnapping::model {

class GameState : public ruv::Object {
public:
    static constexpr const char16_t* GAME_STEP = u"GAME_STEP";
    static constexpr const char16_t* GAME_REPLAYS = u"GAME_REPLAYS";
    static constexpr const char16_t* GAME_MISSES = u"GAME_MISSES";
    static constexpr const char16_t* GAME_ROUNDS_CORRECT = u"GAME_ROUNDS_CORRECT";

    // Stores one score value; the store's own writer by default.
    using ScoreWriter =
        std::function<void(const ruv::Ref<velmoria::model::Game>&, const ruv::String&, const ruv::String&)>;

    GameState(ruv::Ref<velmoria::model::Game> game, TileMap map, Path path,
              std::vector<DirectionSounds::SoundPack> sounds, const Direction& startDirection,
              const Direction& endDirection, ScoreWriter writer = {});

    const TileMap& getMap() const noexcept { return map_; }
    const Path& getPath() const noexcept { return path_; }
    const std::vector<DirectionSounds::SoundPack>& getSounds() const noexcept { return sounds_; }
    // The packs keep the music they opened.
    std::vector<DirectionSounds::SoundPack>& getSounds() noexcept { return sounds_; }
    const Direction& getStartDirection() const noexcept { return *startDirection_; }
    const Direction& getEndDirection() const noexcept { return *endDirection_; }

    // A stored step that is not a stop of the path is logged and read as 0.
    int32_t getStep();
    void setStep(int32_t step);
    const ui::Position& getCurrentPosition();
    const ui::Position& getLastPosition();
    const Direction* getNextDirection();
    const Direction* getLastDirectionFrom();

    void addReplay() { add(GAME_REPLAYS, replays_); }
    void addMiss() { add(GAME_MISSES, misses_); }
    void addedCorrectRound() { add(GAME_ROUNDS_CORRECT, roundsCorrect_); }
    void resetReplays() { store(GAME_REPLAYS, replays_, 0); }
    void resetMisses() { store(GAME_MISSES, misses_, 0); }
    void resetRoundsCorrect() { store(GAME_ROUNDS_CORRECT, roundsCorrect_, 0); }
    void setMisses(int32_t misses) { store(GAME_MISSES, misses_, misses); }
    int32_t getReplays() { return count(GAME_REPLAYS, replays_); }
    int32_t getMisses() { return count(GAME_MISSES, misses_); }
    int32_t getCorrectRounds() { return count(GAME_ROUNDS_CORRECT, roundsCorrect_); }

    // At load: a new record gets its three counters stored as 0; a resumed one keeps
    // them. Answers the rounds already lost: min(1, misses) for a resumed game, since
    // an unfinished game lost at most one.
    int32_t prepareCounters();

    ruv::String toString() const override;

    struct GameStateFactory {
        static ruv::Ref<GameState> createInstance(ruv::Ref<velmoria::model::Game> game,
                                                  framework::VelmoriaRandom& random,
                                                  const velmoria::model::definitions::GameDifficulty& difficulty,
                                                  const ruv::data::Locale& locale, int32_t width, int32_t height,
                                                  int32_t pathLength, int32_t startX, int32_t startY,
                                                  ScoreWriter writer = {});
    };

private:
    // The record's value of key; missing or not a number reads as 0.
    std::optional<int32_t> read(const char16_t* key) const;
    // Counters count here and store the result, so a write still pending in the
    // store never makes the next increment start from an old value.
    int32_t count(const char16_t* key, std::optional<int32_t>& cache);
    void add(const char16_t* key, std::optional<int32_t>& cache) { store(key, cache, count(key, cache) + 1); }
    void store(const char16_t* key, std::optional<int32_t>& cache, int32_t value);

    ruv::Ref<velmoria::model::Game> game_;
    TileMap map_;
    Path path_;
    std::vector<DirectionSounds::SoundPack> sounds_;
    const Direction* startDirection_;
    const Direction* endDirection_;
    ScoreWriter writer_;
    std::optional<int32_t> step_, replays_, misses_, roundsCorrect_;
};

}  // namespace velmoria::games::kidnapping::model
