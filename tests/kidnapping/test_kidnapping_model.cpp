// The kidnapping game's tables, directions, sound packs, generators and state.

#include "app/framework/random/MediaLibraries.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/model/resolvers/ScoreResolvers.h"
#include "games/kidnapping/Properties.h"
#include "games/kidnapping/assets/KidnappingAssets.h"
#include "games/kidnapping/model/GameState.h"
#include "tests/kidnapping/TestMusic.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace velmoria::games::kidnapping::test_kidnapping_model {
namespace {

using framework::VelmoriaRandom;
using model::Direction;
using model::DirectionsHelper;
using model::DirectionSounds;
using model::GameState;
using ruv::String;
using ui::Position;
using velmoria::model::definitions::GameDifficulty;
using Def = DirectionSounds::KidnappingSoundPackDefinition;

// Recordings are counted per locale, so two are needed: HARD has 31 in Czech but 20 in German, and
// the BONUS row is checked with its 17 German ones.
const ruv::data::Locale CS(String(u"cs"), String(u"CZ"));
const ruv::data::Locale DE(String(u"de"), String(u"DE"));

// Engine strings are UTF-16; converting to a UTF-8 std::string lets the checks compare with plain
// literals and print readable failures.
std::string s(const String& t) { return ruv::utf16ToUtf8(t.view()); }

// --- pictures and sounds -----------------------------------------------------------

struct FakeScreen {
    // Echoing the path back means a library lookup yields the asset path itself, so regions can be
    // compared as text without loading a texture.
    String getScreenTextureRegion(const String& path) const { return path; }
    String getSound(const String& path) const { return path; }
};

TEST(KidnappingAssets, PictureLibraryHasThirtyTwoDistinctRegions) {
    std::vector<const framework::AssetDescription*> rows;
    for (const auto* t : TextureTypes::values()) rows.push_back(t);
    for (const auto* t : assets::TileType::values()) rows.push_back(t);
    // An ASSERT, since the count of distinct regions further down is only meaningful when exactly
    // 32 rows went in.
    ASSERT_EQ(rows.size(), 32u);
    FakeScreen screen;
    std::set<std::string> regions;
    for (const auto* row : rows) {
        // The library is built with just the row being looked up, so a hit cannot come from
        // another row. Two rows sharing one path would collapse in the set and leave fewer than 32
        // regions.
        framework::GfxLibrary<FakeScreen> library(screen, {row});
        regions.insert(s(library.getTextureRegion(*row)));
    }
    EXPECT_EQ(regions.size(), 32u);
    EXPECT_TRUE(regions.count("gfx/tiles/house3"));
    EXPECT_TRUE(regions.count("gfx/tiles/playground"));
    EXPECT_TRUE(regions.count("gfx/arrow-left-down-pressed"));
    EXPECT_TRUE(regions.count("gfx/empty_card"));
    // The tiles are expected to share one footprint, a single cell on both axes, and one vertical
    // offset.
    for (const auto* tile : assets::TileType::values()) {
        EXPECT_EQ(tile->getSwSize(), 1);
        EXPECT_EQ(tile->getSeSize(), 1);
        EXPECT_EQ(tile->getYOffset(), 78);
    }
    framework::SfxLibrary<FakeScreen> sounds(screen, {&assets::SoundType::SOUND_CORRECT, &assets::SoundType::SOUND_ERROR});
    EXPECT_EQ(s(sounds.getSound(assets::SoundType::SOUND_ERROR)), "common/sfx/error.mp3");
}

TEST(KidnappingAssets, RandomTileFollowsTheSeedAndReachesEveryRow) {
    // Two generators with equal seeds advance in lockstep, one draw call each per round. Tiles are
    // compared by address because getRandomTile hands out references to shared rows, not copies.
    VelmoriaRandom a(77), b(77);
    std::set<const assets::TileType*> seen;
    for (int i = 0; i < 400; ++i) {
        const auto& x = assets::TileType::getRandomTile(a);
        EXPECT_EQ(&x, &assets::TileType::getRandomTile(b));
        seen.insert(&x);
    }
    // 400 draws over 16 tiles average 25 per tile, so a tile missing from the set points to a draw
    // range that is too short.
    EXPECT_EQ(seen.size(), 16u);
}

// --- directions ----------------------------------------------------------------------

TEST(KidnappingDirections, OppositesAndRoads) {
    // Opposite directions share a road picture, as a line from NW to SE looks the same both ways.
    // The coordinates instead go by side: NE and SE use (230, 43), NW and SW use (29, 44).
    struct Row { const Direction* d; const Direction* opposite; const TextureTypes* road; float x, y; };
    const Row rows[] = {
        {&Direction::NW, &Direction::SE, &TextureTypes::POSITION_LINE_NWSE, 29, 44},
        {&Direction::NE, &Direction::SW, &TextureTypes::POSITION_LINE_NESW, 230, 43},
        {&Direction::SE, &Direction::NW, &TextureTypes::POSITION_LINE_NWSE, 230, 43},
        {&Direction::SW, &Direction::NE, &TextureTypes::POSITION_LINE_NESW, 29, 44},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(&r.d->getOppositeDirection(), r.opposite) << s(r.d->name());
        EXPECT_EQ(&r.d->getRoadType(), r.road);
        EXPECT_EQ(r.d->getX(), r.x);
        EXPECT_EQ(r.d->getY(), r.y);
    }
}

// The argument is the side the player came from. The answer is the other three directions,
// clockwise from the one after it: coming from SW gives NW, NE, SE. With null, as when there is no
// previous stop, the result is the same as for SW.
TEST(KidnappingDirections, OfferedDirectionsComeClockwise) {
    struct Row { const Direction* given; std::array<const Direction*, 3> offered; };
    const Row rows[] = {
        {&Direction::SW, {&Direction::NW, &Direction::NE, &Direction::SE}},
        {&Direction::NW, {&Direction::NE, &Direction::SE, &Direction::SW}},
        {&Direction::NE, {&Direction::SE, &Direction::SW, &Direction::NW}},
        {&Direction::SE, {&Direction::SW, &Direction::NW, &Direction::NE}},
        {nullptr, {&Direction::NW, &Direction::NE, &Direction::SE}},
    };
    for (const auto& r : rows) EXPECT_EQ(DirectionsHelper::getNextDirections(r.given), r.offered);
}

// The next direction looks forward from a stop and the last direction looks back to the stop
// before it. The step from (8, 6) to (9, 6) is therefore NE seen from index 0 and SW seen from
// index 1.
TEST(KidnappingDirections, MovesAlongAPath) {
    const model::Path path{Position(8, 6), Position(9, 6), Position(8, 5)};
    // These two asserts pin the neighbour arithmetic first, so a later failure is about the helper
    // and not about a badly chosen path.
    ASSERT_EQ(path[1], path[0].getNorthEast());
    ASSERT_EQ(path[2], path[1].getNorthWest());
    EXPECT_EQ(DirectionsHelper::getNextDirection(path, 0), &Direction::NE);
    EXPECT_EQ(DirectionsHelper::getLastDirectionFrom(path, 1), &Direction::SW);
    EXPECT_EQ(DirectionsHelper::getNextDirection(path, 1), &Direction::NW);
    EXPECT_EQ(DirectionsHelper::getLastDirectionFrom(path, 2), &Direction::SE);
    // The final stop has no next direction and the first has no last one. Indexes outside the
    // path, such as 7 or -3, also answer null and do not throw.
    EXPECT_EQ(DirectionsHelper::getNextDirection(path, 2), nullptr);
    EXPECT_EQ(DirectionsHelper::getNextDirection(path, 7), nullptr);
    EXPECT_EQ(DirectionsHelper::getLastDirectionFrom(path, 0), nullptr);
    EXPECT_EQ(DirectionsHelper::getLastDirectionFrom(path, -3), nullptr);
    // Position (10, 6) is not a diagonal neighbour of (8, 6). A gap inside the path is an error in
    // both lookups, unlike an index past its end.
    const model::Path broken{Position(8, 6), Position(10, 6)};
    EXPECT_THROW(DirectionsHelper::getNextDirection(broken, 0), ruv::ArgumentError);
    EXPECT_THROW(DirectionsHelper::getLastDirectionFrom(broken, 1), ruv::ArgumentError);
}

TEST(KidnappingDirections, MissingDirectionNamesTheOffer) {
    const model::Directions offered{&Direction::NW, &Direction::NE, &Direction::SE};
    EXPECT_EQ(DirectionsHelper::getNextDirectionIndex(offered, &Direction::SE), 2);
    try {
        DirectionsHelper::getNextDirectionIndex(offered, &Direction::SW);
        // Reached only if no exception came. Without it the test would pass silently when the
        // lookup returns a value for a direction that is not offered.
        FAIL();
    } catch (const ruv::StateError& e) {
        EXPECT_STREQ(e.what(), "Direction SW not found in [NW, NE, SE]");
    }
}

// --- sound packs ---------------------------------------------------------------------

String suffixAfterDash(const String& name) {
    // Takes what follows the first dash, so "level3/7-VZ" gives "VZ". With no dash, find returns
    // npos, adding 1 wraps to 0 and the whole name comes back.
    const auto v = name.view();
    return String(v.substr(v.find(u'-') + 1));
}

TEST(KidnappingSounds, PacksFollowTheirDifficultyRow) {
    // The count is the highest recording number expected for that difficulty and locale; the
    // prefix is the folder that starts the names.
    struct Row { const GameDifficulty* d; const ruv::data::Locale* locale; int32_t count; const char* prefix; };
    const Row rows[] = {
        {&GameDifficulty::EASY, &CS, 20, "level1/"},   {&GameDifficulty::MEDIUM, &CS, 19, "level2/"},
        {&GameDifficulty::HARD, &CS, 31, "level3/"},   {&GameDifficulty::BONUS, &DE, 17, "level4/"},
        {&GameDifficulty::HARD, &DE, 20, "level3/"},
    };
    for (const auto& r : rows) {
        const Def* def = Def::getSoundPackByGameDifficulty(*r.d);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(&def->getGameDifficulty(), r.d);
        std::set<int32_t> numbers;
        int inverted = 0;
        // Many seeds are tried so that the drawn numbers reach both ends of the range, 1 and the
        // row's count, which is checked after the loop.
        for (int64_t seed = 0; seed < 600; ++seed) {
            VelmoriaRandom random(seed);
            const auto pack = def->getRandomSoundPack(random, *r.locale);
            ASSERT_TRUE(pack);
            numbers.insert(pack->getSoundNumber());
            // For EASY and recording 5 this is "level1/5-". The example and the three answers must
            // come from the same recording, so they share this start.
            const String base = String(ruv::utf8ToUtf16(r.prefix)) + ruv::num::toString(pack->getSoundNumber()) + u"-";
            for (const String* n : {&pack->getExampleName(), &pack->getCorrectName(), &pack->getWrong1Name(),
                                    &pack->getWrong2Name()})
                EXPECT_TRUE(n->startsWith(base)) << s(*n);
            const std::set<std::string> answers{s(pack->getCorrectName()), s(pack->getWrong1Name()),
                                                s(pack->getWrong2Name())};
            // A repeated answer would shrink the set below three and leave the player with two
            // directions that sound alike.
            EXPECT_EQ(answers.size(), 3u) << s(pack->toString());
            if (r.d == &GameDifficulty::EASY) {
                EXPECT_EQ(pack->getExampleName(), pack->getCorrectName());
            } else if (r.d == &GameDifficulty::MEDIUM) {
                const String hl(u"-HL");
                // On two booleans, EXPECT_NE means exactly one of the names ends in "-HL". The
                // three answers agree with each other and the example is the other variant, so the
                // suffix alone never gives away the right answer.
                EXPECT_NE(pack->getExampleName().endsWith(hl), pack->getCorrectName().endsWith(hl));
                EXPECT_EQ(pack->getWrong1Name().endsWith(hl), pack->getCorrectName().endsWith(hl));
                EXPECT_EQ(pack->getWrong2Name().endsWith(hl), pack->getCorrectName().endsWith(hl));
                // Adds 1 when the example is the "-HL" variant. More than 200 of the 600 seeds
                // must do so, which shows that the example is not fixed to the plain variant.
                inverted += pack->getExampleName().endsWith(hl);
            } else {
                EXPECT_EQ(s(suffixAfterDash(pack->getExampleName())), "VZ");
                EXPECT_EQ(s(suffixAfterDash(pack->getCorrectName())), "A");
                // HARD and BONUS always use A as the right answer, while B and C may be assigned
                // to the wrong ones in either order, hence a set.
                const std::set<std::string> wrong{s(suffixAfterDash(pack->getWrong1Name())),
                                                  s(suffixAfterDash(pack->getWrong2Name()))};
                EXPECT_EQ(wrong, (std::set<std::string>{"B", "C"}));
            }
        }
        // A std::set is sorted, so its first and last elements are the smallest and largest
        // numbers drawn. Numbers start at 1, not 0.
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), r.count);
        if (r.d == &GameDifficulty::MEDIUM) {
            EXPECT_GT(inverted, 200);
        }
    }
}

