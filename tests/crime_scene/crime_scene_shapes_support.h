#pragma once
// The crime scene on the real screen at the shapes the viewport handles (4:3, 16:9, 2:1 and
// a tall phone): the window's shape for a test's length, the view's box, the room the map
// has, the strip's next slot and whether a held card is drawn where it should be.
#include "tests/crime_scene/crime_scene_play_support.h"

#include "app/shell/VelmoriaSettings.h"
#include "platform/app/Events.h"
#include "tests/support/FramePicture.h"
#include "tests/support/WindowShapes.h"
#include "tests/support/StageBox.h"

#include <string>

namespace test_crime_scene_shapes {

using namespace test_crime_scene_game;

using Shape = velmoria::test::WindowShape;
constexpr const auto& SHAPES = velmoria::test::WINDOW_SHAPES;

using Box = velmoria::test::StageBox;
inline Box stageBox(ruv::scene2d::Actor& actor) { return velmoria::test::stageBoxOf(actor); }

// The window takes a shape for the test's length and the tablet's again afterwards.
class WindowShape {
public:
    explicit WindowShape(const Shape& shape) { platform::app::events::resizeWindow(shape.width, shape.height); }
    ~WindowShape() { platform::app::events::resizeWindow(1024, 768); }
};

class CrimeSceneShapes : public CrimeScenePlay {
protected:
    // The room a child's finger has for the map: the view left of the strip, above the row
    // of buttons.
    Box mapRoom(CrimeSceneGame& game) {
        auto& stage = *game.getStage();
        const float vb = shell::VelmoriaSettings::getViewportBottomY(stage);
        const float vl = shell::VelmoriaSettings::getViewportLeftX(stage);
        const float buttonsTop = std::max(stageBox(*game.getStartButton()).top, stageBox(*game.getReplayButton()).top);
        EXPECT_GT(buttonsTop, vb);
        return {vl, buttonsTop, stageBox(*game.getStrip()).left, vb + game.getViewportHeight()};
    }
    Box view(CrimeSceneGame& game) {
        auto& stage = *game.getStage();
        const float vb = shell::VelmoriaSettings::getViewportBottomY(stage);
        const float vl = shell::VelmoriaSettings::getViewportLeftX(stage);
        return {vl, vb, vl + game.getViewportWidth(), vb + game.getViewportHeight()};
    }
    // The held card's pixels under the finger differ from the same frame drawn without it.
    bool cardDrawnAt(CrimeSceneGame& game, GameObject& held, ruv::math::Vector2 at) {
        auto& stage = *game.getStage();
        const auto shown = velmoria::test::drawStageFrame(host->harness(), stage);
        held.setVisible(false);
        const auto hidden = velmoria::test::drawStageFrame(host->harness(), stage);
        held.setVisible(true);
        int differ = 0;
        for (auto [dx, dy] : {std::pair{0.0f, 0.0f}, {-20.0f, 0.0f}, {20.0f, 0.0f}, {0.0f, -20.0f}, {0.0f, 20.0f}}) {
            const auto a = shown.at(stage, at.x + dx, at.y + dy), b = hidden.at(stage, at.x + dx, at.y + dy);
            if (!Rgb{a[0], a[1], a[2]}.near({b[0], b[1], b[2]})) ++differ;
        }
        return differ >= 3;
    }
    // The middle of the strip's next free slot, where the strip has scrolled it.
    ruv::math::Vector2 nextSlotCentre(CrimeSceneGame& game) {
        const Box slot = stageBox(*game.getStrip()->getNextActionField());
        const float size = static_cast<float>(game.getStrip()->getActionSizeBigger());
        return {slot.left + size / 2, slot.bottom + size / 2};
    }
    void shoot(CrimeSceneGame& game, const std::string& name) {
        velmoria::test::writeFramePicture(velmoria::test::drawStageFrame(host->harness(), *game.getStage()),
                                          "crime_scene_" + name);
    }
};

}  // namespace test_crime_scene_shapes
