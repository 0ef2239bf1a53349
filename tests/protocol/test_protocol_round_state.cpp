// The round state: the generator chosen by the settings' language row, round sizes and
// BETWEEN corrections, objects fitting their sentence positions, replay by seed, and the
// same draws as the scripted rounds the generator tests use.
#include "tests/protocol/ProtocolTestSupport.h"

#include "games/protocol/model/gameprotocol/ProtocolGameState.h"
#include "games/protocol/model/gameprotocol/generators/CZProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/DEProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/SKProtocolGenerator.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace velmoria::games::protocol::test::test_protocol_round_state {
namespace {

using LocaleDefinition = ProtocolGameState::LocaleDefinition;
using SP = ProtocolGenerator::SentencePosition;

// Both fields of a row must mean the same language: `language` picks the bundle of words and `row`
// the generator that builds sentences from them. A mixed pair would feed one language's words to
// another's grammar.
struct Language {
    ProtocolLanguage language;
    const LocaleDefinition* row;
};
// The order is relied on. The first test matches these rows by index with its list of generator
// classes, and other tests take LANGUAGES[0] for Czech and LANGUAGES[2] for German.
constexpr Language LANGUAGES[] = {{ProtocolLanguage::CS, &LocaleDefinition::cs_CZ},
                                  {ProtocolLanguage::SK, &LocaleDefinition::sk_SK},
                                  {ProtocolLanguage::DE, &LocaleDefinition::de_DE}};

// One game with everything its state draws from. Creating it already prepares round 0, so a test
// calls nextRound() only from the second round on.
struct Game {
    Game(const Language& l, const GameDifficulty& difficulty, int64_t seed)
        : random(seed), lookup(loadProtocolBundle(l.language)),
          state(ProtocolGameState::ProtocolGameStateFactory::createInstance(difficulty, random, lookup, *l.row)) {}
    // Finishes the round as the game does and prepares the next one.
    void nextRound() {
        // The round number has to advance first: setNewRound() takes no argument, so the new round
        // can get its sizes only from the number the state already holds. Swapped, the second
        // round would be prepared with the sizes of the first.
        state->addPlayedRound();
        state->setNewRound();
    }
    // Declared before `state` on purpose. Members are initialised in declaration order, so the
    // generator and the lookup exist when the factory receives them, and they are destroyed only
    // after the state.
    framework::VelmoriaRandom random;
    BundleTextLookup lookup;
    std::unique_ptr<ProtocolGameState> state;
};

// Prepositions are compared by address, since each is a single shared constant; a copied
// Preposition would not be found. The search covers the pairs of every object type in the solution
// and stops at the first hit.
bool solutionHas(ProtocolGenerator& generator, const Preposition& preposition) {
    for (const auto& [type, pairs] : generator.getController().getSolution())
        for (const PositionPair& p : pairs)
            if (&p.getPreposition() == &preposition) return true;
    return false;
}

TEST(ProtocolRoundState, TheLanguageRowChoosesTheGeneratorByIdentity) {
    // Entry i is the class expected for LANGUAGES[i], so a new language needs a row in both arrays
    // at the same place.
    const std::type_info* kinds[] = {&typeid(CZProtocolGenerator), &typeid(SKProtocolGenerator),
                                     &typeid(DEProtocolGenerator)};
    for (size_t i = 0; i < std::size(LANGUAGES); ++i) {
        Game g(LANGUAGES[i], GameDifficulty::EASY, 3);
        ProtocolGenerator& generator = g.state->getProtocolGenerator();
        // typeid on a reference to a polymorphic object gives its dynamic class, so a generator of
        // a common base or of a sibling language fails here.
        EXPECT_EQ(typeid(generator), *kinds[i]);
    }
    // SYSTEM stands for a language but is none of the rows.
    framework::VelmoriaRandom random(3);
    // The Czech words are only there to give the factory a lookup; the failure must come from the
    // SYSTEM row alone.
    BundleTextLookup lookup(loadProtocolBundle(ProtocolLanguage::CS));
    // Caught by hand instead of with EXPECT_THROW because the message is checked too: it has to
    // name the locale that had no generator.
    try {
        ProtocolGameState::ProtocolGameStateFactory::createInstance(GameDifficulty::EASY, random, lookup,
                                                                    LocaleDefinition::SYSTEM);
        FAIL() << "no generator expected";
    } catch (const ruv::StateError& e) {
        EXPECT_EQ(std::string(e.what()), "Couldn't get a generator for locale SYSTEM");
    }
    // The plain lookup answers null for the same row for which the factory throws, so a direct
    // caller has to test the pointer.
    EXPECT_EQ(ProtocolGameState::LocaleGenerator::getGeneratorForLocale(LocaleDefinition::SYSTEM), nullptr);
}

// Over seeds, languages and difficulties: every round's objects fit their sentence
// positions, the queue is used up, and three rounds count exactly the round sizes
// (the objects a BETWEEN brings included).
TEST(ProtocolRoundState, RoundsFillTheirSizesWithFittingObjects) {
    for (const Language& l : LANGUAGES)
        for (const GameDifficulty* difficulty : PLAY_DIFFICULTIES)
            for (int64_t seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE(std::string(text::languageCode(l.language)) + " " + difficulty->name().toUtf8() + " " +
                             std::to_string(seed));
                Game g(l, *difficulty, seed);
                // A pointer because a difficulty outside play has no definition; the tables test
                // gets null for TUTORIAL.
                const auto* definition = LevelDefinition::DifficultyDefinition::getDefinitionByDifficulty(*difficulty);
                for (int32_t round = 0; round < 3; ++round) {
                    // Round 0 came with the constructor; calling nextRound() here as well would
                    // shift every size by one round.
                    if (round > 0) g.nextRound();
                    ProtocolGameState& s = *g.state;
                    // An assertion and not an expectation, because each size below is looked up by
                    // this round number.
                    ASSERT_EQ(s.getPlayedRound(), round);
                    EXPECT_TRUE(s.getPrepositions().empty());
                    // Each BETWEEN brings one object beyond those the sentences place, so the two
                    // counts add up to the round size. A hard last round with two of them has 5 +
                    // 2 = 7.
                    EXPECT_EQ(s.getObjectsCnt() + s.getBetweenCnt(), definition->getObjectsCountByRound(round));
                    // Only an upper bound can be checked, as the number of BETWEEN is drawn from
                    // the seed.
                    EXPECT_LE(s.getBetweenCnt(), definition->getMaxBetweenPrepositionByRound(round));
                    ASSERT_EQ(s.getProtocolObjectTypes().size(),
                              static_cast<size_t>(definition->getObjectsCountByRound(round)));
                    const auto& positions = s.getProtocolGenerator().getProtocolText()->getSentencePosition();
                    // There is one sentence position for each object without the extra ones, so
                    // this size is at most that of the object list, and the index k below stays
                    // inside both.
                    ASSERT_EQ(positions.size(), static_cast<size_t>(s.getObjectsCnt()));
                    // The first objects are matched to the positions in order. Extra objects
                    // brought by BETWEEN come after them and are not looked at here: with 5
                    // positions and 7 objects, indices 5 and 6 are left out.
                    for (size_t k = 0; k < positions.size(); ++k) {
                        const GameObjectType& t = *s.getProtocolObjectTypes()[k];
                        // Any position other than FLOOR leaves open whether the object goes on a
                        // wall or on a piece of furniture, so being allowed on one of the two is
                        // enough.
                        if (positions[k] == SP::FLOOR)
                            EXPECT_TRUE(t.checkPosition(RoomPosition::FLOOR)) << t.name();
                        else
                            EXPECT_TRUE(t.checkPosition(RoomPosition::WALL) || t.checkPosition(RoomPosition::FURNITURE))
                                << t.name();
                    }
                    // Taken objects and the rest of the room make the whole room.
                    EXPECT_EQ(s.getProtocolObjectTypes().size() + s.getAnotherObjectTypes().size(),
                              LevelDefinition::getObjectsByDifficulty(*difficulty).size());
                    // Checked in both directions: a counted BETWEEN must show up in the solution,
                    // and none may appear there when the count is zero.
                    EXPECT_EQ(solutionHas(s.getProtocolGenerator(), Preposition::BETWEEN), s.getBetweenCnt() > 0);
                }
                // nextRound() ran only twice, so the sum already includes the third round, which
                // is prepared but not finished.
                EXPECT_EQ(g.state->getSumObjectsCount(), definition->getSumObjectCount());
            }
}

TEST(ProtocolRoundState, EasySecondRoundHasNoBetween) {
    // The number of BETWEEN is drawn, so one seed without any would prove little; twenty make a
    // limit above zero likely to show.
    for (int64_t seed = 1; seed <= 20; ++seed) {
        Game g(LANGUAGES[0], GameDifficulty::EASY, seed);
        g.nextRound();
        EXPECT_EQ(g.state->getObjectsCnt(), 4);
        EXPECT_EQ(g.state->getBetweenCnt(), 0);
        EXPECT_FALSE(solutionHas(g.state->getProtocolGenerator(), Preposition::BETWEEN));
    }
}

TEST(ProtocolRoundState, TwoBetweenOnHardLastRoundChooseATextForFive) {
    // Two BETWEEN turn up only with some seeds, so the test searches for them and stops after
    // three hits to stay quick.
    int found = 0;
    for (int64_t seed = 1; seed <= 200 && found < 3; ++seed) {
        Game g(LANGUAGES[0], GameDifficulty::HARD, seed);
        g.nextRound();
        g.nextRound();
        if (g.state->getBetweenCnt() != 2) continue;
        ++found;
        EXPECT_EQ(g.state->getObjectsCnt(), 5);
        // The text is chosen for the five objects the sentences place, not for the seven in the
        // round; a text for seven would have positions the first five objects cannot fill.
        EXPECT_EQ(g.state->getProtocolGenerator().getProtocolText()->getObjectsCount(), 5);
        EXPECT_EQ(g.state->getProtocolObjectTypes().size(), 7u);
    }
    // Without this the test would pass having checked nothing if no seed ever gave two.
    EXPECT_GT(found, 0) << "no seed drew two BETWEEN";
}

// The state draws what the scripted rounds draw, in the same order: same text, same
// objects, same counters, and the random generators stay in step.
TEST(ProtocolRoundState, DrawsInTheOrderOfTheScriptedRounds) {
    for (const Language& l : LANGUAGES)
        for (const GameDifficulty* difficulty : PLAY_DIFFICULTIES)
            for (int64_t seed : {2, 9}) {
                SCOPED_TRACE(std::string(text::languageCode(l.language)) + " " + difficulty->name().toUtf8());
                Game g(l, *difficulty, seed);
                // The scripted round has its own random generator with the same seed, so the two
                // sides agree only if they draw the same things in the same order.
                ScriptedRound r(l.language, *difficulty, seed);
                for (int32_t round = 0; round < 3; ++round) {
                    if (round > 0) g.nextRound();
                    r.setNewRound(round);
                    EXPECT_EQ(g.state->getProtocolText(), r.protocolText);
                    // The lists hold pointers to catalogue rows, so this compares both which
                    // objects were taken and their order.
                    EXPECT_EQ(g.state->getProtocolObjectTypes(), r.objects);
                    EXPECT_EQ(g.state->getAnotherObjectTypes(), r.others);
                    EXPECT_EQ(g.state->getHorizontalPreposition(), r.horizontal);
                    EXPECT_EQ(g.state->getVerticalPreposition(), r.vertical);
                    // Catches a surplus or missing draw even when the round's results agree. Each
                    // side is advanced by exactly one draw, so the comparison itself does not put
                    // the next round out of step, and the wide range makes a chance match
                    // unlikely.
                    EXPECT_EQ(g.random.nextInt(1 << 30), r.random.nextInt(1 << 30)) << "draws out of step";
                }
            }
}

TEST(ProtocolRoundState, SameSeedReplaysTheGameAndCountersRunOverIt) {
    Game a(LANGUAGES[2], GameDifficulty::BONUS, 42), b(LANGUAGES[2], GameDifficulty::BONUS, 42);
    for (int32_t round = 0; round < 3; ++round) {
        if (round > 0) {
            // Only game `a` records mistakes, which shows that counting them uses no random draw:
            // the texts and objects of both games must still match afterwards.
            a.state->addMistakeRound();
            a.nextRound();
            b.nextRound();
        }
        EXPECT_EQ(a.state->getProtocolText(), b.state->getProtocolText());
        EXPECT_EQ(a.state->getProtocolObjectTypes(), b.state->getProtocolObjectTypes());
    }
    a.state->addCorrectPosition();
    a.state->addCorrectPosition();
    a.state->addMistakePosition();
    EXPECT_EQ(a.state->getCorrectPosition(), 2);
    EXPECT_EQ(a.state->getMistakePosition(), 1);
    // The mistakes were added before the second and the third round, so the counter has to survive
    // setNewRound() to reach 2.
    EXPECT_EQ(a.state->getMistakeRound(), 2);
    EXPECT_EQ(b.state->getMistakeRound(), 0);
    EXPECT_EQ(a.state->getPlayedRound(), 2);
}

// The check counts every verdict at once: a wrong last object counts even when the next
// round starts before its colour step.
TEST(ProtocolRoundState, VerdictsCountedAtTheCheck) {
    struct Verdict : CheckedObject {
        explicit Verdict(bool c) : correct(c) {}
        const GameObjectType& getType() const override { return GameObjectType::BEAR; }
        const FurnitureType* getFurnitureType() const override { return nullptr; }
        const WallType* getWallPositionType() const override { return nullptr; }
        Point getCenterScreenPosition() const override { return {0, 0}; }
        Point getFurniturePosition() const override { return {0, 0}; }
        float getX() const override { return 0; }
        float getY() const override { return 0; }
        float getImageWidth() const override { return 1; }
        float getImageHeight() const override { return 1; }
        void setCorrect(bool c) override { correct = c; }
        bool isCorrect() const override { return correct; }
        bool correct;
    };
    Game g(LANGUAGES[0], GameDifficulty::EASY, 1);
    Verdict right(true), wrongLast(false);
    // True means that at least one verdict in this list was wrong. The two right ones before the
    // wrong one are still counted, giving 2 correct and 1 mistake.
    EXPECT_TRUE(g.state->addVerdicts({{&GameObjectType::BEAR, &right}, {&GameObjectType::DOG, &right},
                                      {&GameObjectType::DRUM, &wrongLast}}));
    EXPECT_EQ(g.state->getCorrectPosition(), 2);
    EXPECT_EQ(g.state->getMistakePosition(), 1);
    // The counters add up over calls, 2 + 1 = 3 correct, while the result speaks only of this
    // list: the earlier mistake does not make it true again.
    EXPECT_FALSE(g.state->addVerdicts({{&GameObjectType::BEAR, &right}}));
    EXPECT_EQ(g.state->getCorrectPosition(), 3);
    EXPECT_EQ(g.state->getMistakePosition(), 1);
}

TEST(ProtocolRoundState, RoomOfTheDifficulty) {
    struct Case {
        const GameDifficulty* difficulty;
        const char* background;
        bool furniture;
    };
    for (const Case& c : {Case{&GameDifficulty::EASY, "gfx/screen/background_toy_store", false},
                          Case{&GameDifficulty::MEDIUM, "gfx/screen/background_junk_shop", true},
                          Case{&GameDifficulty::HARD, "gfx/screen/laboratory", true},
                          Case{&GameDifficulty::BONUS, "gfx/screen/traveler_room", true}}) {
        Game g(LANGUAGES[0], *c.difficulty, 1);
        EXPECT_EQ(g.state->getRoomBackground().toUtf8(), c.background);
        // The easy room must have an empty furniture list and the others a filled one, hence the
        // negated flag.
        EXPECT_EQ(g.state->getFurniture().empty(), !c.furniture);
        EXPECT_EQ(g.state->getMiddleRatioInMap(), (Ratio{0.5f, 0.3f}));
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_round_state