TEST(KidnappingSounds, SameSeedSamePack) {
    for (const Def* def : Def::values()) {
        VelmoriaRandom a(9), b(9);
        // Compares the packs by value, as the two calls build separate objects.
        EXPECT_EQ(*def->getRandomSoundPack(a, CS), *def->getRandomSoundPack(b, CS));
    }
}

TEST(KidnappingSounds, LettersAndOrderOfNames) {
    // getRandomLetter maps a draw below 3 to C, A, B.
    VelmoriaRandom random(5), mirror(5);
    for (int i = 0; i < 30; ++i) {
        // The mirror stays in step only while getRandomLetter makes a single nextInt(3) draw. An
        // extra draw there would shift the later letters and change the games that existing seeds
        // produce.
        const int32_t draw = mirror.nextInt(3);
        EXPECT_EQ(s(DirectionSounds::getRandomLetter(random)), std::string(draw == 0 ? "C" : draw == 1 ? "A" : "B"));
    }
    const DirectionSounds::SoundPack pack(4, String(u"e"), String(u"r"), String(u"w1"), String(u"w2"));
    const model::Directions offered{&Direction::NW, &Direction::NE, &Direction::SE};
    // The right sound goes into the slot of the right direction and the wrong ones fill the other
    // slots in order. If the right direction is not offered, as with SW, the right sound is left
    // out and w2 appears twice.
    struct Row { const Direction* right; std::array<const char*, 3> names; };
    const Row rows[] = {
        {&Direction::NW, {"r", "w1", "w2"}},
        {&Direction::NE, {"w1", "r", "w2"}},
        {&Direction::SE, {"w1", "w2", "r"}},
        {&Direction::SW, {"w1", "w2", "w2"}},
    };
    for (const auto& r : rows) {
        const auto names = pack.getSoundNamesInOrder(offered, r.right);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(s(names[i]), r.names[i]) << s(r.right->name());
    }
    EXPECT_EQ(s(pack.toString()), "SoundPack{example='e', correct='r', wrong1='w1', wrong2='w2', soundNumber=4}");
    EXPECT_EQ(s(DirectionSounds::SoundPack::musicPath(String(u"level1/5-A"))), "common/mfx.level1/5-A.mp3");
}

