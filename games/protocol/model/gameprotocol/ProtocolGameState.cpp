/*
 * Builds the data of a round: a sentence template sized to the round, a queue of prepositions, the
 * room objects for its slots, and finally the text. State and generator work on each other: the
 * constructor hands the generator a reference to this state, and the generator's callbacks take
 * prepositions from the queue and change the object lists. The queue and lists must therefore be
 * filled before the text is requested. setNewRound reads the played round but does not advance it,
 * so the caller does that first. Types and prepositions are held as plain pointers and compared by
 * address.
 */
#include "games/protocol/model/gameprotocol/ProtocolGameState.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/LevelDefinition.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/Shuffle.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "games/protocol/text/ProtocolTexts.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"

#include <algorithm>

namespace velmoria::games::protocol {

using ruv::String;
using LocaleGenerator = ProtocolGameState::LocaleGenerator;
using SP = ProtocolGenerator::SentencePosition;

namespace {
const String TAG(u"ProtocolGameState");
}

// A row keeps just the address of its settings row, so the order in which static objects of
// different source files are constructed does not matter for it.
const LocaleGenerator LocaleGenerator::CS{u"CS", LocaleDefinition::cs_CZ, static_cast<int32_t>(text::ProtocolLanguage::CS)};
const LocaleGenerator LocaleGenerator::SK{u"SK", LocaleDefinition::sk_SK, static_cast<int32_t>(text::ProtocolLanguage::SK)};
const LocaleGenerator LocaleGenerator::DE{u"DE", LocaleDefinition::de_DE, static_cast<int32_t>(text::ProtocolLanguage::DE)};

std::unique_ptr<ProtocolGenerator> LocaleGenerator::createGenerator(framework::VelmoriaRandom& random,
                                                                    const GameDifficulty& difficulty,
                                                                    ProtocolGameState& state) const {
    // The number was cast from ProtocolLanguage in the rows above, so casting it back gives a
    // valid enumerator.
    return text::createProtocolGenerator(static_cast<text::ProtocolLanguage>(language_), random, difficulty, state);
}

const LocaleGenerator* LocaleGenerator::getGeneratorForLocale(const LocaleDefinition& locale) {
    for (const LocaleGenerator* row : values())
        if (row->locale_ == &locale) return row;
    return nullptr;
}

std::unique_ptr<ProtocolGameState> ProtocolGameState::ProtocolGameStateFactory::createInstance(
    const GameDifficulty& difficulty, framework::VelmoriaRandom& random, ProtocolTextLookup& game) {
    const LocaleDefinition* locale = shell::VelmoriaSettings::getInstance()->getLocaleDefinition();
    if (locale == nullptr) throw ruv::StateError(String(u"Couldn't get a generator for locale null"));
    return createInstance(difficulty, random, game, *locale);
}

std::unique_ptr<ProtocolGameState> ProtocolGameState::ProtocolGameStateFactory::createInstance(
    const GameDifficulty& difficulty, framework::VelmoriaRandom& random, ProtocolTextLookup& game,
    const LocaleDefinition& locale) {
    return std::make_unique<ProtocolGameState>(difficulty, random, game, locale);
}

ProtocolGameState::ProtocolGameState(const GameDifficulty& difficulty, framework::VelmoriaRandom& random,
                                     ProtocolTextLookup& game, const LocaleDefinition& locale)
    : protocolGame_(&game), difficulty_(&difficulty), random_(&random) {
    const LocaleGenerator* row = LocaleGenerator::getGeneratorForLocale(locale);
    if (row == nullptr) throw ruv::StateError(String(u"Couldn't get a generator for locale ") + locale.name());
    // The generator must exist before setNewRound, which uses it at once. Its callbacks can
    // already run inside this constructor: virtual calls reach this class's overrides here, and
    // the counters have their zero initialisers.
    protocolGenerator_ = row->createGenerator(random, difficulty, *this);
    setNewRound();
}

void ProtocolGameState::setNewRound() {
    using Definition = LevelDefinition::DifficultyDefinition;
    // Returning before anything is cleared is what keeps the previous round. In the constructor
    // there is none, so the lists and the text stay empty.
    const Definition* definition = Definition::getDefinitionByDifficulty(*difficulty_);
    if (definition == nullptr) {
        shell::Log::err(TAG, String(u"Cannot find difficulty definition diff: ") + difficulty_->name());
        return;
    }
    prepositions_.clear();
    objectsCnt_ = definition->getObjectsCountByRound(playedRound_);
    // A first template is chosen without BETWEEN, because its preposition count decides how many
    // to draw.
    protocolGenerator_->setSentenceByObjectsCnt(objectsCnt_, 0, *random_);
    const int32_t n = protocolGenerator_->getProtocolText()->getPrepositionsCount();
    betweenCnt_ = setPrepositions(n, definition->getMaxBetweenPrepositionByRound(playedRound_));
    if (betweenCnt_ != 0) {
        // The generator adds one object of its own for each BETWEEN.
        objectsCnt_ -= betweenCnt_;
        // The smaller count needs a new template. With 4 objects and 1 BETWEEN drawn, setObjects
        // picks 3 and the generator supplies the fourth.
        protocolGenerator_->setSentenceByObjectsCnt(objectsCnt_, betweenCnt_, *random_);
        const auto m = static_cast<size_t>(protocolGenerator_->getProtocolText()->getPrepositionsCount());
        // The new template may want more prepositions than were drawn. The top-up passes 0 for
        // BETWEEN, so betweenCnt_ stays true. Surplus entries are then erased from the front: with
        // m = 2, the queue LEFT, BETWEEN, RIGHT becomes BETWEEN, RIGHT.
        if (prepositions_.size() < m) setPrepositions(static_cast<int32_t>(m - prepositions_.size()), 0);
        // BETWEEN entries stay, even when the queue then remains longer than m.
        for (auto it = prepositions_.begin(); prepositions_.size() > m && it != prepositions_.end();)
            it = *it != &Preposition::BETWEEN ? prepositions_.erase(it) : it + 1;
    }
    // Uses the slots of the template chosen last, so this has to follow both choices above.
    setObjects(protocolGenerator_->getProtocolText()->getSentencePosition());
    protocolGenerator_->clearData();
    protocolText_ = protocolGenerator_->getProtocolMessage(*protocolGame_);
    // Counted after the text is written, so that objects the generator added through addObject are
    // included.
    sumObjectsCount_ += static_cast<int32_t>(protocolObjectTypes_.size());
}

// Appends count prepositions to the queue and returns how many are BETWEEN. Once maxBetween of
// them are drawn, the flag given to the draw turns false; a limit of 0 makes it false from the
// start.
int32_t ProtocolGameState::setPrepositions(int32_t count, int32_t maxBetween) {
    bool between = maxBetween != 0;
    int32_t drawn = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Preposition& p = Preposition::getRandomPreposition(*random_, between);
        if (&p != &Preposition::BETWEEN)
            addTypePrepositionCount(p);
        else if (++drawn == maxBetween)
            between = false;
        prepositions_.push_back(&p);
    }
    return drawn;
}

