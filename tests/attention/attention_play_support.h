#pragma once
// The attention game's scripted child (a driver reading the objects' positions: jumps over
// obstacles and for evidence in the air, swipes before ramps, rises towards balloons in
// the sky) and a play of one game to its result dialog, checked against the stored record.
#include "tests/attention/attention_test_support.h"

#include "app/model/resolvers/ScoreResolvers.h"
#include "engine/scene2d/Group.h"

#include <algorithm>

namespace attention_test::play {

using at::AbstractGameObject;
using at::GameObjectDefinition;
using at::GameObjectTypeDefinition;

inline const GameDifficulty* const DIFFICULTIES[] = {&GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                                     &GameDifficulty::HARD, &GameDifficulty::BONUS};

class AttentionPlayThrough : public AttentionGameTest {
protected:
    explicit AttentionPlayThrough(platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : AttentionGameTest(device) {}

    static std::vector<AbstractGameObject*> objects(AttentionGame& game) {
        std::vector<AbstractGameObject*> out;
        auto collect = [&](ruv::scene2d::Group& g) {
            for (int32_t i = 0; i < g.getChildren().size; ++i)
                if (auto* o = dynamic_cast<AbstractGameObject*>(g.getChildren().get(i).get()); o && !o->isUsed())
                    out.push_back(o);
        };
        collect(game.getActualScreen()->getItemsGroup());
        collect(*game.getStage()->getRoot());
        collect(*game.getActualScreen()->getStage()->getRoot());
        return out;
    }

    // One frame's decision of a child who jumps over obstacles and for evidence in the
    // air and swipes before ramps.
    void groundFrame(AttentionGame& game) {
        at::Detective* d = game.getActualScreen()->getDetective();
        if (!d || d->isJumping()) return;
        const float speed = game.getDifficultyDefinition().getForegroundSpeed();
        const float right = d->getX() + d->getWidth();
        bool rampAhead = false;
        for (AbstractGameObject* o : objects(game)) {
            const float gap = o->getX() - right;
            if (o->getObjectTypeDefinition() == GameObjectTypeDefinition::SCENE && gap > 0 && gap < speed * 1.2f) {
                rampAhead = true;
                if (!d->isGoingUpstairsActionCalled()) swipe(game, 300, game.getViewportHeight() * 0.5f, 200);
            }
        }
        if (rampAhead) return;
        // A jump for evidence must be down again before the next obstacle arrives.
        bool obstacleNear = false;
        for (AbstractGameObject* o : objects(game))
            obstacleNear = obstacleNear || (o->getObjectTypeDefinition() == GameObjectTypeDefinition::OBSTACLE &&
                                            o->getX() + o->getWidth() > d->getX() && o->getX() - right < speed * 1.3f);
        for (AbstractGameObject* o : objects(game)) {
            const float gap = o->getX() - right;
            const bool obstacle = o->getObjectTypeDefinition() == GameObjectTypeDefinition::OBSTACLE;
            if (obstacle && gap + 40 < speed * 0.22f && o->getX() + o->getWidth() > d->getX() + 40 &&
                o->getY() < d->getY() + d->getHeight()) {
                tap(game);
                return;
            }
            const bool inAir = o->getY() > d->getY() + d->getHeight() &&
                               o->getY() < d->getY() + d->getHeight() + at::Detective::JUMP_HEIGHT - 10;
            if (!obstacleNear && o->getObjectTypeDefinition() == GameObjectTypeDefinition::ITEM && inAir && gap > 0 &&
                gap < speed * 0.2f) {
                tap(game);
                return;
            }
        }
    }

    // Rises towards the next balloon, else holds the middle of the sky; keeps clear of
    // the chimneys below.
    int32_t lastTap = -100;
    void bonusFrame(AttentionGame& game, int32_t frame) {
        auto* screen = dynamic_cast<at::BonusScreen*>(game.getActualScreen());
        at::BonusDetective* d = screen->getBonusDetective();
        float target = game.getViewportHeight() * 0.5f;
        float best = 1e9f;
        for (AbstractGameObject* o : objects(game)) {
            if (o->getObjectTypeDefinition() != GameObjectTypeDefinition::ITEM) continue;
            const float gap = o->getX() - d->getX();
            if (gap > -o->getWidth() && gap < best) {
                best = gap;
                target = o->getY() + o->getHeight() / 2;
            }
        }
        // Below the geese, above the chimneys.
        target = std::clamp(target, 300.f, 0.75f * game.getViewportHeight() - 70);
        if (d->getY() + d->getHeight() / 2 < target && !d->hasActions() && frame - lastTap >= 4) {
            tap(game);
            lastTap = frame;
        }
    }

    static int collected(AttentionGame& game) {
        int left = 0, total = 0;
        for (const auto& e : game.getFlow()->getBoard()) left += e.requiredCount;
        for (const auto& rule : game.getDifficultyDefinition().getPickupRules()) total += rule.getCount();
        return total - left;
    }

    struct Outcome {
        int32_t health;
        std::string log;
    };
    Outcome play(const GameDifficulty& difficulty, bool scripted, int32_t frameLimit) {
        lastTap = -100;  // the frames count from this game's first
        Ref<AttentionGame> game = start(difficulty);
        EXPECT_EQ(storedTotal(*game), "3");
        const bool bonus = &difficulty == &GameDifficulty::BONUS;
        if (bonus) {
            // The sky waits for the first touch.
            host->settle(30);
            EXPECT_FALSE(game->isSceneEnabled());
            tap(*game);
            EXPECT_TRUE(game->isSceneEnabled());
        }
        std::string log;
        int32_t frame = 0, lastHealth = 3;
        while (!game->isFinished() && frame < frameLimit) {
            if (scripted) {
                if (bonus) bonusFrame(*game, frame);
                else groundFrame(*game);
            }
            // The play reads positions and state, not pixels: frames as in a wait.
            test::ScreenHost::waitStep(host->harness(), frame);
            ++frame;
            if (game->getState().getHealth() != lastHealth) {
                lastHealth = game->getState().getHealth();
                log += "hit after " + std::to_string(collected(*game)) + " pieces, ";
            }
        }
        test::ScreenHost::endWait(host->harness());
        EXPECT_TRUE(game->isFinished()) << "still running after " << frame << " frames";
        // Labelled by the game's own progress: the frames before "game ready" arrives vary.
        log += "end after " + std::to_string(collected(*game)) + " pieces, score " +
               std::to_string(game->getState().getScore()) + ", hits " + std::to_string(game->getState().getHits());
        EXPECT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 400));
        const at::AttentionGameState& state = game->getState();
        // Leaving the sky takes every heart left.
        if (bonus) EXPECT_LE(state.getHealth(), 3 - std::min(state.getHits(), 3));
        else EXPECT_EQ(state.getHealth(), 3 - std::min(state.getHits(), 3));
        EXPECT_EQ(storedTotal(*game), std::to_string(state.getHealth()));
        const int64_t id = game->getGame()->getId();
        EXPECT_EQ(sqlite("SELECT end_time IS NOT NULL FROM game WHERE id=" + std::to_string(id)), "1");
        const velmoria::model::resolvers::AttentionGameScoreResolver resolver;
        EXPECT_NE(game->getGameResult(), nullptr);
        if (game->getGameResult()) {
            EXPECT_EQ(game->getGameResult()->getStarCount(), resolver.getGameCupsResult(*game->getGame())->number());
            EXPECT_EQ(game->getGameResult()->getStarCount(), state.getHealth());
        }
        return {state.getHealth(), log};
    }
};

}  // namespace attention_test::play