// A screen's music cache: one object per name while it is not disposed.
struct MusicScreen {
    std::map<std::string, ruv::Ref<testing::TestMusic>> cache;
    // Requests are logged in order, including those answered from the cache.
    std::vector<std::string> asked;
    int32_t disposals = 0;
    ruv::Ref<testing::TestMusic> getMusic(const String& path) {
        asked.push_back(s(path));
        // Indexing the map inserts an empty reference for a new name, and the reference to that
        // entry lets the next line store the created music in the cache.
        auto& m = cache[s(path)];
        if (!m) m = ruv::make<testing::TestMusic>(1.0f, &disposals);
        return m;
    }
};

TEST(KidnappingSounds, MusicIsAskedByPathAndReleasedOnce) {
    MusicScreen screen;
    DirectionSounds::SoundPack easy(5, String(u"level1/5-A"), String(u"level1/5-A"), String(u"level1/5-B"),
                                    String(u"level1/5-C"));
    // Nothing has been requested yet, so disposing must be harmless and release nothing.
    easy.disposeMusic();
    EXPECT_EQ(screen.disposals, 0);
    auto example = easy.getExample(screen);
    const model::Directions offered{&Direction::NW, &Direction::NE, &Direction::SE};
    const auto& sounds = easy.getSoundsInOrder(screen, offered, &Direction::NW);
    EXPECT_EQ(screen.asked.front(), "common/mfx.level1/5-A.mp3");
    // In an EASY pack the example and the right answer have the same name, so the screen returns
    // one object for both. With NW as the right direction it sits in slot 0.
    EXPECT_EQ(sounds[0].get(), example.get());
    EXPECT_NE(sounds[1].get(), sounds[2].get());
    easy.disposeMusic();
    EXPECT_EQ(screen.disposals, 3);  // A shared by the example and the right sound
    // A second call must not release the same music again, so the counter stays at 3.
    easy.disposeMusic();
    EXPECT_EQ(screen.disposals, 3);
}

