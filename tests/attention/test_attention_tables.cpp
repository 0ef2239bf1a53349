// The attention game's tables and the seeded draws made with them: the evidence walk that
// makes complete kinds rarer (chances and the number of draws it takes), obstacle and
// height draws, the platform landing test, and the state's hearts and completed kinds.
#include "games/attention/model/AttentionGameProperties.h"
#include "games/attention/model/AttentionGameState.h"
#include "games/attention/model/PositionDefinition.h"
#include "games/attention/model/PositionHelper.h"
#include "app/framework/random/VelmoriaRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace attention_tables_test {

using namespace velmoria::games::attention;
using velmoria::framework::VelmoriaRandom;
using velmoria::model::definitions::GameDifficulty;
using O = GameObjectDefinition;
using D = AttentionGameDifficultyDefinition;
using Kinds = std::vector<const O*>;

TEST(AttentionTables, DifficultyRowsByGameDifficulty) {
    const std::vector<std::pair<const GameDifficulty*, const D*>> cases{
        {&GameDifficulty::TUTORIAL, nullptr},
        {&GameDifficulty::EASY, &D::EASY},
        {&GameDifficulty::MEDIUM, &D::MEDIUM},
        {&GameDifficulty::HARD, &D::HARD},
        {&GameDifficulty::BONUS, &D::BONUS}};
    for (const auto& [difficulty, row] : cases)
        EXPECT_EQ(D::getDefinitionByGameDifficulty(*difficulty), row) << difficulty->name().toUtf8();
}

// The evidence the board asks for can be picked up, and the obstacles cost hearts: a kind
// of the wrong type in a list would make a game that cannot be won or cannot be lost.
TEST(AttentionTables, RulesNameEvidenceAndListsNameObstacles) {
    std::set<const O*> evidence;
    for (const O* o : O::values())
        if (o->getTypeDefinition() == GameObjectTypeDefinition::ITEM) evidence.insert(o);
    EXPECT_EQ(evidence, (std::set<const O*>{&O::BAG, &O::DOCUMENTS, &O::FINGER, &O::FOOTPRINT, &O::KEY,
                                            &O::MAGNIFIER, &O::MUGSHOT}));
    const std::map<const D*, int> totals{{&D::EASY, 30}, {&D::MEDIUM, 32}, {&D::HARD, 35}, {&D::BONUS, 35}};
    for (const D* d : D::values()) {
        int total = 0;
        std::set<const O*> kinds;
        for (const PickupRule& rule : d->getPickupRules()) {
            EXPECT_TRUE(evidence.count(&rule.getItemDefinition())) << d->name().toUtf8();
            EXPECT_FALSE(rule.isRequired());
            kinds.insert(&rule.getItemDefinition());
            total += rule.getCount();
        }
        EXPECT_EQ(kinds.size(), d->getPickupRules().size()) << "a kind listed twice on " << d->name().toUtf8();
        EXPECT_EQ(total, totals.at(d)) << d->name().toUtf8();
        ASSERT_FALSE(d->getObstacles().empty());
        for (const O* o : d->getObstacles()) EXPECT_EQ(o->getTypeDefinition(), GameObjectTypeDefinition::OBSTACLE);
    }
    EXPECT_EQ(O::RAMP.getTypeDefinition(), GameObjectTypeDefinition::SCENE);
    EXPECT_TRUE(O::GOOSE.isAnimated());
    EXPECT_EQ(O::BALLOON.getCollideSoundName(), nullptr);
    ASSERT_EQ(O::FOOTPRINT.getDisabledPositions().size(), 1u);
    EXPECT_EQ(O::FOOTPRINT.getDisabledPositions()[0], &PositionDefinition::BOTTOM);
}

// Share of each candidate over many draws from one seeded generator.
std::map<const O*, double> shares(const D& row, const Kinds& done, int draws = 60000) {
    VelmoriaRandom random(4242);
    std::map<const O*, double> out;
    for (int i = 0; i < draws; ++i) out[&D::getRandomItemDefinition(random, row, done)] += 1.0 / draws;
    return out;
}

// Expected chances worked out by hand from the walk: start uniform, a complete kind is
// kept with 0.3, else the walk moves on to the next kind in board order (wrapping).
TEST(AttentionTables, CompleteKindsAreDrawnMoreRarely) {
    struct Case {
        const char* what;
        const D* row;
        Kinds done;
        std::map<const O*, double> expected;
    };
    const double third = 1.0 / 3;
    const std::vector<Case> cases{
        {"nothing complete", &D::EASY, {}, {{&O::KEY, third}, {&O::DOCUMENTS, third}, {&O::FINGER, third}}},
        {"first complete", &D::EASY, {&O::KEY},
         {{&O::KEY, 0.1}, {&O::DOCUMENTS, third + third * 0.7}, {&O::FINGER, third}}},
        {"two complete", &D::EASY, {&O::DOCUMENTS, &O::FINGER},
         {{&O::KEY, third + third * 0.49 + third * 0.7}, {&O::DOCUMENTS, 0.1}, {&O::FINGER, third * 0.21 + 0.1}}},
        {"last wraps to first", &D::HARD, {&O::FOOTPRINT},
         {{&O::FINGER, third + third * 0.7}, {&O::BAG, third}, {&O::FOOTPRINT, 0.1}}},
        {"all complete stays uniform", &D::BONUS, {&O::KEY, &O::BAG, &O::DOCUMENTS},
         {{&O::KEY, third}, {&O::BAG, third}, {&O::DOCUMENTS, third}}},
        {"a kind not on the board changes nothing", &D::MEDIUM, {&O::FINGER},
         {{&O::KEY, 0.25}, {&O::MUGSHOT, 0.25}, {&O::MAGNIFIER, 0.25}, {&O::BAG, 0.25}}},
    };
    for (const Case& c : cases) {
        const auto got = shares(*c.row, c.done);
        EXPECT_EQ(got.size(), c.expected.size()) << c.what;
        for (const auto& [kind, p] : c.expected) {
            const auto it = got.find(kind);
            EXPECT_NEAR(it == got.end() ? 0.0 : it->second, p, 0.012) << c.what << ": " << kind->name().toUtf8();
        }
    }
}