// Expects no BETWEEN: setPrepositions filters it out, as anything other than LEFT and RIGHT counts
// as vertical here.
void ProtocolGameState::addTypePrepositionCount(const Preposition& preposition) {
    if (&preposition == &Preposition::LEFT || &preposition == &Preposition::RIGHT)
        ++horizontalPreposition_;
    else
        ++verticalPreposition_;
}

// Fills the slots in one pass over the shuffled types, testing each type against the next open
// slot alone. With slots FLOOR, then wall, and types A (wall), B (floor), C (wall), A is passed
// over, B and C are taken, and A stays among the other objects for the generator.
void ProtocolGameState::setObjects(const std::vector<SP>& positions) {
    protocolObjectTypes_.clear();
    anotherObjectTypes_ = LevelDefinition::getObjectsByDifficulty(*difficulty_);
    shuffleList(anotherObjectTypes_, *random_);
    for (auto it = anotherObjectTypes_.begin();
         it != anotherObjectTypes_.end() && std::cmp_less(protocolObjectTypes_.size(), objectsCnt_);) {
        const Type* t = *it;
        const size_t k = protocolObjectTypes_.size();
        // Once the template has no slot left nothing fits, so the round gets fewer objects than
        // objectsCnt_ and the error below is logged.
        const bool fits = k < positions.size() &&
                          (positions[k] == SP::FLOOR ? t->checkPosition(RoomPosition::FLOOR)
                                                     : t->checkPosition(RoomPosition::WALL) ||
                                                           t->checkPosition(RoomPosition::FURNITURE));
        if (fits) {
            protocolObjectTypes_.push_back(t);
            it = anotherObjectTypes_.erase(it);
        } else {
            ++it;
        }
    }
    if (std::cmp_less(protocolObjectTypes_.size(), objectsCnt_))
        shell::Log::err(TAG, String(u"Cannot find all objects by sentence position"));
}

bool ProtocolGameState::addVerdicts(const ObjectsController::Objects& objects) {
    bool mistake = false;
    for (const auto& [type, object] : objects) {
        if (object->isCorrect()) {
            addCorrectPosition();
        } else {
            addMistakePosition();
            // The loop goes on after a mistake, since the remaining objects still have to be
            // counted.
            mistake = true;
        }
    }
    return mistake;
}

const Preposition& ProtocolGameState::getNextPreposition() {
    if (prepositions_.empty()) throw ruv::StateError(String(u"No preposition left for the protocol"));
    // The pointer is copied before the pop, and the returned reference is to the preposition
    // itself, not to the queue entry, so it outlives the pop.
    const Preposition* p = prepositions_.front();
    prepositions_.pop_front();
    return *p;
}

void ProtocolGameState::removeObjectFromAnotherList(const Type& object) {
    // Matches by address; a type that is not in the list leaves it unchanged.
    auto it = std::find(anotherObjectTypes_.begin(), anotherObjectTypes_.end(), &object);
    if (it != anotherObjectTypes_.end()) anotherObjectTypes_.erase(it);
}

const String& ProtocolGameState::getRoomBackground() const {
    return LevelDefinition::getLevelByDifficulty(*difficulty_).getRoomTexturePath();
}

const Ratio& ProtocolGameState::getMiddleRatioInMap() const {
    return LevelDefinition::getLevelByDifficulty(*difficulty_).getMiddleRatio();
}

std::vector<const FurnitureType*> ProtocolGameState::getFurniture() const {
    return FurnitureType::getFurnitureTypesByDifficulty(*difficulty_);
}

}  // namespace velmoria::games::protocol