// Lookups without a matching row answer null or an empty pack and do not throw, so callers have to
// check the result.
TEST(KidnappingSounds, UnknownRowsAnswerNothing) {
    EXPECT_EQ(Def::getSoundPackByGameDifficulty(GameDifficulty::TUTORIAL), nullptr);
    EXPECT_EQ(DirectionSounds::LocaleSoundsCount::getLocaleSoundCount(ruv::data::Locale(String(u"en"), String(u"GB"))),
              nullptr);
    VelmoriaRandom random(1);
    EXPECT_FALSE(Def::EASY.getRandomSoundPack(random, ruv::data::Locale(String(u"en"), String(u"GB"))));
    // The locale is matched by its contents: CS is a separate object, yet the shared cs_CZ row is
    // found.
    EXPECT_EQ(DirectionSounds::LocaleSoundsCount::getLocaleSoundCount(CS), &DirectionSounds::LocaleSoundsCount::cs_CZ);
}

// --- generators ----------------------------------------------------------------------

TEST(KidnappingGenerators, FootprintsStayInsideAndFree) {
    model::Occupancy grid;
    // The grid is indexed by x and then y, and true marks a free cell.
    model::TileMapGenerator::setAllPositionFree(grid, 5, 4);
    // Two cells along the south-west axis: the anchor and its south-west neighbour.
    const Position anchor(2, 1);
    // Checking with fits comes before marking, as marking is meant for a footprint already known
    // to lie on the grid.
    ASSERT_TRUE(model::TileMapGenerator::fits(anchor, 2, 1, grid));
    model::TileMapGenerator::markOccupiend(anchor, 2, 1, grid);
    const Position sw = anchor.getSouthWest();
    int occupied = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) occupied += !grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    EXPECT_EQ(occupied, 2);
    EXPECT_FALSE(grid[2][1]);
    EXPECT_FALSE(grid[static_cast<size_t>(sw.getX())][static_cast<size_t>(sw.getY())]);
    // This cell is on the grid and of size one, so only the mark left by the larger footprint can
    // refuse it.
    EXPECT_FALSE(model::TileMapGenerator::fits(sw, 1, 1, grid));
    EXPECT_FALSE(model::TileMapGenerator::fits(Position(0, 1), 2, 1, grid));  // leaves the grid at x -1
    // The cell with the highest x and y holds a single tile, but a second cell along the other
    // axis would fall outside.
    EXPECT_FALSE(model::TileMapGenerator::fits(Position(4, 3), 1, 2, grid));
    EXPECT_TRUE(model::TileMapGenerator::fits(Position(4, 3), 1, 1, grid));
}