// A seeded game replays only if the walk takes exactly its draws: one for the start and
// one per complete kind it visits. A twin generator making those draws must stay in step.
TEST(AttentionTables, EvidenceWalkTakesItsDrawsInOrder) {
    for (int64_t seed = 1; seed <= 200; ++seed) {
        VelmoriaRandom random(seed), twin(seed);
        const Kinds done{&O::KEY, &O::DOCUMENTS};  // easy board: KEY, DOCUMENTS, FINGER
        const O& got = D::getRandomItemDefinition(random, D::EASY, done);
        int i = twin.nextInt(3);
        const std::array<const O*, 3> board{&O::KEY, &O::DOCUMENTS, &O::FINGER};
        while (i != 2 && !(twin.nextFloat() < D::DONE_ITEM_SPAWN_PROBABILITY)) i = (i + 1) % 3;
        EXPECT_EQ(&got, board[static_cast<size_t>(i)]) << seed;
        EXPECT_EQ(random.nextInt(), twin.nextInt()) << seed;
    }
}

TEST(AttentionTables, ObstacleAndHeightDrawsStayInTheirLists) {
    for (const D* d : D::values()) {
        VelmoriaRandom random(7), twin(7);
        std::set<const O*> seen;
        for (int i = 0; i < 200; ++i) {
            seen.insert(&O::getRandomObstacle(*d, random));
            twin.nextInt(static_cast<int32_t>(d->getObstacles().size()));
        }
        EXPECT_EQ(seen, std::set<const O*>(d->getObstacles().begin(), d->getObstacles().end())) << d->name().toUtf8();
        EXPECT_EQ(random.nextInt(), twin.nextInt()) << "one draw per obstacle";
    }
    VelmoriaRandom random(11);
    std::set<const PositionDefinition*> heights;
    for (int i = 0; i < 200; ++i) heights.insert(&PositionDefinition::getRandomAccessiblePosition(random));
    EXPECT_EQ(heights, (std::set<const PositionDefinition*>{&PositionDefinition::BOTTOM, &PositionDefinition::MID}));
    // The build reports a mobile device.
    EXPECT_EQ(PositionDefinition::MID.getPositionY(), PositionDefinition::MID.getMobilePositionY());
}

struct FixedGround : AbstractPositionHelper::Ground {
    std::optional<float> edge;
    std::optional<float> getPlatformLeftEdge() const override { return edge; }
};

TEST(AttentionTables, LandsOnAPlatformOnlyWhileItsEdgeIsInView) {
    const std::vector<std::pair<std::optional<float>, bool>> cases{
        {std::nullopt, false}, {-200.f, false}, {-50.f, false}, {-49.5f, true}, {0.f, true}, {900.f, true}};
    for (const auto& [edge, lands] : cases) {
        FixedGround ground;
        ground.edge = edge;
        EXPECT_EQ(PositionHelper(ground).willLandOnPlatform(215), lands) << edge.value_or(-1e9f);
    }
}

TEST(AttentionState, HeartsStopAtNoneWhileHitsCount) {
    AttentionGameState state(D::EASY);
    const std::vector<std::pair<int, int>> afterHit{{2, 1}, {1, 2}, {0, 3}, {0, 4}, {0, 5}};
    for (const auto& [health, hits] : afterHit) {
        state.addHit();
        EXPECT_EQ(state.getHealth(), health);
        EXPECT_EQ(state.getHits(), hits);
    }
}

// Picking up one of each kind without completing any must leave every kind at its full
// chance; a kind becomes rarer only once its board entry is complete, and stays listed once.
TEST(AttentionState, OnlyCompleteKindsBecomeRarer) {
    AttentionGameState state(D::EASY);
    for (const PickupRule& rule : D::EASY.getPickupRules()) state.recordPickup(rule.getItemDefinition(), false);
    EXPECT_TRUE(state.getDoneItems().empty());
    EXPECT_EQ(state.getScore(), 0);
    for (int i = 0; i < 3; ++i) state.recordPickup(O::KEY, true);
    EXPECT_EQ(state.getDoneItems(), Kinds{&O::KEY});
    EXPECT_EQ(state.getScore(), 3);
    const auto got = shares(D::EASY, state.getDoneItems());
    EXPECT_NEAR(got.at(&O::KEY), 0.1, 0.012);
    EXPECT_NEAR(got.at(&O::DOCUMENTS), 1.0 / 3 + 0.7 / 3, 0.012);
}

}  // namespace attention_tables_test
