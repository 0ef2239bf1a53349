// The memory game's done button on the product's 1024 x 768 stage, with each language's
// text: it lies in the view at every shape, and no object of the room, no number card and
// nothing a child may drop on a number card can meet it, over many rooms of every difficulty.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/framework/table/GameDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Stage.h"
#include "games/memory/MemoryGame.h"
#include "games/memory/MemoryModule.h"
#include "games/memory/model/CardNumbers.h"
#include "games/memory/model/RoomPlan.h"
#include "games/memory/positioner/CardPositioner.h"
#include "platform/app/Events.h"
#include "tests/memory/PhotoFrameCheck.h"
#include "tests/support/FramePicture.h"
#include "tests/support/WindowShapes.h"
#include "tests/support/StageBox.h"
#include "tools/assetgen/GeneratedAssets.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace test_memory_done_button {
namespace {

using namespace velmoria;
using games::memory::GameObjects;
using games::memory::MemoryGame;
using games::memory::MemoryGameDifficulty;
using games::memory::MemoryRandom;
using games::memory::NumberCardLayout;
using model::definitions::GameDifficulty;

using Box = test::StageBox;

using Shape = velmoria::test::WindowShape;
constexpr const auto& SHAPES = velmoria::test::WINDOW_SHAPES;

std::string bundleText(const std::string& language) {
    std::ifstream in(std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle/text/game/memory" /
                     ("memory_" + language + ".properties"));
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The photograph tests' host (the sample pack, the memory classes, the room's draws fixed
// and freed), on the real screen; the window back at the tablet's shape afterwards.
class MemoryDoneButton : public test::memory_photo::PhotoFrame {
protected:
    MemoryDoneButton() : PhotoFrame(test::realScreen()) {}
    void TearDown() override {
        platform::app::events::resizeWindow(1024, 768);
        PhotoFrame::TearDown();
    }
};

// Where a room's things may lie, from the room's plan (the seed's draw of rows and spots):
// every object at its spot, every number card beside its object, and every row of the
// difficulty a child may drop on a number card, where the drop puts it.
std::vector<std::pair<std::string, Box>> thingsOfRoom(MemoryGame& game, const MemoryGameDifficulty& row, int64_t seed,
                                                      float left, float bottom) {
    games::memory::RoomSpots spots(row.getGameDifficulty());
    framework::VelmoriaRandom random(seed);
    const games::memory::RoomSelection room = games::memory::selectRoomObjects(row, spots, random);
    std::vector<std::pair<std::string, Box>> things;
    auto size = [&](const GameObjects& o) {
        auto r = game.getMemoryRegion(o.getAssetPath());
        return std::pair{r ? static_cast<float>(r->getRegionWidth()) : 0.0f,
                         r ? static_cast<float>(r->getRegionHeight()) : 0.0f};
    };
    for (const auto* list : {&room.others, &room.selected})
        for (const auto& o : *list) {
            const auto [w, h] = size(*o.row);
            const float x = left + static_cast<float>(o.x), y = bottom + static_cast<float>(o.y);
            things.push_back({o.row->getObjectName().toUtf8(), {x, y, x + w, y + h}});
        }
    const bool drops = &row != &MemoryGameDifficulty::EASY;
    for (const auto& o : room.selected) {
        const auto [w, h] = size(*o.row);
        const float x = left + static_cast<float>(o.x), y = bottom + static_cast<float>(o.y);
        const auto card = NumberCardLayout::cardBounds(x, y, w, h);
        things.push_back({"card of " + o.row->getObjectName().toUtf8(),
                          {card.x, card.y, card.x + card.width, card.y + card.height}});
        if (!drops) continue;
        for (const GameObjects* any : GameObjects::values()) {
            if (&any->getGameDifficulty() != &row.getGameDifficulty()) continue;
            const auto [dw, dh] = size(*any);
            const float cx = card.x + card.width, dy = card.y + std::max(0.0f, card.height - dh / 2);
            things.push_back({any->getObjectName().toUtf8() + " dropped on the card of " + o.row->getObjectName().toUtf8(),
                              {cx - dw / 2, dy, cx + dw / 2, dy + dh}});
        }
    }
    return things;
}

// The button's box where the answer phase shows it: in the room's group, which then stands
// at the origin at its own size.
Box roomBox(ruv::scene2d::Actor& a) {
    return {a.getX(), a.getY(), a.getX() + a.getWidth() * a.getScaleX(), a.getY() + a.getHeight() * a.getScaleY()};
}

// A thing of the room in the room's group's own coordinates (the photograph draws the group
// smaller; the answer phase at its own size).
Box inRoom(ruv::scene2d::Group& room, ruv::scene2d::Actor& a) {
    const Box onStage = test::stageBoxOf(a);
    ruv::math::Vector2 p(onStage.left, onStage.bottom), q(onStage.right, onStage.top);
    room.stageToLocalCoordinates(p);
    room.stageToLocalCoordinates(q);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

// In Slovak (and Czech) the hard room's floor object at 740,30 stood under "Hotovo", and
// the button ran a unit below a phone's view.
TEST_F(MemoryDoneButton, NoObjectCanMeetTheButtonInAnyLanguageOrShape) {
    constexpr int64_t ROOMS = 400;
    for (const char* language : {"cs", "sk", "de"}) {
        const std::string texts = bundleText(language);
        ASSERT_NE(texts.find("memory_complete="), std::string::npos) << language;
        for (const GameDifficulty* d :
             {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS}) {
            SCOPED_TRACE(std::string(language) + " " + d->name().toUtf8());
            host->putBundleFile("text/game/memory/memory_cs.properties", texts);
            MemoryRandom::fix(7);
            auto game = ruv::make<MemoryGame>();
            showGame(game, model::definitions::GameDefinition::MEMORY_GAME, *d);
            ui::ImageVelmoriaButton* button = game->getDoneButton().get();
            ASSERT_NE(button, nullptr);
            const Box at = roomBox(*button);
            EXPECT_GT(at.right - at.left, 100.0f) << "the button has its text's width";
            auto& stage = *game->getStage();
            for (const Shape& shape : SHAPES) {
                platform::app::events::resizeWindow(shape.width, shape.height);
                host->settle(2);
                const float vb = shell::VelmoriaSettings::getViewportBottomY(stage);
                const float vl = shell::VelmoriaSettings::getViewportLeftX(stage);
                const Box view{vl, vb, vl + shell::VelmoriaSettings::getViewportWidth(stage),
                               shell::VelmoriaSettings::getViewportTopY(stage)};
                EXPECT_TRUE(at.left >= view.left && at.right <= view.right && at.bottom >= view.bottom &&
                            at.top <= view.top)
                    << shape.name << ": the button " << at.text() << " in the view " << view.text();
            }
            platform::app::events::resizeWindow(1024, 768);
            host->settle(2);
            // This game's room: nothing it holds meets the button.
            auto& room = *game->getBackgroundGroup();
            for (auto* group : {game->getObjectsPositioner()->getOtherObjectGroup().get(),
                                game->getObjectsPositioner()->getSeletedObjectGroup().get(),
                                game->getObjectsPositioner()->getGroupOfCards().get()}) {
                auto& children = group->getChildren();
                for (int32_t i = 0; i < children.size; ++i) {
                    auto& thing = *children.get(i);
                    if (!thing.isVisible()) continue;
                    EXPECT_FALSE(inRoom(room, thing).meets(at))
                        << thing.getName().toUtf8() << " " << inRoom(room, thing).text() << " meets the button "
                        << at.text();
                }
            }
            // Every room of many seeds, from its plan.
            const MemoryGameDifficulty& row = MemoryGameDifficulty::forGameDifficulty(*d);
            int met = 0;
            for (int64_t seed = 1; seed <= ROOMS && met < 5; ++seed) {
                MemoryRandom::fix(static_cast<uint64_t>(seed));
                for (const auto& [what, box] :
                     thingsOfRoom(*game, row, seed, game->getSceneLeft(), game->getSceneInnerBottom()))
                    if (box.meets(at) && met++ < 5)
                        ADD_FAILURE() << "room " << seed << ": " << what << " " << box.text() << " meets the button "
                                      << at.text();
            }
            // For a person to look at: the answer phase (only when pictures are asked for).
            if (std::getenv("VELMORIA_SHOTS") && d == &GameDifficulty::HARD) {
                host->stepUntil([&] { return button->hasParent() && !game->getDimmer()->hasParent(); }, 2400);
                velmoria::test::writeFramePicture(velmoria::test::drawStageFrame(host->harness(), stage),
                                                  std::string("memory_") + language + "_" + d->name().toUtf8());
            }
            host->dispose();
            host->settle(3);
        }
    }
}

}  // namespace
}  // namespace test_memory_done_button
