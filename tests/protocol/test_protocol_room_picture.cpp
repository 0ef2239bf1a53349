// The protocol's bonus room from the pack on the real screen, 4:3 and 16:9, with three
// objects hidden behind its furniture so their outlines show: the stage's cached root
// (one picture while the room stands still) against the same stage drawn directly, read
// back offscreen frame by frame; and the outlines seen in it.
#include "app/model/definitions/GameDifficulty.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/GroupCache.h"
#include "engine/scene2d/Stage.h"
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/OutLineGroup.h"
#include "platform/app/Events.h"
#include "tests/protocol/ProtocolGameSupport.h"
#include "tests/support/FramePicture.h"
#include "tests/support/WaitBudget.h"
#include "tests/support/WindowShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace velmoria::games::protocol::test::test_protocol_room_picture {
namespace {

using ruv::scene2d::GroupCache;
constexpr const auto& SHAPES = velmoria::test::WINDOW_SHAPES;

class ProtocolRoomPicture : public ProtocolGamePlay {
protected:
    ProtocolRoomPicture()
        : ProtocolGamePlay(
              {.drawEveryInWaits = velmoria::test::WAIT_DRAWS_EVERY, .device = velmoria::test::realScreen()}) {}
    void TearDown() override {
        GroupCache::enabled = true;
        platform::app::events::resizeWindow(1024, 768);
        host->dispose();
        host->settle(3);
        ProtocolGamePlay::TearDown();
    }
};

// Objects put on the floor just behind the room's floor furniture, one piece each, until
// `count` are outlined; how many are.
size_t hideBehindFurniture(ProtocolPlacement& p, size_t count) {
    const auto& outlined = p.getOutLineGroup()->getTextureMap();
    std::vector<const Furniture*> pieces;
    for (const auto& piece : p.getRoomGroup().getFurniture(RoomPosition::FLOOR)) pieces.push_back(piece.get());
    for (auto& [type, object] : p.getObjects()) {
        for (size_t f = 0; f < pieces.size() && outlined.size() < count; ++f) {
            const size_t before = outlined.size();
            for (float dy : {4.f, 12.f, 24.f, 40.f}) {
                if (object->isInRoom()) p.removeGameObjectFromPicture(*object);
                p.addGameObjectToRoom(object, pieces[f]->getX() + 0.3f * pieces[f]->getWidth(), pieces[f]->getY() + dy,
                                      PositionTransfer(RoomPosition::FLOOR, nullptr, nullptr));
                p.updateOutline();
                if (outlined.size() > before) break;
            }
            if (outlined.size() > before) {
                pieces.erase(pieces.begin() + std::ptrdiff_t(f));
                break;
            }
        }
        if (outlined.size() >= count) break;
    }
    return outlined.size();
}

// The largest difference of a colour channel, and the pixels that differ by more than `by`.
std::pair<int, int> difference(const velmoria::test::StageFrame& a, const velmoria::test::StageFrame& b, int by) {
    int worst = 0, pixels = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (size_t k = 0; k < 3; ++k) most = std::max(most, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
        worst = std::max(worst, most);
        pixels += most > by;
    }
    return {worst, pixels};
}

TEST_F(ProtocolRoomPicture, TheCachedRoomWithOutlinesIsTheRoomDrawnDirectly) {
    auto game = start<ProtocolGame>(false, model::definitions::GameDifficulty::BONUS);
    ProtocolPlacement& p = game->getPlacement();
    ASSERT_EQ(hideBehindFurniture(p, 3), 3u);
    ruv::scene2d::Stage& stage = *game->getStage();
    ruv::scene2d::Group& root = *stage.getRoot();
    // 4:3 and 16:9.
    for (const velmoria::test::WindowShape& shape : {SHAPES[0], SHAPES[1]}) {
        SCOPED_TRACE(shape.name);
        platform::app::events::resizeWindow(shape.width, shape.height);
        host->settle(3);
        ASSERT_NE(root.getCache(), nullptr) << "the room's root is a cached group";
        const int32_t reusedBefore = root.getCache()->reuses();
        GroupCache::enabled = false;
        const velmoria::test::StageFrame direct = velmoria::test::drawStageFrame(host->harness(), stage);
        p.getOutLineGroup()->setVisible(false);
        const velmoria::test::StageFrame bare = velmoria::test::drawStageFrame(host->harness(), stage);
        p.getOutLineGroup()->setVisible(true);
        GroupCache::enabled = true;
        velmoria::test::writeFramePicture(direct, std::string("protocol_room_outlines_") + shape.name);
        ASSERT_EQ(direct.width, shape.width);
        // The three outlines show: pixels lit in their colour, over the objects' places.
        const auto [lit, litPixels] = difference(direct, bare, 8);
        EXPECT_GT(litPixels, 300) << "outlined pixels, strongest " << lit;
        // Recorded, into the picture, then the picture reused: each frame as drawn directly.
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            const velmoria::test::StageFrame cached = velmoria::test::drawStageFrame(host->harness(), stage);
            const auto [worst, pixels] = difference(cached, direct, 1);
            EXPECT_EQ(pixels, 0) << "pixels off by more than a step, worst " << worst;
        }
        EXPECT_GE(root.getCache()->reuses() - reusedBefore, 2) << "the room stands still as one picture";
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_room_picture