TEST(KidnappingGenerators, MapCoversTheGridInPositionOrder) {
    VelmoriaRandom random(12);
    model::TileMapGenerator generator(random);
    const auto map = generator.generate(17, 12);
    // 17 columns times 12 rows is 204 entries.
    EXPECT_EQ(map.size(), 204u);
    const Position* previous = nullptr;
    for (const auto& [p, type] : map) {
        ASSERT_NE(type, nullptr);
        if (previous) {
            // Strictly increasing positions prove both the order and that no position occurs
            // twice; together with the count this covers the grid.
            EXPECT_LT(previous->compareTo(p), 0);
        }
        previous = &p;
    }
}

TEST(KidnappingGenerators, PathsNeverTurnBackAndStayOnTheMap) {
    std::map<int, int> turns;  // 0 left, 1 straight, 2 right
    for (int64_t seed = 0; seed < 500; ++seed) {
        VelmoriaRandom random(seed);
        model::PathGenerator generator(random);
        const auto path = generator.generatePath(Position(8, 6), 5, {});
        // Five steps give six stops, because the start is part of the path.
        ASSERT_EQ(path.size(), 6u);
        for (int32_t i = 0; i + 1 < 6; ++i) {
            const Direction* d = DirectionsHelper::getNextDirection(path, i);
            ASSERT_NE(d, nullptr);
            if (i > 0) {
                const Direction* before = DirectionsHelper::getNextDirection(path, i - 1);
                EXPECT_NE(d, &before->getOppositeDirection());
                // The side the path came from is the opposite of its previous move, and the offer
                // clockwise from there reads left, straight, right. After a move NE the offer is
                // NW, NE, SE, so index 1 means going straight on.
                const auto offered = DirectionsHelper::getNextDirections(&before->getOppositeDirection());
                turns[DirectionsHelper::getNextDirectionIndex(offered, d)]++;
            }
        }
        for (const auto& p : path) {
            // Each step changes x by one, so five steps from x 8 stay within 3 and 13. The rows
            // likewise stay within 4 and 9, all inside a 17 by 12 map.
            EXPECT_GE(p.getX(), 3);
            EXPECT_LE(p.getX(), 13);
            EXPECT_GE(p.getY(), 4);
            EXPECT_LE(p.getY(), 9);
        }
    }
    const int total = turns[0] + turns[1] + turns[2];
    // 500 paths with 4 turns each give 2000 samples. Left is expected half as often as straight or
    // right, and the 0.04 margin leaves room for chance.
    EXPECT_NEAR(turns[0] / double(total), 0.2, 0.04);
    EXPECT_NEAR(turns[1] / double(total), 0.4, 0.04);
    EXPECT_NEAR(turns[2] / double(total), 0.4, 0.04);
}

