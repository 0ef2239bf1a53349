// The rune table and the seeded draws made with it: pools and look-alike groups, the
// look-alike order, the hard difficulty's plain copy, the draw that must end when a
// round's targets fill a whole group, and a property run over many seeds of every
// difficulty's twelve rounds: each target dealt once, capacities kept, every holder
// showing a rune, and no distractor equal to a target but the hard plain copy.
#include "games/runes/actors/TargetPlate.h"
#include "games/runes/helper/RunesHolder.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace runes_tables_test {

using namespace velmoria::games::runes;
using velmoria::framework::VelmoriaRandom;
using P = RunesGameProperties;
using ruv::Ref;

std::set<int32_t> numbers(RuneDefinition::Pool pool) {
    std::set<int32_t> out;
    for (const RuneDefinition* r : pool) out.insert(r->ordinal() + 1);
    return out;
}

TEST(RuneTable, RowsPoolsAndGroups) {
    ASSERT_EQ(RuneDefinition::values().size(), 49u);
    EXPECT_EQ(RuneDefinition::rune(17).name().toUtf8(), "RUNE17");
    EXPECT_EQ(RuneDefinition::rune(17).getResource().toUtf8(), "runes/17");
    EXPECT_EQ(RuneDefinition::ALL_RUNES().size(), 49u);
    std::set<int32_t> mirror = numbers(RuneDefinition::MIRROR_RUNES());
    EXPECT_EQ(mirror.size(), 40u);
    for (int32_t n : {1, 14, 15, 19, 21, 24, 36, 38, 39}) EXPECT_FALSE(mirror.count(n)) << n;
    EXPECT_EQ(numbers(RuneDefinition::GROUP1()), (std::set<int32_t>{1, 16, 36, 37, 44, 45, 46}));
    EXPECT_EQ(numbers(RuneDefinition::GROUP2()), (std::set<int32_t>{4, 11, 12, 13, 22, 23}));
    EXPECT_EQ(numbers(RuneDefinition::GROUP3()), (std::set<int32_t>{24, 28, 41, 43, 47, 48, 49}));
    std::map<int32_t, std::set<int32_t>> byType;
    for (const RuneDefinition* r : RuneDefinition::values()) byType[r->getType()].insert(r->ordinal() + 1);
    EXPECT_EQ(byType[1], (std::set<int32_t>{1, 16, 36, 37}));
    EXPECT_EQ(byType[2], (std::set<int32_t>{11, 12, 13, 22, 23}));
    EXPECT_EQ(byType[3], (std::set<int32_t>{24, 28, 41, 43, 47, 48, 49}));
    EXPECT_EQ(byType[0].size(), 49u - 16u);
}

// Look-alikes come from the rune's own group (RUNE4 stands in group 2's pool, though its
// own look-alikes come from all runes), in turn over the holder's targets.
TEST(RuneTable, LookAlikesFollowTheGroupsInTurn) {
    const std::set<int32_t> group2 = numbers(RuneDefinition::GROUP2());
    const std::set<int32_t> group3 = numbers(RuneDefinition::GROUP3());
    for (int64_t seed = 1; seed <= 50; ++seed) {
        VelmoriaRandom random(seed);
        const RuneDefinition& a = RuneDefinition::rune(12);  // group 2
        const RuneDefinition& b = RuneDefinition::rune(28);  // group 3
        std::vector<const RuneDescription*> base{&a, &b}, exclude{&a, &b};
        auto out = RuneInstance::getSimilarRuneInstances(base, exclude, random, 5, false);
        ASSERT_EQ(out.size(), 5u);
        for (size_t i = 0; i < out.size(); ++i) {
            const int32_t n = out[i].getRuneDefinition().ordinal() + 1;
            EXPECT_TRUE((i % 2 == 0 ? group2 : group3).count(n)) << i << " " << n;
            EXPECT_NE(n, 12);
            EXPECT_NE(n, 28);
            EXPECT_FALSE(out[i].isFlipped());
        }
    }
    // Group 0 and RUNE4 draw from all runes: over many seeds they leave every group pool.
    std::set<int32_t> seen;
    for (int64_t seed = 1; seed <= 300; ++seed) {
        VelmoriaRandom random(seed);
        std::vector<const RuneDescription*> exclude{&RuneDefinition::rune(4)};
        seen.insert(RuneInstance::getSimilarRuneInstance(RuneDefinition::rune(4), exclude, random, false)
                        .getRuneDefinition()
                        .ordinal() + 1);
    }
    EXPECT_GT(seen.size(), 30u);
    EXPECT_FALSE(seen.count(4));
}

