/*
 * Maps each protocol language to its code, word list and generator, and works out which text keys
 * a generator asks for. The key walk builds a real generator over an empty round and calls its
 * text methods for the grammar tables' rows. A recording lookup stands in for the screen's texts
 * and collects each key on the way. The result is a sorted set, so a key asked for many times
 * appears once.
 */
#include "games/protocol/text/ProtocolTexts.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolRoundSource.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "games/protocol/model/gameprotocol/generators/CZProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/DEProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/SKProtocolGenerator.h"
#include "games/protocol/text/ProtocolWordsCs.h"
#include "games/protocol/text/ProtocolWordsDe.h"
#include "games/protocol/text/ProtocolWordsSk.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"

#include <map>

namespace velmoria::games::protocol::text {

namespace {

// Answers from the word list and notes every key asked for.
class RecordingLookup : public ProtocolTextLookup {
public:
    explicit RecordingLookup(ProtocolLanguage language) {
        // A key listed twice keeps its last text here, while protocolProperties writes a line for
        // both.
        for (const ProtocolWord& w : protocolWords(language)) words_[w.key] = w.text;
    }
    ruv::String getText(const ruv::String& key) override {
        const std::string k = key.toUtf8();
        // The key is noted before the search, so a word absent from the list is still reported as
        // required.
        keys.insert(k);
        auto it = words_.find(k);
        // The filler "x" keeps the grammar code supplied with a non-empty text when a word is
        // absent, so the walk can go on to further keys.
        return ruv::String::fromUtf8(it == words_.end() ? std::string("x") : it->second);
    }
    ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>&) override {
        // The arguments are dropped because the walk needs the key, not the finished sentence.
        return getText(key);
    }
    std::set<std::string> keys;

private:
    std::map<std::string, std::string> words_;
};

// A round with no objects of its own: the key walk asks nothing of it.
class EmptyRound : public ProtocolRoundSource {
public:
    // Both list getters hand out the same vector, so an entry added through one would show up in
    // the other. The walk relies on it staying empty.
    std::vector<const Type*>& getProtocolObjectTypes() override { return none_; }
    const Preposition& getNextPreposition() override { return Preposition::NONE; }
    std::vector<const Type*>& getAnotherObjectTypes() override { return none_; }
    void removeObjectFromAnotherList(const Type&) override {}
    void addObject(const Type&) override {}
    int32_t getHorizontalPreposition() const override { return 0; }
    int32_t getVerticalPreposition() const override { return 0; }

private:
    std::vector<const Type*> none_;
};

}  // namespace

const char* languageCode(ProtocolLanguage language) {
    switch (language) {
        case ProtocolLanguage::CS: return "cs";
        case ProtocolLanguage::SK: return "sk";
        case ProtocolLanguage::DE: return "de";
    }
    // Reached only by a value outside the enum. The word list and the generator fall back to Czech
    // in the same way, so the three stay in step.
    return "cs";
}

std::span<const ProtocolWord> protocolWords(ProtocolLanguage language) {
    switch (language) {
        case ProtocolLanguage::CS: return WORDS_CS;
        case ProtocolLanguage::SK: return WORDS_SK;
        case ProtocolLanguage::DE: return WORDS_DE;
    }
    return WORDS_CS;
}

std::string protocolProperties(ProtocolLanguage language) {
    std::string out;
    for (const ProtocolWord& w : protocolWords(language)) out += std::string(w.key) + "=" + w.text + "\n";
    return out;
}

std::unique_ptr<ProtocolGenerator> createProtocolGenerator(ProtocolLanguage language,
                                                           framework::VelmoriaRandom& random,
                                                           const model::definitions::GameDifficulty& difficulty,
                                                           ProtocolRoundSource& source) {
    switch (language) {
        case ProtocolLanguage::SK: return std::make_unique<SKProtocolGenerator>(random, difficulty, source);
        case ProtocolLanguage::DE: return std::make_unique<DEProtocolGenerator>(random, difficulty, source);
        // Czech leaves the switch and shares the final return with values outside the enum.
        case ProtocolLanguage::CS: break;
    }
    return std::make_unique<CZProtocolGenerator>(random, difficulty, source);
}

std::set<std::string> requiredProtocolKeys(ProtocolLanguage language) {
    // The generator is declared after the random source and the round it receives, so it is
    // destroyed before them. The fixed seed gives each run the same random source.
    framework::VelmoriaRandom random(1);
    EmptyRound round;
    auto generator = createProtocolGenerator(language, random, model::definitions::GameDifficulty::MEDIUM, round);
    RecordingLookup lookup(language);
    using AOD = AbstractObjectDescriptor;
    for (const gameobjects::GameObjectType* o : gameobjects::GameObjectType::values()) {
        const AOD& d = generator->getObjectDescriptorByObjectType(*o);
        // Prepositions are compared by address, which works because values() hands out pointers to
        // the shared constants.
        for (const Preposition* p : Preposition::values())
            if (p != &Preposition::ON) generator->getObjectTextWithAdjective(lookup, *o, *p, d);
        // Pronouns and card texts do not vary by the preposition of the loop above, so one call
        // per object is enough.
        d.getPronounInflection(lookup);
        generator->getObjectCardText(lookup, *o);
    }
    for (const FurnitureType* f : FurnitureType::values())
        generator->getFurnitureTextWithAdjective(lookup, *f, Preposition::ON, generator->getFurnitureDescriptorByType(*f));
    for (const WallType* w : WallType::values())
        generator->getWallTextWithAdjective(lookup, generator->getWallDescriptorByType(*w), Preposition::ON);
    generator->getWallPreposition(lookup);
    for (const Preposition* p : Preposition::values()) p->getPrepositionText(lookup);
    // Verb forms depend on the noun type, so each verb is asked for in combination with each type.
    for (const AOD::Verb* v : AOD::Verb::values())
        for (const AOD::NounType* n : AOD::NounType::values()) v->getVerbText(lookup, *n);
    // This key and the sentence paths are asked for directly, not through a generator method.
    lookup.getText(ruv::String(u"game_protocol_text_and"));
    for (const ProtocolGenerator::Sentence* s : ProtocolGenerator::Sentence::values())
        lookup.getText(s->getResourcePath());
    return lookup.keys;
}

}  // namespace velmoria::games::protocol::text
