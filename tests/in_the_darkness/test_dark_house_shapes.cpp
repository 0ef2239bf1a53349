// The dark house on the real screen at each shape the viewport handles (4:3, 16:9, 2:1 and
// a tall phone), in each language: after a card is laid every control a child may touch
// (the start button, the floors' tabs, the palette's cards) lies inside the window, judged
// in the window's own points; the second floor's tab, tapped at its middle, brings that
// floor to the front.
#include "app/framework/table/GameDefinition.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/ScrollPane.h"
#include "games/in_the_darkness/DaZozUvodudadGame.h"
#include "games/in_the_darkness/DarkHouseModule.h"
#include "games/in_the_darkness/scene/ActionsWidget.h"
#include "platform/app/Events.h"
#include "tests/support/FramePicture.h"
#include "tests/support/WindowShapes.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/StageBox.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace test_dark_house_shapes {
namespace {

using namespace velmoria;
using namespace velmoria::in_the_darkness;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;

using Shape = velmoria::test::WindowShape;
constexpr const auto& SHAPES = velmoria::test::WINDOW_SHAPES;

void registerOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerDarkHouseClasses();
        framework::registerGameDefinitionClasses();
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
    });
}

std::string bundleText(const std::string& language) {
    std::ifstream in(std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle/text/game/dazozuvodudad" /
                     ("dazozuvodudad_" + language + ".properties"));
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// An actor's box in the window's points, y down, from its four corners.
struct WindowBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    std::string text() const {
        std::ostringstream s;
        s << left << "," << top << " .. " << right << "," << bottom;
        return s.str();
    }
};
WindowBox windowBoxOf(ruv::scene2d::Actor& actor) {
    ruv::scene2d::Stage& stage = *actor.getStage();
    WindowBox b;
    for (auto [x, y] : {std::pair{0.f, 0.f}, {actor.getWidth(), 0.f}, {0.f, actor.getHeight()},
                        {actor.getWidth(), actor.getHeight()}}) {
        ruv::math::Vector2 p(x, y);
        actor.localToStageCoordinates(p);
        stage.stageToScreenCoordinates(p);
        b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// What a finger can aim at: a shown, touchable actor that listens, not in a scroll pane
// (which brings its rows in) and not of a field's size (a background that listens).
void controlsUnder(ruv::scene2d::Actor& actor, bool inPane, std::vector<ruv::scene2d::Actor*>& out) {
    if (!actor.isVisible() || actor.getColor().a <= 0.01f || actor.getTouchable() == ruv::scene2d::Touchable::disabled)
        return;
    if (!inPane && actor.getListeners().size > 0 && actor.getWidth() > 0 && actor.getHeight() > 0) out.push_back(&actor);
    const bool pane = inPane || dynamic_cast<ruv::ui::ScrollPane*>(&actor) != nullptr;
    if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
        for (int32_t i = 0; i < group->getChildren().size; ++i) controlsUnder(*group->getChildren().get(i), pane, out);
}

class DarkHouseShapes : public test::GamePackTest {
protected:
    DarkHouseShapes() : GamePackTest(1807, {.drawEveryInWaits = test::WAIT_DRAWS_EVERY, .device = test::realScreen()}) {}
    void SetUp() override {
        registerOnce();
        GamePackTest::SetUp();
    }
    void TearDown() override {
        platform::app::events::resizeWindow(1024, 768);
        leave();
        GamePackTest::TearDown();
    }

    Ref<DaZozUvodudadGame> start(const GameDifficulty& difficulty) {
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::IN_THE_DARKNESS.number(), difficulty.getDifficultyNumber());
        if (model::db::UserDAO::isTutorialForGameDefinition(model::definitions::GameDefinition::IN_THE_DARKNESS.number(),
                                                            *user)) {
            auto played = model::db::GameDAO::createGame(user, GameDifficulty::TUTORIAL,
                                                         model::definitions::GameDefinition::IN_THE_DARKNESS, 1, 0);
            model::db::GameDAO::startGame(*played);
            model::db::GameDAO::endGame(*played);
        }
        auto game = make<DaZozUvodudadGame>();
        showGame(game);
        EXPECT_TRUE(steps->waitFor(host->harness(), DaZozUvodudadGame::EVENT_SHOW_ANIMATION_FINISHED, 300));
        host->runFrames(40);
        return game;
    }
    // The dialogs and the screen go; the steps seen are forgotten.
    void leave() {
        disposeDialogs();
        host->dispose();
        host->settle(3);
        steps->clear();
    }
    ruv::math::Vector2 centreOf(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 c(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(c);
        return c;
    }
    // A finger at a stage point, in the window's whole points.
    void touch(DaZozUvodudadGame& game, int kind, ruv::math::Vector2 at) {
        ruv::scene2d::Stage& stage = *game.getStage();
        stage.stageToScreenCoordinates(at);
        const int32_t sx = static_cast<int32_t>(std::lround(at.x)), sy = static_cast<int32_t>(std::lround(at.y));
        if (kind == 0) stage.touchDown(sx, sy, 0, 0);
        if (kind == 1) stage.touchDragged(sx, sy, 0);
        if (kind == 2) stage.touchUp(sx, sy, 0, 0);
    }
    // The palette's first card carried onto the strip: the start button comes on.
    void layACard(DaZozUvodudadGame& game) {
        ui::ActionsStripWidget& strip = *game.getActionsStripWidget();
        const auto& cards = game.getActionsWidget()->getAction();
        ASSERT_FALSE(cards.empty());
        auto& card = *cards.front();
        ASSERT_TRUE(host->stepUntil([&] { return card.isClickable(); }, 120));
        const auto from = centreOf(card), to = centreOf(*strip.getNextActionField());
        touch(game, 0, from);
        host->step();
        for (int i = 1; i <= 6; ++i) {
            const float t = float(i) / 6;
            touch(game, 1, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            host->step();
        }
        host->runFrames(20);
        touch(game, 2, to);
        ASSERT_TRUE(host->stepUntil([&] { return strip.getSelectedActions().size() == 1; }, 60));
        host->runFrames(30);
        ASSERT_TRUE(game.getStartButton()->isEnabled());
    }
    // Every control inside the window of the shape (a point of slack for rounding).
    void expectControlsInWindow(DaZozUvodudadGame& game, const Shape& shape) {
        ASSERT_EQ(ruv::backend::Ruv::graphics->getWidth(), shape.width);
        std::vector<ruv::scene2d::Actor*> all;
        controlsUnder(*game.getStage()->getRoot(), false, all);
        bool start = false;
        for (ruv::scene2d::Actor* a : all) {
            start = start || a == game.getStartButton();
            const WindowBox b = windowBoxOf(*a);
            EXPECT_TRUE(b.left >= -1 && b.top >= -1 && b.right <= float(shape.width) + 1 &&
                        b.bottom <= float(shape.height) + 1)
                << "\"" << a->getName().toUtf8() << "\" lies at " << b.text() << " on a window of " << shape.width
                << " x " << shape.height;
        }
        EXPECT_TRUE(start) << "the start button is a control";
    }
};

// On the tall phone the start button stood 4 units below the view (6 points), and the
// floors' tabs of the bonus, below the map, 9 units below it (2 at 2:1).
TEST_F(DarkHouseShapes, EveryControlLiesInTheWindowAtEveryShapeAndLanguage) {
    struct Case {
        const char* language;
        const GameDifficulty* difficulty;
        size_t floors;
    };
    const Case cases[] = {{"cs", &GameDifficulty::EASY, 1},  {"sk", &GameDifficulty::EASY, 1},
                          {"de", &GameDifficulty::EASY, 1},  {"de", &GameDifficulty::MEDIUM, 1},
                          {"de", &GameDifficulty::HARD, 1},  {"cs", &GameDifficulty::BONUS, 2},
                          {"sk", &GameDifficulty::BONUS, 2}, {"de", &GameDifficulty::BONUS, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.difficulty->name().toUtf8());
        const std::string texts = bundleText(c.language);
        ASSERT_NE(texts.find("complete="), std::string::npos) << c.language;
        host->putBundleFile("text/game/dazozuvodudad/dazozuvodudad_cs.properties", texts);
        auto game = start(*c.difficulty);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(game->getMapWidgets().size(), c.floors);
        layACard(*game);
        ASSERT_FALSE(HasFatalFailure());
        for (const Shape& shape : SHAPES) {
            SCOPED_TRACE(shape.name);
            platform::app::events::resizeWindow(shape.width, shape.height);
            host->settle(3);
            expectControlsInWindow(*game, shape);
            for (const auto& floor : game->getMapWidgets()) {
                if (c.floors < 2) break;
                ASSERT_NE(floor->getBookmarkButton(), nullptr);
                EXPECT_TRUE(floor->getBookmarkButton()->isVisible());
            }
            velmoria::test::writeFramePicture(velmoria::test::drawStageFrame(host->harness(), *game->getStage()),
                                              std::string("dark_house_") + c.language + "_" +
                                                  c.difficulty->name().toUtf8() + "_" + shape.name);
        }
        platform::app::events::resizeWindow(1024, 768);
        host->settle(3);
        leave();
    }
}

// Started on each shape, the bonus's floors' tabs cover no room of the floor, nor the
// cards or the start button; the second floor's tab taken by a finger at its middle shows
// that floor in front, and the first floor's tab the first again. On the tall phone the
// tabs, lifted onto the view's bottom edge, covered the lowest rooms' bottom tenth.
TEST_F(DarkHouseShapes, TheFloorsTabsAnswerAFingerAtEveryShape) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.name);
        platform::app::events::resizeWindow(shape.width, shape.height);
        host->settle(2);
        auto game = start(GameDifficulty::BONUS);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(game->getMapWidgets().size(), 2u);
        layACard(*game);
        ASSERT_FALSE(HasFatalFailure());
        expectControlsInWindow(*game, shape);
        for (const auto& floor : game->getMapWidgets()) {
            const velmoria::test::StageBox tab = velmoria::test::stageBoxOf(*floor->getBookmarkButton());
            for (ruv::scene2d::Actor* other : {static_cast<ruv::scene2d::Actor*>(game->getMapWidgets()[0].get()),
                                               static_cast<ruv::scene2d::Actor*>(game->getActionsWidget()),
                                               static_cast<ruv::scene2d::Actor*>(game->getStartButton())}) {
                EXPECT_FALSE(tab.meets(velmoria::test::stageBoxOf(*other)))
                    << "floor " << floor->getFloorNumber() + 1 << "'s tab at " << tab.text() << " covers \""
                    << other->getName().toUtf8() << "\" at " << velmoria::test::stageBoxOf(*other).text();
            }
            for (const auto& twin : game->getMapWidgets()) {
                if (twin != floor) {
                    EXPECT_FALSE(tab.meets(velmoria::test::stageBoxOf(*twin->getBookmarkButton())));
                }
            }
        }
        for (int32_t floor : {1, 0}) {
            auto* tab = game->getMapWidgets()[size_t(floor)]->getBookmarkButton();
            ASSERT_NE(tab, nullptr);
            const auto at = centreOf(*tab);
            touch(*game, 0, at);
            host->step();
            touch(*game, 2, at);
            host->settle(3);
            for (int32_t other = 0; other < 2; ++other) {
                MapWidget& shown = *game->getMapWidgets()[size_t(other)];
                EXPECT_EQ(shown.getMapLayer().isVisible(), other == floor)
                    << "floor " << other << " after a finger at " << at.x << "," << at.y;
                EXPECT_EQ(shown.getBookmarkButton()->isChecked(), other == floor) << "floor " << other;
            }
        }
        leave();
    }
}

}  // namespace
}  // namespace test_dark_house_shapes