// On mirrored holders a true draw replaces the last distractor by a plain copy of a
// round target; with mirroring off no such draw is made at all.
TEST(RuneTable, MirroredHoldersMayHoldAPlainCopyOfATarget) {
    const RuneDefinition& t = RuneDefinition::rune(30);
    std::vector<const RuneDescription*> base{&t}, exclude{&t, &RuneDefinition::rune(31)};
    int32_t copies = 0;
    for (int64_t seed = 1; seed <= 200; ++seed) {
        VelmoriaRandom flipped(seed), plain(seed), reference(seed);
        auto out = RuneInstance::getSimilarRuneInstances(base, exclude, flipped, 3, true);
        for (size_t i = 0; i + 1 < out.size(); ++i) EXPECT_TRUE(out[i].isFlipped());
        if (!out.back().isFlipped()) {
            ++copies;
            EXPECT_TRUE(RuneInstance::hasInstanceWithSameDefinition(exclude, out.back().getRuneDefinition()));
        }
        // The plain holder's draws stop after the look-alikes.
        RuneInstance::getSimilarRuneInstances(base, exclude, plain, 3, false);
        for (int i = 0; i < 3; ++i) (void)RuneInstance::getSimilarRuneInstance(t, exclude, reference, false);
        EXPECT_EQ(plain.nextInt(1000), reference.nextInt(1000));
    }
    EXPECT_GT(copies, 60);
    EXPECT_LT(copies, 140);
}

// Six targets that are exactly the six runes of group 2: every look-alike draw for
// them ends, with a rune that is no target.
TEST(RuneTable, TargetsFillingAGroupStillGetLookAlikes) {
    std::vector<const RuneDescription*> targets;
    for (const RuneDefinition* r : RuneDefinition::GROUP2()) targets.push_back(r);
    for (int64_t seed = 1; seed <= 20; ++seed) {
        VelmoriaRandom random(seed);
        auto out = RuneInstance::getSimilarRuneInstances(targets, targets, random, 9, false);
        ASSERT_EQ(out.size(), 9u);
        for (const auto& d : out) EXPECT_FALSE(RuneInstance::hasInstanceWithSameDefinition(targets, d.getRuneDefinition()));
    }
    std::vector<const RuneDescription*> all;
    for (const RuneDefinition* r : RuneDefinition::ALL_RUNES()) all.push_back(r);
    VelmoriaRandom random(1);
    EXPECT_THROW(RuneDefinition::getRandomRuneDefinition({}, &all, random), ruv::ArgumentError);
}

// ---- the dealing of every round, many seeds ----

