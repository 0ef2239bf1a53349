// The protocol game's fixed tables: catalogue, furniture and walls, wall objects, rooms
// and round sizes, text and sentence templates and the sentence lists of both orders.
#include "tests/protocol/ProtocolTestSupport.h"

#include "games/protocol/model/gameprotocol/generators/CZProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/DEProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/SKProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace velmoria::games::protocol::test::test_protocol_tables {
namespace {

using PG = ProtocolGenerator;
using ruv::graphics::Color;

// Goes through the catalogue once, checking each row by itself and gathering tallies, which are
// compared with fixed totals after the loop. Adding or changing an object therefore means updating
// those totals too.
TEST(ProtocolCatalogue, PositionsPointsAndPicturesAgree) {
    const auto& all = GameObjectType::values();
    ASSERT_EQ(all.size(), 106u);
    std::map<std::string, int> combos;
    std::set<std::string> keys;
    for (const GameObjectType* t : all) {
        // A ratio is present exactly when its position is allowed. A missing one would leave
        // nothing to place the picture by, and a surplus one would suggest a place where the
        // object may not go.
        EXPECT_EQ(t->getPutRatio().has_value(), t->checkPosition(RoomPosition::FURNITURE)) << t->name();
        EXPECT_EQ(t->getWallRatio().has_value(), t->checkPosition(RoomPosition::WALL)) << t->name();
        // Everything that stands on furniture may stand on the floor too.
        if (t->checkPosition(RoomPosition::FURNITURE)) {
            EXPECT_TRUE(t->checkPosition(RoomPosition::FLOOR));
        }
        std::string combo;
        // The enum numbers are joined in the order the row lists its positions, so "021" and "012"
        // would count as different combinations.
        for (RoomPosition p : t->getCanDragPosition()) combo += std::to_string(static_cast<int>(p));
        ++combos[combo];
        keys.insert(t->getTextPath().toUtf8());
        // The cuts remove "gfx/cards/" (10 characters) and "gfx/objects/" (12), so card and room
        // picture must share the rest of the name: "gfx/cards/nutcracker" leaves "nutcracker".
        EXPECT_EQ(t->getCardTexturePath().substring(10), t->getObjectTexturePath().substring(12));
    }
    // Fewer keys than the 106 rows, because several objects share one noun and differ in their
    // description.
    EXPECT_EQ(keys.size(), 79u);
    // The five tallies add up to 42 + 57 + 4 + 1 + 2 = 106, so no row has any other combination.
    // Reading a missing key from the map yields 0 and fails the comparison.
    EXPECT_EQ(combos["0"], 42);
    EXPECT_EQ(combos["02"], 57);
    EXPECT_EQ(combos["1"], 4);
    EXPECT_EQ(combos["01"], 1);
    EXPECT_EQ(combos["021"], 2);
    // A picture's name need not follow the row's name, so it must not be derived from it.
    EXPECT_EQ(GameObjectType::SOLDIER.getCardTexturePath(), u"gfx/cards/nutcracker");
    EXPECT_EQ(GameObjectType::PILE_OF_BOOKS.getObjectTexturePath(), u"gfx/objects/stack_of_books");
    EXPECT_EQ(GameObjectType::TRAVEL_HAT.getOriginType(), 105);
    EXPECT_EQ(*GameObjectType::TRAVEL_HAT.getWallRatio(), GameObjectType::TRAVEL_HAT.getCenterRatio());
    for (const GameObjectType* t : {&GameObjectType::LIGHT_TUBE, &GameObjectType::SMOKE_TUBE, &GameObjectType::TUBE,
                                    &GameObjectType::LADY_AND_PANDA, &GameObjectType::LANDSCAPE})
        EXPECT_EQ(*t->getPutRatio(), t->getCenterRatio()) << t->name();
}

TEST(ProtocolCatalogue, FurnitureOrWallIsOneDrawOfTwoValues) {
    // Two generators with one seed: `a` goes to the code under test and `b` replays the draws
    // expected of it.
    framework::VelmoriaRandom a(7), b(7);
    std::set<RoomPosition> seen;
    for (int i = 0; i < 40; ++i) {
        const RoomPosition p = GameObjectType::LANDSCAPE.chooseFurnitureOrWallPosition(a);
        // Each choice must cost exactly one nextInt(2), with 0 meaning the wall. A second hidden
        // draw would shift `a` against `b` and soon break the match.
        EXPECT_EQ(p, b.nextInt(2) != 0 ? RoomPosition::FURNITURE : RoomPosition::WALL);
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(ProtocolCatalogue, WallObjectsAreExactlyTheWallRows) {
    // Collected by address, since catalogue rows are single shared objects. The loop below then
    // compares the descriptors with the catalogue in both directions.
    std::set<const GameObjectType*> described;
    for (const WallObjectDescriptor* w : WallObjectDescriptor::values()) described.insert(&w->getObjectType());
    for (const GameObjectType* t : GameObjectType::values()) {
        if (t->checkPosition(RoomPosition::WALL)) {
            EXPECT_TRUE(described.count(t)) << t->name();
            EXPECT_EQ(&WallObjectDescriptor::getDescriptorByType(*t).getObjectType(), t);
        } else {
            // A type that may not hang on a wall has to be refused with its name in the message.
            // ADD_FAILURE does not leave the test, so the remaining types are still checked.
            try {
                WallObjectDescriptor::getDescriptorByType(*t);
                ADD_FAILURE() << t->name();
            } catch (const ruv::StateError& e) {
                EXPECT_EQ(ruv::String(e.getMessage()), ruv::String(u"Couldn't get wall descriptor for object: ") + t->name());
            }
        }
    }
    // Agrees with the catalogue tallies that include the wall: 4 + 1 + 2 = 7.
    EXPECT_EQ(described.size(), 7u);
    const Ratio middle = WallObjectDescriptor::CUCKOO_CLOCK.getFixRatio(WallType::MIDDLE_WALL);
    EXPECT_EQ(middle, (Ratio{0.42f, 0.87f}));
    const EdgePoints& kabuki = WallObjectDescriptor::KABUKI.getEdgePoints();
    // An edge point may lie below zero, outside the object's own box, so code using these points
    // must not assume they are positive.
    EXPECT_LT(kabuki.getlBPoint(100, 200).y, 0.0f);
    EXPECT_EQ(kabuki.getrTPoint(0, 0).x, 0.0f);
}

TEST(ProtocolFurniture, DifficultyListsColoursAndWalls) {
    // No furniture is reported in two ways: an empty optional here and an empty list from the
    // second lookup. The optional has to be tested before it is read.
    EXPECT_FALSE(FurnitureType::getFurnitureByDifficulty(GameDifficulty::EASY).has_value());
    EXPECT_TRUE(FurnitureType::getFurnitureTypesByDifficulty(GameDifficulty::EASY).empty());
    EXPECT_EQ(FurnitureType::getFurnitureByDifficulty(GameDifficulty::MEDIUM)->size(), 6u);
    EXPECT_EQ(FurnitureType::getFurnitureByDifficulty(GameDifficulty::HARD)->front(), &FurnitureType::HARD_BIG_SHELF_LEFT);
    EXPECT_EQ(FurnitureType::getFurnitureByDifficulty(GameDifficulty::BONUS)->size(), 11u);
    // EASY is left out because its optional holds nothing to dereference.
    for (const GameDifficulty* d : {&GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS})
        EXPECT_EQ(*FurnitureType::getFurnitureByDifficulty(*d), FurnitureType::getFurnitureTypesByDifficulty(*d));

    const Color purple(static_cast<int32_t>(0x5900B3FFu));
    // One map colour stands for different pieces in different rooms, so a colour means nothing
    // without its difficulty.
    EXPECT_EQ(FurnitureType::getFurnitureTypeByColor(purple, GameDifficulty::HARD), &FurnitureType::HARD_BIG_SHELF_LEFT);
    EXPECT_EQ(FurnitureType::getFurnitureTypeByColor(purple, GameDifficulty::MEDIUM),
              &FurnitureType::MEDIUM_BIG_SHELF_LEFT);
    // The last digit differs by one and nothing is found: colours match exactly, without
    // tolerance. A map picture that was smoothed or rescaled would lose its pieces.
    EXPECT_EQ(FurnitureType::getFurnitureTypeByColor(Color(static_cast<int32_t>(0x5900B3FEu)), GameDifficulty::HARD),
              nullptr);
    // Whether something fits underneath is a property of the single piece. The small table of the
    // hard room refuses it, while the small table of the bonus room allows it.
    EXPECT_FALSE(FurnitureType::canPutObjectUnderFurnitures(FurnitureType::HARD_SMALL_TABLE.getColorInMap(),
                                                            GameDifficulty::HARD));
    EXPECT_TRUE(FurnitureType::canPutObjectUnderFurnitures(FurnitureType::HARD_BIG_TABLE.getColorInMap(),
                                                           GameDifficulty::HARD));
    EXPECT_TRUE(FurnitureType::canPutObjectUnderFurnitures(FurnitureType::BONUS_SMALL_TABLE.getColorInMap(),
                                                           GameDifficulty::BONUS));

    // A left shelf's colour: the left wall's right top corner lies at x 353 in a room 1000 wide.
    const Color left = FurnitureType::MEDIUM_BIG_SHELF_LEFT.getColorInMap();
    struct Case {
        const GameDifficulty* difficulty;
        Color color;
        float x;
        const WallType* wall;
    };
    // At x 300 the point is left of the corner at 353 and belongs to the left wall; at 400 the
    // same shelf is on the middle wall. The right shelf changes walls between 600 and 700. The
    // last two rows expect null because those rooms do not split furniture by wall.
    const Case cases[] = {
        {&GameDifficulty::MEDIUM, left, 300, &WallType::LEFT_WALL},
        {&GameDifficulty::MEDIUM, left, 400, &WallType::MIDDLE_WALL},
        {&GameDifficulty::MEDIUM, FurnitureType::MEDIUM_SMALL_SHELF_RIGHT.getColorInMap(), 700, &WallType::RIGHT_WALL},
        {&GameDifficulty::MEDIUM, FurnitureType::MEDIUM_SMALL_SHELF_RIGHT.getColorInMap(), 600, &WallType::MIDDLE_WALL},
        {&GameDifficulty::HARD, left, 300, nullptr},
        {&GameDifficulty::BONUS, FurnitureType::BONUS_BIG_TABLE.getColorInMap(), 300, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FurnitureType::getFurnitureWallByColor(c.color, ruv::math::Vector2(c.x, 400), 1000, 600, *c.difficulty),
                  c.wall)
            << c.x;
    // The value is above the largest int32_t, so the literal is unsigned and cast to keep its bit
    // pattern as a negative number.
    EXPECT_EQ(WallType::getWallTypeByColor(Color(static_cast<int32_t>(0xFF00FFFFu))), &WallType::MIDDLE_WALL);
    // Not every room has edge points for its walls, so the pointer must be tested before use.
    EXPECT_EQ(WallType::LEFT_WALL.getEdgePointsByDifficulty(GameDifficulty::HARD), nullptr);
    EXPECT_EQ(WallType::LEFT_WALL.getEdgePointsByDifficulty(GameDifficulty::EASY), nullptr);
}

TEST(ProtocolLevels, RoomsAndRoundSizes) {
    using L = LevelDefinition::Level;
    using D = LevelDefinition::DifficultyDefinition;
    // Level indices must run from 0 in the order of PLAY_DIFFICULTIES. The increment inside the
    // macro is fine because EXPECT_EQ evaluates its arguments once.
    int32_t index = 0;
    for (const GameDifficulty* d : PLAY_DIFFICULTIES) EXPECT_EQ(L::getLevelIndexByDifficulty(*d), index++);
    // The three lookups report an unknown difficulty differently: -1, null and an exception. A
    // caller has to handle the form of the one it uses.
    EXPECT_EQ(L::getLevelIndexByDifficulty(GameDifficulty::TUTORIAL), -1);
    EXPECT_EQ(D::getDefinitionByDifficulty(GameDifficulty::TUTORIAL), nullptr);
    EXPECT_THROW(LevelDefinition::getObjectsByDifficulty(GameDifficulty::TUTORIAL), ruv::ArgumentError);
    EXPECT_EQ(D::MEDIUM.getSumObjectCount(), 15);
    // Rounds count from 0, so this is the second easy round, the one the round state test expects
    // to be without BETWEEN.
    EXPECT_EQ(D::EASY.getMaxBetweenPrepositionByRound(1), 0);
    EXPECT_EQ(D::BONUS.getMaxBetweenPrepositionByRound(0), 0);
    // In the order of PLAY_DIFFICULTIES, and equal to what a round's taken and remaining objects
    // add up to.
    const size_t sizes[] = {30, 29, 26, 23};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(LevelDefinition::getObjectsByDifficulty(*PLAY_DIFFICULTIES[i]).size(), sizes[i]);
    // The same catalogue row may belong to more than one room, so an object does not identify its
    // difficulty.
    for (const GameDifficulty* d : {&GameDifficulty::MEDIUM, &GameDifficulty::BONUS}) {
        const auto& objects = LevelDefinition::getObjectsByDifficulty(*d);
        EXPECT_NE(std::find(objects.begin(), objects.end(), &GameObjectType::CHESS_TABLE), objects.end());
    }
    EXPECT_EQ(LevelDefinition::getLevelByDifficulty(GameDifficulty::HARD).getRoomTexturePath(), u"gfx/screen/laboratory");
}

TEST(ProtocolTemplates, SentenceTablesKeepTheirInvariants) {
    // Both sizes are assertions because other tables are indexed by the ordinals of these rows.
    ASSERT_EQ(PG::ProtocolText::values().size(), 32u);
    ASSERT_EQ(PG::Sentence::values().size(), 26u);
    for (const PG::Sentence* s : PG::Sentence::values()) {
        const auto& types = s->getTextTypes();
        // The count is stored beside the list of parts it describes, so the two could drift apart
        // when a sentence is edited.
        EXPECT_EQ(s->getFurnitureCnt(), std::count(types.begin(), types.end(), PG::TextType::Furniture_Wall));
        // Merging needs two places to join, so exactly the sentences with two furniture parts
        // allow it.
        EXPECT_EQ(s->isCanBeMerge(), s->getFurnitureCnt() == 2) << s->name();
        for (size_t j = 0; j < types.size(); ++j)
            if (types[j] == PG::TextType::Preposition) {
                // A preposition relates an object to the one named right after it. at() throws if
                // the preposition is the last part, where [] would read past the end.
                EXPECT_EQ(types.at(j + 1), PG::TextType::Object);
            }
        // Only mergeable sentences are asked for an alternative, which is recognised by the
        // suffix: S2_FW_C_1 leads to S2_FW_C_1_A.
        if (s->isCanBeMerge()) {
            EXPECT_EQ(PG::Sentence::getAlternativeSentence(*s).name(), s->name() + u"_A");
        }
    }
    EXPECT_EQ(PG::Sentence::A3_FF_C_1.getResourcePath(), u"game_protocol_sentence_a3_ff_c_1");

    // Both orders: every row names its template's objects, places floor objects only,
    // puts each furniture object once on a piece, and finds its alternatives.
    struct Order {
        const char* name;
        // The rows lie parallel to ProtocolText and are found by its ordinal.
        const std::vector<PG::TableTextDescriptor>* rows;
        const std::vector<PG::TextType>& (*types)(const PG::Sentence&);
    };
    // Czech and Slovak take the order of the parts from the sentence itself, German from its own
    // table by the sentence's ordinal. The lambdas return references, so no list is copied and
    // none dies while it is being read.
    const Order orders[] = {
        {"cs/sk", &PG::CZSKTextDescriptor(), [](const PG::Sentence& s) -> const auto& { return s.getTextTypes(); }},
        {"de", &DEProtocolGenerator::DETextDescriptor(),
         [](const PG::Sentence& s) -> const auto& { return DEProtocolGenerator::DESentenceDescriptor()[s.ordinal()]; }},
    };
    for (const Order& order : orders) {
        ASSERT_EQ(order.rows->size(), 32u);
        for (const PG::ProtocolText* t : PG::ProtocolText::values()) {
            const PG::TableTextDescriptor& row = (*order.rows)[t->ordinal()];
            SCOPED_TRACE(std::string(order.name) + " " + t->name().toUtf8());
            // Object indices of one text: `named` are all that are mentioned, `placed` those given
            // a relation by a preposition, `onPiece` those put on furniture or a wall.
            std::set<int32_t> named, placed, onPiece;
            int32_t prepositions = 0;
            for (int32_t i = 0; i < row.getSentenceCnt(); ++i) {
                const PG::SentenceDescriptor& sd = row.getSentenceDescriptors()[i];
                const auto& types = order.types(sd.getSentence());
                const auto& index = sd.getDescriptorIndex();
                // The two lists run in parallel: index[j] tells which object of the text part j
                // speaks about. Both are read with the same j, so unequal lengths must stop the
                // test.
                ASSERT_EQ(types.size(), index.size());
                for (size_t j = 0; j < types.size(); ++j) {
                    named.insert(index[j]);
                    const bool floor = t->getSentencePosition()[index[j]] == PG::SentencePosition::FLOOR;
                    if (types[j] == PG::TextType::Preposition) {
                        ++prepositions;
                        // insert() reports false for an index already there. An object placed by
                        // two sentences could be given relations that contradict each other.
                        EXPECT_TRUE(placed.insert(index[j]).second) << "placed twice";
                        EXPECT_TRUE(floor);
                        // The object after the preposition is the one the relation is measured
                        // from, so it has to stand on the floor as well.
                        EXPECT_EQ(t->getSentencePosition()[index[j + 1]], PG::SentencePosition::FLOOR);
                    }
                    if (types[j] == PG::TextType::Furniture_Wall) {
                        EXPECT_TRUE(onPiece.insert(index[j]).second);
                        EXPECT_FALSE(floor);
                    }
                }
                if (sd.getSentence().isCanBeMerge()) {
                    const auto& alt = row.getIndexDescriptorBySentect(PG::Sentence::getAlternativeSentence(sd.getSentence()));
                    // Compared as sets because the alternative may name the objects in another
                    // order or repeat one: {0, 0, 1, 0} and {0, 1} both speak of objects 0 and 1.
                    EXPECT_EQ(std::set<int32_t>(alt.begin(), alt.end()), std::set<int32_t>(index.begin(), index.end()));
                }
            }
            // With this count every object of the text is mentioned somewhere; an unmentioned one
            // would leave the player without a clue.
            EXPECT_EQ(static_cast<int32_t>(named.size()), t->getObjectsCount());
            EXPECT_EQ(prepositions, t->getPrepositionsCount());
            // Read both ways: an object described on a piece must have that position in the
            // template, and an object with that position must be described on a piece.
            for (int32_t i = 0; i < t->getObjectsCount(); ++i)
                EXPECT_EQ(onPiece.count(i) == 1, t->getSentencePosition()[i] == PG::SentencePosition::FURNITURE_WALL);
        }
    }
    try {
        // This text does not use the sentence, so the lookup must throw instead of returning an
        // empty list. TEXT_8_8 below does use it and shows the normal answer.
        PG::CZSKTextDescriptor()[PG::ProtocolText::TEXT_4_1.ordinal()].getIndexDescriptorBySentect(PG::Sentence::S2_FW_C_1_A);
        ADD_FAILURE();
    } catch (const ruv::StateError& e) {
        EXPECT_EQ(ruv::String(e.getMessage()), ruv::String(u"Cannot get index descriptor array for sentence: S2_FW_C_1_A"));
    }
    EXPECT_EQ(PG::CZSKTextDescriptor()[PG::ProtocolText::TEXT_8_8.ordinal()].getIndexDescriptorBySentect(
                  PG::Sentence::S2_FW_C_1_A),
              (std::vector<int32_t>{0, 0, 1, 0}));
}

TEST(ProtocolTemplates, TemplateChoiceFollowsCountsAndDifficulty) {
    // `untouched` has the same seed and is not passed to any choice, so it shows where `random`
    // stands when nothing was drawn.
    framework::VelmoriaRandom random(3), untouched(3);
    EXPECT_EQ(&PG::ProtocolText::getSentence(2, 0, random, GameDifficulty::EASY), &PG::ProtocolText::TEXT_2_1);
    EXPECT_EQ(&PG::ProtocolText::getSentence(5, 0, random, GameDifficulty::EASY), &PG::ProtocolText::TEXT_5_1);
    // Keeps replay by seed intact: a needless draw for a single candidate would shift every later
    // one in the game.
    EXPECT_EQ(random.nextInt(1000), untouched.nextInt(1000)) << "a single candidate draws nothing";
    std::set<const PG::ProtocolText*> seen;
    // Two templates fit these counts, so a choice is drawn. Sixty tries with a fixed seed must
    // meet both and no third.
    for (int i = 0; i < 60; ++i) seen.insert(&PG::ProtocolText::getSentence(4, 2, random, GameDifficulty::MEDIUM));
    EXPECT_EQ(seen, (std::set<const PG::ProtocolText*>{&PG::ProtocolText::TEXT_4_1, &PG::ProtocolText::TEXT_4_2}));
    // Counts no template fits end in an exception and not in the nearest match.
    EXPECT_THROW(PG::ProtocolText::getSentence(9, 0, random, GameDifficulty::HARD), ruv::StateError);
}

// The word tables are read by the ordinal of a catalogue or furniture row, so a missing row would
// give every later object its neighbour's words.
TEST(ProtocolTemplates, WordTablesHaveOneRowPerCatalogueRow) {
    EXPECT_EQ(CZProtocolGenerator::objectDescriptors().size(), 106u);
    EXPECT_EQ(SKProtocolGenerator::objectDescriptors().size(), 106u);
    EXPECT_EQ(DEProtocolGenerator::objectDescriptors().size(), 106u);
    for (size_t n : {CZProtocolGenerator::furnitureDescriptors().size(), SKProtocolGenerator::furnitureDescriptors().size(),
                     DEProtocolGenerator::furnitureDescriptors().size()})
        EXPECT_EQ(n, 25u);
    EXPECT_EQ(DEProtocolGenerator::DESentenceDescriptor().size(), 26u);
    // The German counts the tables state.
    int m = 0, f = 0, n = 0, plural = 0, compound = 0;
    for (const DEObjectDescriptor& d : DEProtocolGenerator::objectDescriptors()) {
        // Comparing addresses gives a bool that adds 0 or 1. The three genders sum to 37 + 49 + 20
        // = 106, so every row has one of them.
        m += &d.getVoice() == &AbstractObjectDescriptor::Voice::M;
        f += &d.getVoice() == &AbstractObjectDescriptor::Voice::F;
        n += &d.getVoice() == &AbstractObjectDescriptor::Voice::N;
        plural += &d.getNounType() == &AbstractObjectDescriptor::NounType::PLURAL;
        compound += d.isKomposita();
        // A German compound is built with its describing word, so it needs one; a plural row must
        // have none.
        if (d.isKomposita()) {
            EXPECT_FALSE(d.getAdjectives().empty());
        }
        if (&d.getNounType() == &AbstractObjectDescriptor::NounType::PLURAL) {
            EXPECT_TRUE(d.getAdjectives().empty());
        }
    }
    EXPECT_EQ(m, 37);
    EXPECT_EQ(f, 49);
    EXPECT_EQ(n, 20);
    EXPECT_EQ(plural, 6);
    EXPECT_EQ(compound, 22);
    int skPlural = 0, skDescribed = 0;
    for (const SKObjectDescriptor& d : SKProtocolGenerator::objectDescriptors()) {
        skPlural += &d.getNounType() == &AbstractObjectDescriptor::NounType::PLURAL;
        skDescribed += !d.getNextDescriptionPath().isNull();
        // Adjectives and their inflection type come together or not at all: words without a type
        // could not be inflected, and a type without words would have no use.
        EXPECT_EQ(d.getAdjectives().empty(), d.getAdjectiveInflectionType() == nullptr);
    }
    EXPECT_EQ(skPlural, 9);
    EXPECT_EQ(skDescribed, 16);
}

// A noun key is one word: every row that names it gives it one gender, one number and
// one pattern, or some of its rows inflect it wrong (the two Slovak clocks once read
// "kyvadlová hodina" beside "kukučkové hodiny").
template <class Generator>
void expectOneGrammarPerNounKey(const char* language) {
    struct Grammar {
        const AbstractObjectDescriptor::Voice* voice;
        const AbstractObjectDescriptor::NounType* number;
        // Untyped because the pattern's class differs between the languages; only its address is
        // compared.
        const void* pattern;
        std::string row;
    };
    std::map<std::string, Grammar> seen;
    // Generic in the descriptor, so one lambda serves both the object and the furniture tables of
    // a language.
    const auto check = [&](const ruv::String& key, const auto& d, const ruv::String& row) {
        const Grammar g{&d.getVoice(), &d.getNounType(), &d.getInflectionType(), row.toUtf8()};
        // emplace() keeps the first row of a key and hands it back for later ones. Each later row
        // is compared with that first one, which is enough for all rows of a key to agree.
        const auto [it, fresh] = seen.emplace(key.toUtf8(), g);
        if (fresh) return;
        EXPECT_EQ(it->second.voice, g.voice) << language << " " << key << ": " << it->second.row << " against " << g.row;
        EXPECT_EQ(it->second.number, g.number) << language << " " << key << ": " << it->second.row << " against " << g.row;
        EXPECT_EQ(it->second.pattern, g.pattern) << language << " " << key << ": " << it->second.row << " against " << g.row;
    };
    for (const GameObjectType* o : GameObjectType::values())
        check(o->getTextPath(), Generator::objectDescriptors().at(static_cast<size_t>(o->ordinal())), o->name());
    // Furniture goes into the same map, so a noun used for both an object and a piece of furniture
    // is compared across the two tables.
    for (const FurnitureType* f : FurnitureType::values())
        check(f->getTextResource(), Generator::furnitureDescriptors().at(static_cast<size_t>(f->ordinal())), f->name());
    // Rows minus distinct keys gives the number of comparisons made. The objects alone give 106 -
    // 79 = 27. It cannot wrap below zero, as each row adds at most one key.
    size_t shared = GameObjectType::values().size() + FurnitureType::values().size() - seen.size();
    EXPECT_GT(shared, 0u) << language << ": no key is shared, so nothing was compared";
}

// Each language is checked by itself, since the same key may well have another gender or number in
// the next one.
TEST(ProtocolTemplates, EachNounKeyHasOneGenderNumberAndPattern) {
    expectOneGrammarPerNounKey<CZProtocolGenerator>("cs");
    expectOneGrammarPerNounKey<SKProtocolGenerator>("sk");
    expectOneGrammarPerNounKey<DEProtocolGenerator>("de");
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_tables
