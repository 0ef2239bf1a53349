#pragma once
// The night watch on a screen of a given shape, at every difficulty: the watch stands
// wholly on the screen, no window the game can light lies under it, and a tap on each
// such window reaches the house, not the watch. One screen per program run, so one
// test file per shape.
#include "app/framework/table/GameDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Stack.h"
#include "games/night_watch/NightWatchGame.h"
#include "games/night_watch/NightWatchModule.h"
#include "games/night_watch/subscene/Watch.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace velmoria::test::night_watch_place {

using games::night_watch::NightWatchGame;
using games::night_watch::WindowTypeDefinition;
using model::definitions::GameDifficulty;

// An actor's box on the stage (nothing here is rotated or flipped).
inline ruv::math::Rectangle stageBox(ruv::scene2d::Actor& actor, float x, float y, float width, float height) {
    ruv::math::Vector2 a(x, y), b(x + width, y + height);
    actor.localToStageCoordinates(a);
    actor.localToStageCoordinates(b);
    return ruv::math::Rectangle(a.x, a.y, b.x - a.x, b.y - a.y);
}

// Overlap of positive area: boxes that only touch do not cover each other.
inline bool overlap(const ruv::math::Rectangle& a, const ruv::math::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline std::string text(const ruv::math::Rectangle& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// Is the actor a or one of its descendants?
inline bool within(ruv::scene2d::Actor* hit, ruv::scene2d::Actor* a) {
    for (ruv::scene2d::Actor* p = hit; p; p = p->getParent())
        if (p == a) return true;
    return false;
}

class WatchPlace : public GamePackTest {
protected:
    explicit WatchPlace(platform::device::DeviceConfig screen) : GamePackTest(4242, {.device = screen}) {}
    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            games::night_watch::registerNightWatchClasses();
            framework::registerGameDefinitionClasses();
        });
        GamePackTest::SetUp();
    }

    void checkEveryDifficulty() {
        for (const GameDifficulty* d :
             {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}) {
            SCOPED_TRACE(d->name().toUtf8());
            auto game = ruv::make<NightWatchGame>();
            showGame(game, model::definitions::GameDefinition::NIGHT_WATCH, *d);
            // While the child plays: the watch is touchable then and would take the taps.
            ASSERT_TRUE(host->stepUntil([&] { return game->isUserPlaying(); }, 1200));
            ruv::scene2d::Stage& stage = *game->getStage();
            games::night_watch::Watch& watch = *game->getWatch();
            const ruv::math::Rectangle face = stageBox(watch, 0, 0, watch.getWidth(), watch.getHeight());
            const float left = shell::VelmoriaSettings::getViewportLeftX(stage);
            const float bottom = shell::VelmoriaSettings::getViewportBottomY(stage);
            const float right = shell::VelmoriaSettings::getViewportRightX(stage);
            const float top = shell::VelmoriaSettings::getViewportTopY(stage);
            EXPECT_GE(face.x, left - 0.5f) << text(face);
            EXPECT_GE(face.y, bottom - 0.5f) << text(face);
            EXPECT_LE(face.x + face.width, right + 0.5f) << text(face);
            EXPECT_LE(face.y + face.height, top + 0.5f) << text(face);
            // Nor may the watch hide under the continue button.
            auto& button = *game->getButton();
            EXPECT_FALSE(overlap(face, stageBox(button, 0, 0, button.getWidth(), button.getHeight())))
                << "the watch " << text(face) << " under the continue button";
            const auto& positions = game->getNightWatchDifficulty().getWindowsPositions();
            const int32_t lightable = game->getNightWatchDifficulty().getTotalNumberOfWindows();
            ASSERT_LE(static_cast<size_t>(lightable), positions.size());
            for (int32_t i = 0; i < lightable; ++i) {
                for (const WindowTypeDefinition* type : WindowTypeDefinition::values()) {
                    ruv::Ref<ruv::g2d::TextureRegion> region = game->getScreenTextureRegion(type->regionName(i));
                    ASSERT_TRUE(region) << "window " << i;
                    const auto& p = positions[static_cast<size_t>(i)];
                    const ruv::math::Rectangle window = stageBox(
                        *game->getWindowsGroup(), static_cast<float>(p.x),
                        static_cast<float>(p.y) - NightWatchGame::WINDOW_POSITION_Y_OFFSET,
                        static_cast<float>(region->getRegionWidth()), static_cast<float>(region->getRegionHeight()));
                    EXPECT_FALSE(overlap(face, window))
                        << "window " << i << " " << text(window) << " under the watch " << text(face);
                    if (type != &WindowTypeDefinition::EMPTY) continue;
                    const ruv::math::Vector2 centre(window.x + window.width / 2, window.y + window.height / 2);
                    ruv::scene2d::Actor* hit = stage.hit(centre.x, centre.y, true);
                    EXPECT_TRUE(within(hit, game->getBackgroundStack().get()))
                        << "a tap on window " << i << " does not reach the house";
                }
            }
            host->dispose();
            host->settle(3);
        }
    }
};

}  // namespace velmoria::test::night_watch_place
