// Writing one protocol round per language: template choice, prepositions, objects and
// the text through the word bundle (the round preparation runs on the main thread from
// round 2 on, so it has to stay well under a frame budget).
#include "games/protocol/model/gameprotocol/LevelDefinition.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolRoundSource.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/Shuffle.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"
#include "games/protocol/text/ProtocolTexts.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/data/I18NBundle.h"
#include "engine/data/Locale.h"
#include "engine/data/Streams.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

using namespace velmoria::games::protocol;
using velmoria::model::definitions::GameDifficulty;

// Measures how long it takes to write the text of one protocol round in a given language.
// WordsFile feeds the word bundle from text held in the program, and Round plays the game's part
// towards the generator. Its write method picks the sentence, queues prepositions and chooses
// objects; the generator then has that data available through the ProtocolRoundSource methods
// while it builds the message.
class WordsFile : public ruv::data::I18NBundle::BaseFile {
public:
    explicit WordsFile(text::ProtocolLanguage language) : language_(language) {}
    ruv::String name() const override { return ruv::String(u"protocol"); }
    ruv::String path() const override { return ruv::String(u"protocol"); }
    ruv::Ref<ruv::data::Reader> reader(const ruv::String& sibling, const ruv::String&) const override {
        // Only a sibling whose name contains the language code gets the text; any other name fails
        // as a missing file would.
        if (!sibling.contains(ruv::String::fromUtf8(text::languageCode(language_))))
            throw ruv::IOException(ruv::String(u"no file ") + sibling);
        return ruv::make<ruv::data::StringReader>(ruv::String::fromUtf8(text::protocolProperties(language_)));
    }

private:
    text::ProtocolLanguage language_;
};

// The hard room's last round: seven objects, up to two BETWEEN.
class Round : public ProtocolRoundSource {
public:
    // The generator receives *this before the deque and the vectors below are constructed, so
    // creating it must not call back into them. The fixed seed gives each run the same sequence of
    // random numbers.
    explicit Round(text::ProtocolLanguage language)
        : random_(42), lookup_(ruv::data::I18NBundle::createBundle(
                           WordsFile(language), ruv::data::Locale(ruv::String::fromUtf8(text::languageCode(language))))),
          generator_(text::createProtocolGenerator(language, random_, GameDifficulty::HARD, *this)) {}

    ruv::String write() {
        // Must come first: the counts and positions read below belong to the sentence chosen here.
        generator_->setSentenceByObjectsCnt(7, 0, random_);
        prepositions_.clear();
        for (int32_t i = 0; i < generator_->getProtocolText()->getPrepositionsCount(); ++i)
            prepositions_.push_back(&Preposition::getRandomPreposition(random_, false));
        objects_.clear();
        others_ = LevelDefinition::getObjectsByDifficulty(GameDifficulty::HARD);
        shuffleList(others_, random_);
        const auto& positions = generator_->getProtocolText()->getSentencePosition();
        // One pass over the shuffled list fills the positions in order, and an object that does
        // not fit the current position is not tried again for a later one. With positions FLOOR,
        // FURNITURE and objects A (furniture only), B (floor), C (furniture), A is passed over, B
        // and C are taken, and A stays in others_. If the list runs out first, objects_ ends up
        // shorter than positions.
        for (auto it = others_.begin(); it != others_.end() && objects_.size() < positions.size();) {
            const bool floor = positions[objects_.size()] == ProtocolGenerator::SentencePosition::FLOOR;
            if ((*it)->checkPosition(floor ? RoomPosition::FLOOR : RoomPosition::FURNITURE)) {
                objects_.push_back(*it);
                it = others_.erase(it);
            } else {
                ++it;
            }
        }
        generator_->clearData();
        return generator_->getProtocolMessage(lookup_);
    }

    std::vector<const Type*>& getProtocolObjectTypes() override { return objects_; }
    // The queue must not be empty here; write refills it each round with one entry per preposition
    // of the sentence.
    const Preposition& getNextPreposition() override {
        const Preposition* p = prepositions_.front();
        prepositions_.pop_front();
        return *p;
    }
    std::vector<const Type*>& getAnotherObjectTypes() override { return others_; }
    // Matches by address, and the object must still be in the list, because erasing end() is
    // undefined.
    void removeObjectFromAnotherList(const Type& object) override {
        others_.erase(std::find(others_.begin(), others_.end(), &object));
    }
    void addObject(const Type& object) override { objects_.push_back(&object); }
    int32_t getHorizontalPreposition() const override { return 1; }
    int32_t getVerticalPreposition() const override { return 1; }

private:
    // Declared before generator_, which is built with a reference to it; members are initialised
    // in declaration order.
    velmoria::framework::VelmoriaRandom random_;
    BundleTextLookup lookup_;
    std::unique_ptr<ProtocolGenerator> generator_;
    std::deque<const Preposition*> prepositions_;
    std::vector<const Type*> objects_, others_;
};

// The Round is built once outside the loop, so loading the bundle is not timed. Its random state
// carries on between iterations, so the time is an average over varying rounds.
void BM_ProtocolRound(benchmark::State& state) {
    Round round(static_cast<text::ProtocolLanguage>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(round.write());
}
BENCHMARK(BM_ProtocolRound)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"cs_sk_de"})->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines the program's main, so no other file linked into the same program may do so.
BENCHMARK_MAIN();