TEST(KidnappingGenerators, SoundPathNumbersDifferEvenWhenDrawsRepeat) {
    // Seventeen stops at bonus in German use every recording, so repeats are drawn.
    const model::Path path(17, Position(8, 6));
    for (int64_t seed = 0; seed < 20; ++seed) {
        VelmoriaRandom random(seed);
        model::SoundPathGenerator generator(random, GameDifficulty::BONUS);
        const auto sounds = generator.generatePath(path, DE);
        std::set<int32_t> numbers;
        for (const auto& p : sounds) numbers.insert(p.getSoundNumber());
        EXPECT_EQ(numbers.size(), 17u);
    }
    VelmoriaRandom random(1);
    model::SoundPathGenerator tutorial(random, GameDifficulty::TUTORIAL);
    // TUTORIAL has no sound pack row. Constructing the generator still works; the error comes when
    // a path is requested.
    EXPECT_THROW(tutorial.generatePath(path, DE), ruv::StateError);
}

// --- state ---------------------------------------------------------------------------

struct Store {
    std::vector<std::pair<std::string, std::string>> writes;
    // When true, a write also reaches the game record at once. When false it is only logged, which
    // imitates a write that has not been applied yet.
    bool updateRecord = true;
    GameState::ScoreWriter writer() {
        // The lambda captures this, so the Store has to outlive any state that may still write
        // through it.
        return [this](const ruv::Ref<velmoria::model::Game>& game, const String& key, const String& value) {
            writes.emplace_back(s(key), s(value));
            if (!updateRecord) return;
            // A record may have no score list yet, so one is created; it is attached to the game
            // below, once the new score has been added.
            auto list = game->getGameScoreMap() ? game->getGameScoreMap() : ruv::make<velmoria::model::GameScoreList>();
            for (int32_t i = 0; i < list->size; ++i)
                if (list->get(i)->key == key) {
                    // An existing key is overwritten in place, so the list keeps one entry per
                    // key.
                    list->get(i)->value = value;
                    return;
                }
            list->add(ruv::make<velmoria::model::GameScore>(key, value));
            game->setGameScoreMap(list);
        };
    }
};

ruv::Ref<velmoria::model::Game> recordWith(std::initializer_list<std::pair<const char16_t*, const char16_t*>> scores) {
    auto game = ruv::make<velmoria::model::Game>();
    auto list = ruv::make<velmoria::model::GameScoreList>();
    for (const auto& [k, v] : scores) list->add(ruv::make<velmoria::model::GameScore>(String(k), String(v)));
    game->setGameScoreMap(list);
    return game;
}

ruv::Ref<GameState> stateFor(ruv::Ref<velmoria::model::Game> game, Store& store, int64_t seed = 42,
                             const GameDifficulty& d = GameDifficulty::EASY) {
    // A fresh generator for each call makes the result depend on the seed and arguments alone, not
    // on earlier tests. The game is 17 by 12 cells, with 5 steps starting at (8, 6).
    VelmoriaRandom random(seed);
    return GameState::GameStateFactory::createInstance(std::move(game), random, d, CS, 17, 12, 5, 8, 6,
                                                       store.writer());
}

TEST(KidnappingState, SameSeedSameGame) {
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                    &GameDifficulty::BONUS}) {
        Store store;
        auto a = stateFor(recordWith({}), store, 2024, *d);
        auto b = stateFor(recordWith({}), store, 2024, *d);
        EXPECT_EQ(s(a->toString()), s(b->toString()));
        EXPECT_EQ(a->getSounds(), b->getSounds());
        EXPECT_EQ(a->getMap(), b->getMap());
        EXPECT_EQ(a->getSounds().size(), 6u);
        EXPECT_EQ(a->getMap().size(), 204u);
        // The start direction is the side the player arrives from, so the first move must not lead
        // back there.
        EXPECT_NE(&a->getStartDirection(), DirectionsHelper::getNextDirection(a->getPath(), 0));
    }
    Store store;
    EXPECT_NE(s(stateFor(recordWith({}), store, 1)->toString()), s(stateFor(recordWith({}), store, 2)->toString()));
}

