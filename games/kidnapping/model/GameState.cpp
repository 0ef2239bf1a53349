/*
 * Keeps the progress of one play and mirrors it into the score values of the game record. Reads go
 * through read(), which parses the stored text; count() and getStep() cache the first answer,
 * while store() and setStep() change cache and record together, so later reads come from memory.
 * Position and direction queries work from the cached step and use the two drawn end directions
 * where the path has no neighbour. createInstance draws all parts from one random generator, in an
 * order that decides the result.
 */
#include "games/kidnapping/model/GameState.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/Game.h"
#include "app/model/db/GameDAO.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::games::kidnapping::model {

namespace {
const char16_t* const GAME_STATE_TAG = u"cz.pelnor.velmoria.game.games.kidnapping.model.GameState";
}

GameState::GameState(ruv::Ref<velmoria::model::Game> game, TileMap map, Path path,
                     std::vector<DirectionSounds::SoundPack> sounds, const Direction& startDirection,
                     const Direction& endDirection, ScoreWriter writer)
    : game_(std::move(game)), map_(std::move(map)), path_(std::move(path)), sounds_(std::move(sounds)),
      startDirection_(&startDirection), endDirection_(&endDirection), writer_(std::move(writer)) {
    // An empty writer is replaced here, so store() and setStep() can call writer_ without testing
    // it.
    if (!writer_) writer_ = [](const auto& g, const auto& k, const auto& v) { velmoria::model::db::GameDAO::setGameScore(g, k, v); };
}

std::optional<int32_t> GameState::read(const char16_t* key) const {
    if (!game_) return std::nullopt;
    const ruv::String text = game_->getGameScoreValue(ruv::String(key));
    if (text.isNull()) return std::nullopt;
    const auto value = ruv::num::tryParseLong(text.view());
    // The parsed value can be wider than 32 bits, so the range is tested before the cast:
    // 2147483648 is logged and reads as missing instead of wrapping to a negative count.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        shell::Log::err(ruv::String(GAME_STATE_TAG), ruv::String(key) + u" is not a number: " + text);
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

int32_t GameState::count(const char16_t* key, std::optional<int32_t>& cache) {
    // A missing value is cached as 0 as well, so the record is asked once per counter.
    if (!cache) cache = read(key).value_or(0);
    return *cache;
}

void GameState::store(const char16_t* key, std::optional<int32_t>& cache, int32_t value) {
    cache = value;
    if (game_) writer_(game_, ruv::String(key), ruv::num::toString(value));
}

int32_t GameState::prepareCounters() {
    // Tests presence, not value: a stored 0 makes the optional true, so a game saved before its
    // first miss still counts as resumed. One stored counter is enough.
    const bool resumed = read(GAME_ROUNDS_CORRECT) || read(GAME_MISSES) || read(GAME_REPLAYS);
    if (!resumed) {
        resetMisses();
        resetReplays();
        resetRoundsCorrect();
        return 0;
    }
    return getMisses() > 0 ? 1 : 0;
}

int32_t GameState::getStep() {
    if (!step_) {
        const auto stored = read(GAME_STEP);
        const int32_t value = stored.value_or(0);
        // A path of 5 positions accepts 0 to 4. Only the cache becomes 0 here; the record keeps
        // its old text until setStep() writes.
        if (value < 0 || value >= static_cast<int32_t>(path_.size())) {
            shell::Log::err(ruv::String(GAME_STATE_TAG), ruv::String(u"Stored step out of the path: ") + ruv::num::toString(value));
            step_ = 0;
        } else {
            step_ = value;
        }
    }
    return *step_;
}

void GameState::setStep(int32_t step) {
    // The step is not compared with the path here, so the caller passes the index of an existing
    // stop.
    if (game_) writer_(game_, ruv::String(GAME_STEP), ruv::num::toString(step));
    step_ = step;
}

const ui::Position& GameState::getCurrentPosition() { return path_.at(static_cast<size_t>(getStep())); }
// Needs a step of at least 1, since the first stop has none before it.
const ui::Position& GameState::getLastPosition() { return path_.at(static_cast<size_t>(getStep() - 1)); }

const Direction* GameState::getNextDirection() {
    const int32_t step = getStep();
    if (step == static_cast<int32_t>(path_.size()) - 1) return endDirection_;
    return DirectionsHelper::getNextDirection(path_, step);
}

const Direction* GameState::getLastDirectionFrom() {
    const int32_t step = getStep();
    if (step == 0) return startDirection_;
    return DirectionsHelper::getLastDirectionFrom(path_, step);
}

ruv::String GameState::toString() const {
    ruv::String positions(u"[");
    std::vector<const Direction*> next, last;
    for (size_t i = 0; i < path_.size(); ++i) {
        if (i > 0) positions += ruv::String(u", ");
        positions += path_[i].toString();
        next.push_back(DirectionsHelper::getNextDirection(path_, static_cast<int32_t>(i)));
        last.push_back(DirectionsHelper::getLastDirectionFrom(path_, static_cast<int32_t>(i)));
    }
    positions += ruv::String(u"]");
    return ruv::String(u"Kidnapping[") + ruv::num::toString(static_cast<int32_t>(map_.size())) + u" tiles][" +
           ruv::num::toString(static_cast<int32_t>(path_.size())) + u" steps][" +
           ruv::num::toString(static_cast<int32_t>(sounds_.size())) + u" soundPacks][path: " + positions +
           u"]\n[dirsNext: " + DirectionsHelper::toString(next) + u"][dirsLast: " + DirectionsHelper::toString(last) +
           u"][startDir:" + startDirection_->name() + u" endDir:" + endDirection_->name() + u"]";
}

ruv::Ref<GameState> GameState::GameStateFactory::createInstance(
    ruv::Ref<velmoria::model::Game> game, framework::VelmoriaRandom& random,
    const velmoria::model::definitions::GameDifficulty& difficulty, const ruv::data::Locale& locale, int32_t width,
    int32_t height, int32_t pathLength, int32_t startX, int32_t startY, ScoreWriter writer) {
    TileMapGenerator tiles(random);
    PathGenerator paths(random);
    SoundPathGenerator soundPaths(random, difficulty);
    TileMap map = tiles.generate(width, height);
    Path path = paths.generatePath(ui::Position(startX, startY), pathLength, map);
    auto sounds = soundPaths.generatePath(path, locale);
    // The first step's direction is passed as the side to avoid, so the start direction does not
    // coincide with the way out of stop 0.
    const Direction& start = paths.getRandomDirection(DirectionsHelper::getNextDirection(path, 0));
    const Direction& end =
        paths.getRandomDirection(DirectionsHelper::getLastDirectionFrom(path, static_cast<int32_t>(path.size()) - 1));
    // The path is moved only now, after the sounds and both end directions were derived from it.
    return ruv::make<GameState>(std::move(game), std::move(map), std::move(path), std::move(sounds), start, end,
                                std::move(writer));
}

}  // namespace velmoria::games::kidnapping::model