Ref<ruv::g2d::TextureRegion> plainRegion() {
    static Ref<ruv::g2d::TextureRegion> region = [] {
        velmoria::test::ScreenHost::get();  // a GL context for the texture
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(48, 64, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(ruv::graphics::Color::WHITE);
        pixmap->fill();
        auto r = ruv::make<ruv::g2d::TextureRegion>(ruv::make<ruv::graphics::Texture>(pixmap));
        pixmap->dispose();
        return r;
    }();
    return region;
}

TEST(RuneDealing, EveryRoundOfEveryDifficultyOverManySeeds) {
    RuneImages images([](const ruv::String&) { return plainRegion(); });
    RuneLibrary library = makeRuneLibrary(images);
    Ref<ruv::scene2d::EventListener> listener = ruv::make<ruv::scene2d::utils::ClickListener>();
    for (const RunesDifficultyDefinition* d : RunesDifficultyDefinition::values()) {
        SCOPED_TRACE(d->name().toUtf8());
        for (int64_t seed = 1; seed <= 40; ++seed) {
            auto random = ruv::make<VelmoriaRandom>(seed);
            TargetPlate plate(library, random, *d);
            plate.setSize(170, 345);
            PositionManager places(*d);
            HolderManager manager(*d, random);
            for (int32_t round = 0; round < P::GAME_ROUNDS; ++round) {
                plate.changeTargets(round);
                auto& targets = plate.getActiveTargetsDescriptions();
                ASSERT_EQ(static_cast<int32_t>(targets.size()), P::RUNES_TO_FIND[static_cast<size_t>(round)]);
                for (const RuneDescription* t : targets) {
                    bool inPool = false;
                    for (const RuneDefinition* r : d->getTargetPool()) inPool = inPool || r == &t->getRuneDefinition();
                    EXPECT_TRUE(inPool);
                }
                manager.clearHolders();
                std::vector<const PositionDefinition*> round_places = places.getRoundPositions(round, *random);
                ASSERT_EQ(static_cast<int32_t>(round_places.size()), d->getGroupsCountForRound(round));
                for (const PositionDefinition* place : round_places) {
                    auto holder = manager.createHolder(&targets, *d, place->isVertical() ? RunesHolderTypeDefinition::VERTICAL
                                                                                         : RunesHolderTypeDefinition::HORIZONTAL);
                    holder->init();
                    holder->updateHolderPosition(*place, 1000, 750);
                    holder->setMaxEntities(PositionDefinition::getMaxChildrenCount(*d, *place));
                    manager.getHolders().push_back(holder);
                }
                manager.updateHolders(targets, round);
                manager.addHoldersActors(library, listener, 1000, 750);
                ASSERT_EQ(manager.getTotalRunesCount(), P::RUNES_COUNT[static_cast<size_t>(round)]) << round;
                std::map<const RuneDefinition*, int32_t> dealt;
                for (auto& holder : manager.getHolders()) {
                    const int32_t shown = static_cast<int32_t>(holder->getAllHolderRunes().size());
                    EXPECT_GE(shown, 1);
                    // Over capacity only by an empty holder's first rune.
                    EXPECT_LE(shown, std::max(holder->getMaxEntities(), 1));
                    EXPECT_EQ(holder->getRuneActors().size, shown);
                    int32_t plainCopies = 0;
                    for (const RuneInstance& r : holder->getAllHolderRunes()) {
                        const bool target = RuneInstance::hasInstanceWithSameDefinition(targets, r.getRuneDefinition());
                        const bool holderTarget =
                            RuneInstance::hasInstanceWithSameDefinition(velmoria::games::runes::descriptionsOf(holder->getHolderTargets()),
                                                                        r.getRuneDefinition());
                        if (target && holderTarget && r.isFlipped() == d->isFlipRunes()) {
                            ++dealt[&r.getRuneDefinition()];
                        } else if (target) {
                            // The hard plain copy: mirrored holders only, never mirrored itself.
                            EXPECT_TRUE(d->isFlipRunes());
                            EXPECT_FALSE(r.isFlipped());
                            ++plainCopies;
                        } else {
                            EXPECT_EQ(r.isFlipped(), d->isFlipRunes());
                        }
                    }
                    EXPECT_LE(plainCopies, 1);
                }
                for (const RuneDescription* t : targets) EXPECT_EQ(dealt[&t->getRuneDefinition()], 1);
            }
        }
    }
}

}  // namespace runes_tables_test