TEST(KidnappingState, EndsGiveTheirDirectionsAndTheSummaryListsThem) {
    Store store;
    auto state = stateFor(recordWith({}), store);
    EXPECT_EQ(state->getStep(), 0);
    // The path has no stop before the first, so the state supplies its start direction there. At
    // step 5, the last stop, the end direction fills in for the missing next one.
    EXPECT_EQ(state->getLastDirectionFrom(), &state->getStartDirection());
    EXPECT_EQ(state->getCurrentPosition(), Position(8, 6));
    state->setStep(5);
    EXPECT_EQ(state->getNextDirection(), &state->getEndDirection());
    EXPECT_EQ(state->getLastPosition(), state->getPath()[4]);
    const std::string text = s(state->toString());
    // rfind with position 0 can match only at the beginning, so this is a starts-with check.
    EXPECT_EQ(text.rfind("Kidnapping[204 tiles][6 steps][6 soundPacks][path: [[8:6], ", 0), 0u) << text;
    EXPECT_NE(text.find("]\n[dirsNext: ["), std::string::npos);
    // The printed lists keep the bare path view: no next direction at the last stop and no last
    // direction at the first. The start and end directions are printed separately.
    EXPECT_NE(text.find(", null]][dirsLast: [null, "), std::string::npos) << text;
    EXPECT_NE(text.find("][startDir:" + s(state->getStartDirection().name()) + " endDir:" +
                        s(state->getEndDirection().name()) + "]"),
              std::string::npos);
}

TEST(KidnappingState, CountersCountOnWhileWritesArePending) {
    // With false, the record never learns of the writes. The counters must then come from what the
    // state itself remembers, or the second miss would be written as 1 again.
    for (bool updateRecord : {true, false}) {
        Store store;
        store.updateRecord = updateRecord;
        auto state = stateFor(recordWith({}), store);
        EXPECT_EQ(state->getMisses(), 0);
        EXPECT_EQ(state->getReplays(), 0);
        EXPECT_EQ(state->getCorrectRounds(), 0);
        EXPECT_TRUE(store.writes.empty());
        state->addMiss();
        state->addMiss();
        state->addMiss();
        state->addReplay();
        state->addedCorrectRound();
        // Each miss is written at once with the running total, so the third write carries "3".
        EXPECT_EQ(store.writes[2], std::make_pair(std::string("GAME_MISSES"), std::string("3")));
        EXPECT_EQ(state->getMisses(), 3);
        state->resetMisses();
        EXPECT_EQ(store.writes.back(), std::make_pair(std::string("GAME_MISSES"), std::string("0")));
        // Resetting the misses must leave the other counters alone.
        EXPECT_EQ(state->getReplays(), 1);
        EXPECT_EQ(state->getCorrectRounds(), 1);
    }
}

TEST(KidnappingState, StoredStepIsUsedOnlyWhenItIsAStop) {
    struct Row { const char16_t* stored; int32_t step; };
    // Six stops allow steps 0 to 5. One past the end, a negative, text and a number too big for 32
    // bits all fall back to 0, which keeps the position lookup inside the path.
    const Row rows[] = {{u"4", 4}, {u"0", 0}, {u"5", 5}, {u"6", 0}, {u"-1", 0}, {u"x", 0}, {u"99999999999", 0}};
    for (const auto& r : rows) {
        Store store;
        auto state = stateFor(recordWith({{u"GAME_STEP", r.stored}, {u"GAME_MISSES", u"1"}}), store);
        EXPECT_EQ(state->getStep(), r.step) << s(String(r.stored));
        EXPECT_NO_THROW(state->getCurrentPosition());
        // Rejecting a stored step does not discard the other stored counters.
        EXPECT_EQ(state->getMisses(), 1);
    }
}

