/*
 * Builds protocol rounds from a seed and reads the words they are written with from the generated
 * files. ScriptedRound fills its lists of prepositions and object types, and its generator takes
 * them back through the ProtocolRoundSource calls while it writes the text. Nothing is prepared
 * until setNewRound runs; before that the lists and protocolText are empty. The draws share one
 * random, so their order is part of what a seed means. PackBaseFile finds the bundle files, and
 * OverrideLookup can stand in front of a lookup to swap single words.
 */
#pragma once
// What the protocol tests share: the generated word bundles and a scripted round that
// prepares rounds the way the round state does (template, prepositions, objects) and
// serves the generator's callbacks.

#include "games/protocol/model/gameprotocol/FurnitureType.h"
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
#include "tools/assetgen/GeneratedAssets.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace velmoria::games::protocol::test {

using gameobjects::GameObjectType;
using model::definitions::GameDifficulty;
using text::ProtocolLanguage;

inline std::filesystem::path generatedBundleFile(ProtocolLanguage language) {
    return std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle" /
           (std::string(text::PROTOCOL_BUNDLE) + "_" + text::languageCode(language) + ".properties");
}

// Whether a reference tool is on the path (the tests that use one skip without it).
inline bool haveTool(const char* tool) {
    // The shell's exit status is the answer, 0 when it finds the tool; the output is thrown away.
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error, so callers have to check.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The bundle family in the generated tree; a missing sibling (the root file) is empty.
class PackBaseFile : public ruv::data::I18NBundle::BaseFile {
public:
    ruv::String name() const override { return ruv::String(u"protocol"); }
    ruv::String path() const override { return ruv::String(text::PROTOCOL_BUNDLE); }
    ruv::Ref<ruv::data::Reader> reader(const ruv::String& sibling, const ruv::String&) const override {
        // The Czech file only lends its folder, whatever language is loading; sibling decides
        // which file is read.
        const auto file = generatedBundleFile(ProtocolLanguage::CS).parent_path() / sibling.toUtf8();
        // Without this check readFile would pass a missing file off as an empty one.
        if (!std::filesystem::exists(file)) throw ruv::IOException(ruv::String(u"File not found: ") + sibling);
        return ruv::make<ruv::data::StringReader>(ruv::String::fromUtf8(readFile(file)));
    }
};

inline ruv::Ref<ruv::data::I18NBundle> loadProtocolBundle(ProtocolLanguage language) {
    // Set on the class, not on one bundle, so it is not limited to the bundle made here.
    ruv::data::I18NBundle::setExceptionOnMissingKey(true);
    return ruv::data::I18NBundle::createBundle(PackBaseFile(),
                                               ruv::data::Locale(ruv::String::fromUtf8(text::languageCode(language))));
}

// One game's rounds, prepared as the round state prepares them.
class ScriptedRound : public ProtocolRoundSource {
public:
    // The generator is given random and this round, so it is declared last: the other members
    // exist before it and outlive it.
    ScriptedRound(ProtocolLanguage language, const GameDifficulty& difficulty, int64_t seed)
        : random(seed), difficulty_(&difficulty), lookup(loadProtocolBundle(language)),
          generator(text::createProtocolGenerator(language, random, difficulty, *this)) {}

    // Prepares round `round` (0 to 2) and writes its protocol.
    void setNewRound(int32_t round) {
        const auto* definition = LevelDefinition::DifficultyDefinition::getDefinitionByDifficulty(*difficulty_);
        prepositions.clear();
        objectsCnt = definition->getObjectsCountByRound(round);
        // No BETWEEN is drawn yet, hence the 0; this first template tells how many prepositions to
        // draw.
        generator->setSentenceByObjectsCnt(objectsCnt, 0, random);
        const int32_t n = generator->getProtocolText()->getPrepositionsCount();
        betweenCnt = setPrepositions(n, definition->getMaxBetweenPrepositionByRound(round));
        if (betweenCnt != 0) {
            // Each BETWEEN drawn costs the round one object: 5 objects with 1 BETWEEN become 4,
            // and a new template is chosen for that pair of numbers.
            objectsCnt -= betweenCnt;
            generator->setSentenceByObjectsCnt(objectsCnt, betweenCnt, random);
            const size_t m = static_cast<size_t>(generator->getProtocolText()->getPrepositionsCount());
            if (prepositions.size() < m) {
                const int32_t missing = static_cast<int32_t>(m - prepositions.size());
                // Topping up with a maximum of 0 asks for no further BETWEEN, so betweenCnt still
                // fits the template.
                setPrepositions(missing, 0);
            }
            // Drops surplus from the front but spares every BETWEEN, which the template was chosen
            // for. With m = 3, LEFT, BETWEEN, FRONT, RIGHT becomes BETWEEN, FRONT, RIGHT.
            for (auto it = prepositions.begin(); prepositions.size() > m && it != prepositions.end();) {
                if (*it != &Preposition::BETWEEN)
                    it = prepositions.erase(it);
                else
                    ++it;
            }
        }
        setObjects(generator->getProtocolText()->getSentencePosition());
        generator->clearData();
        protocolText = generator->getProtocolMessage(lookup);
    }

    std::vector<const Type*>& getProtocolObjectTypes() override { return objects; }
    // Uses up the queue in drawn order; it must not be called when the queue is empty.
    const Preposition& getNextPreposition() override {
        const Preposition* p = prepositions.front();
        prepositions.pop_front();
        return *p;
    }
    std::vector<const Type*>& getAnotherObjectTypes() override { return others; }
    // Matches by address, and the type must still be in the list, since erasing at end() is
    // undefined.
    void removeObjectFromAnotherList(const Type& object) override {
        others.erase(std::find(others.begin(), others.end(), &object));
    }
    void addObject(const Type& object) override { objects.push_back(&object); }
    int32_t getHorizontalPreposition() const override { return horizontal; }
    int32_t getVerticalPreposition() const override { return vertical; }

    framework::VelmoriaRandom random;
    std::deque<const Preposition*> prepositions;
    std::vector<const Type*> objects, others;
    // After setNewRound, objectsCnt is the reduced count. The horizontal and vertical tallies
    // carry on from round to round.
    int32_t objectsCnt = 0, betweenCnt = 0, horizontal = 0, vertical = 0;
    ruv::String protocolText;

private:
    // Appends count prepositions and returns how many were BETWEEN. With a maximum of 1, drawing
    // LEFT, BETWEEN, FRONT adds one to each tally and returns 1.
    int32_t setPrepositions(int32_t count, int32_t maxBetween) {
        bool between = maxBetween != 0;
        int32_t drawn = 0;
        for (int32_t i = 0; i < count; ++i) {
            const Preposition& p = Preposition::getRandomPreposition(random, between);
            if (&p != &Preposition::BETWEEN) {
                (&p == &Preposition::LEFT || &p == &Preposition::RIGHT ? horizontal : vertical) += 1;
            } else if (++drawn == maxBetween) {
                // The maximum is reached, so later draws are made without BETWEEN.
                between = false;
            }
            prepositions.push_back(&p);
        }
        return drawn;
    }
    // Fills the template's positions in order from the shuffled types; positions needs at least
    // objectsCnt entries. For a floor slot and then another, a wall-only type, a floor type and a
    // furniture type leave the first in others and take the rest.
    void setObjects(const std::vector<ProtocolGenerator::SentencePosition>& positions) {
        objects.clear();
        others = LevelDefinition::getObjectsByDifficulty(*difficulty_);
        shuffleList(others, random);
        for (auto it = others.begin(); it != others.end() && static_cast<int32_t>(objects.size()) < objectsCnt;) {
            const Type* t = *it;
            // The number of objects chosen so far is also the index of the slot to fill next.
            const bool floor = positions[objects.size()] == ProtocolGenerator::SentencePosition::FLOOR;
            const bool fits = floor ? t->checkPosition(RoomPosition::FLOOR)
                                    : t->checkPosition(RoomPosition::WALL) || t->checkPosition(RoomPosition::FURNITURE);
            if (fits) {
                objects.push_back(t);
                // A chosen type leaves others, so the two lists never share one.
                it = others.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Kept by address, so the difficulty must outlive the round.
    const GameDifficulty* difficulty_;

public:
    BundleTextLookup lookup;
    std::unique_ptr<ProtocolGenerator> generator;
};

// The real bundle with some keys answered otherwise (a changed word shows a rule).
class OverrideLookup : public ProtocolTextLookup {
public:
    // Keeps a reference, so base must outlive this lookup.
    explicit OverrideLookup(ProtocolTextLookup& base) : base_(base) {}
    std::map<std::string, std::string> texts;
    ruv::String getText(const ruv::String& key) override {
        auto it = texts.find(key.toUtf8());
        return it == texts.end() ? base_.getText(key) : ruv::String::fromUtf8(it->second);
    }
    // Goes straight to base: entries in texts do not change formatted texts.
    ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>& words) override {
        return base_.getFormattedText(key, words);
    }

private:
    ProtocolTextLookup& base_;
};

// Holds the addresses of the constants themselves, so an entry can be compared with
// &GameDifficulty::EASY.
inline const GameDifficulty* const PLAY_DIFFICULTIES[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                                          &GameDifficulty::HARD, &GameDifficulty::BONUS};

}  // namespace velmoria::games::protocol::test
