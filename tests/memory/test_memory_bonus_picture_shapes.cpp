// The memory game's bonus room on the product's stage at each shape the viewport handles
// (4:3, 16:9, 2:1 and a tall phone): whatever stands on the right wall (the picture among
// them) lies inside the view, from the room's spots and the pictures' sizes as the game
// loads them, against the viewport's rule worked out here.
#include "app/framework/table/GameDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/g2d/TextureRegion.h"
#include "games/memory/MemoryGame.h"
#include "games/memory/model/GameObjects.h"
#include "games/memory/model/Positions.h"
#include "platform/app/Events.h"
#include "tests/memory/PhotoFrameCheck.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/WindowShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test_memory_bonus_picture_shapes {
namespace {

using namespace velmoria;
using games::memory::GameObjects;
using games::memory::MemoryGame;
using games::memory::MemoryRandom;
using games::memory::PositionPlacement;
using games::memory::Positions;
using model::definitions::GameDifficulty;

using Shape = velmoria::test::WindowShape;
constexpr const auto& SHAPES = velmoria::test::WINDOW_SHAPES;

// The view's bottom and top in stage units by the viewport's rule, worked out here: 1000
// units wide, as high as the window's shape asks between 486 and 1000, the scene's 486
// high middle band at the window's middle.
std::pair<float, float> viewOf(const Shape& shape) {
    const float height = std::clamp(1000.0f * float(shape.height) / float(shape.width), 486.0f, 1000.0f);
    return {243 - height / 2, 243 + height / 2};
}

class MemoryBonusPicture : public test::memory_photo::PhotoFrame {
protected:
    MemoryBonusPicture() : PhotoFrame(test::realScreen()) {}
    void TearDown() override {
        platform::app::events::resizeWindow(1024, 768);
        host->dispose();
        host->settle(3);
        PhotoFrame::TearDown();
    }
};

// The right wall's spot at 830,445 held the picture (80 high) up to 525: 39 units above a
// phone's view, 32 above 2:1's.
TEST_F(MemoryBonusPicture, WhatHangsOnTheRightWallLiesInTheViewAtEveryShape) {
    MemoryRandom::fix(1);
    auto game = ruv::make<MemoryGame>();
    showGame(game, model::definitions::GameDefinition::MEMORY_GAME, GameDifficulty::BONUS);
    int32_t spots = 0, things = 0;
    for (const Positions* spot : Positions::values()) {
        if (&spot->getGameDifficulty() != &GameDifficulty::BONUS || &spot->getPlacement() != &PositionPlacement::RIGHT_WALL)
            continue;
        ++spots;
        for (const GameObjects* thing : GameObjects::values()) {
            if (&thing->getGameDifficulty() != &GameDifficulty::BONUS ||
                &thing->getPlacement() != &PositionPlacement::RIGHT_WALL)
                continue;
            ++things;
            auto region = game->getMemoryRegion(thing->getAssetPath());
            ASSERT_NE(region, nullptr) << thing->getObjectName().toUtf8();
            const float bottom = game->getSceneInnerBottom() + float(spot->getY());
            const float top = bottom + float(region->getRegionHeight());
            const float left = game->getSceneLeft() + float(spot->getX());
            const float right = left + float(region->getRegionWidth());
            for (const Shape& shape : SHAPES) {
                const auto [viewBottom, viewTop] = viewOf(shape);
                EXPECT_TRUE(bottom >= viewBottom && top <= viewTop && left >= 0 && right <= 1000)
                    << shape.name << ": " << thing->getObjectName().toUtf8() << " at " << spot->name().toUtf8() << " "
                    << left << "," << bottom << " .. " << right << "," << top << " in the view " << viewBottom << ".."
                    << viewTop;
            }
        }
    }
    EXPECT_EQ(spots, 1);
    EXPECT_EQ(things, 3) << "the picture, the fourth picture and the third plate";
}

}  // namespace
}  // namespace test_memory_bonus_picture_shapes