TEST(KidnappingState, AResumedGameKeepsItsCounters) {
    struct Row { std::initializer_list<std::pair<const char16_t*, const char16_t*>> stored; int32_t lost;
                 int32_t correct; size_t writes; };
    // A new record gets three initial writes, while a resumed one gets none, so its progress is
    // not overwritten. The lost rounds are the step minus the correct rounds: 4 - 3 = 1 in the
    // last row, whatever the number of misses.
    const Row rows[] = {
        {{}, 0, 0, 3},
        {{{u"GAME_STEP", u"3"}, {u"GAME_ROUNDS_CORRECT", u"3"}, {u"GAME_MISSES", u"0"}, {u"GAME_REPLAYS", u"0"}}, 0, 3, 0},
        {{{u"GAME_STEP", u"4"}, {u"GAME_ROUNDS_CORRECT", u"3"}, {u"GAME_MISSES", u"4"}, {u"GAME_REPLAYS", u"2"}}, 1, 3, 0},
    };
    for (const auto& r : rows) {
        Store store;
        auto state = stateFor(recordWith(r.stored), store);
        EXPECT_EQ(state->prepareCounters(), r.lost);
        EXPECT_EQ(state->getCorrectRounds(), r.correct);
        EXPECT_EQ(store.writes.size(), r.writes);
    }
}

TEST(KidnappingState, StarsFollowTheRoundsAnsweredWithoutMistake) {
    struct Row { const GameDifficulty* d; int32_t correct; int32_t stars; };
    // The limits depend on the difficulty: 4 correct rounds give one star on EASY but two on
    // MEDIUM, and 3 are enough for one on HARD.
    const Row rows[] = {
        {&GameDifficulty::EASY, 6, 3},   {&GameDifficulty::EASY, 5, 2},   {&GameDifficulty::EASY, 4, 1},
        {&GameDifficulty::EASY, 2, 0},   {&GameDifficulty::MEDIUM, 4, 2}, {&GameDifficulty::HARD, 3, 1},
        {&GameDifficulty::BONUS, 6, 3},  {&GameDifficulty::BONUS, 0, 0},
    };
    for (const auto& r : rows) {
        Store store;
        // The state and the resolver share this record: rounds counted by the state reach the
        // resolver through the score list that the Store updates. The difficulty number has to
        // match the row, since the stars depend on it.
        auto game = ruv::make<velmoria::model::Game>(1, nullptr, r.d->getDifficultyNumber(), 3, int64_t{5},
                                                     std::nullopt, std::nullopt, 1, String(u"v"), 1, String(u"v"), 1,
                                                     1, 1, String(), 1, 1, 1, 8);
        auto state = stateFor(game, store, 42, *r.d);
        state->prepareCounters();
        for (int i = 0; i < r.correct; ++i) state->addedCorrectRound();
        velmoria::model::resolvers::KidnappingScoreResolver resolver;
        EXPECT_EQ(resolver.getGameCupsResult(*game)->getCupsCount(), r.stars) << r.correct;
    }
}

TEST(KidnappingDifficulty, RowsPerDifficulty) {
    using KDD = KidnappingDifficultyDefinition;
    struct Row { const GameDifficulty* d; const KDD* row; const char* sound; const char* details; };
    const Row rows[] = {
        {&GameDifficulty::EASY, &KDD::EASY, "common/mfx/help/rulehelp_easy.mp3", "game_kidnapping_rule_easy"},
        {&GameDifficulty::MEDIUM, &KDD::MEDIUM, "common/mfx/help/rulehelp_medium.mp3", "game_kidnapping_rule_medium"},
        {&GameDifficulty::HARD, &KDD::HARD, "common/mfx/help/rulehelp_hard.mp3", "game_kidnapping_rule_hardcore"},
        {&GameDifficulty::BONUS, &KDD::BONUS, "common/mfx/help/rulehelp_bonus.mp3", "game_kidnapping_rule_bonus"},
    };
    for (const auto& r : rows) {
        const KDD& row = KDD::getKidnappingDifficultyDefinitionForGameDifficulty(*r.d);
        EXPECT_EQ(&row, r.row);
        EXPECT_EQ(s(row.getRuleSoundPath()), r.sound);
        EXPECT_EQ(s(row.getRuleDetailsDefinition()), r.details);
    }
    // Unlike the sound pack lookup, which answers null for TUTORIAL, this one throws, because it
    // returns a reference and has no empty result.
    EXPECT_THROW(KDD::getKidnappingDifficultyDefinitionForGameDifficulty(GameDifficulty::TUTORIAL), ruv::RuntimeError);
}

}  // namespace
}  // namespace velmoria::games::kidnapping::test_kidnapping_model
