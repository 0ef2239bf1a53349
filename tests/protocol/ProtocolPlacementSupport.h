#pragma once
// The protocol screen's placement on a plain stage: pictures painted by size, a click
// map painted by a function of room coordinates, a stage of 1000 x 750 units and
// touches through the stage in those units.

#include "games/protocol/ProtocolPlacement.h"
#include "games/protocol/model/gameprotocol/CardsWidget.h"
#include "games/protocol/model/gameprotocol/OutLineGroup.h"
#include "games/protocol/model/gameprotocol/RoomGroup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/protocol/ProtocolSceneSupport.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <functional>
#include <map>
#include <string>

namespace velmoria::games::protocol::test {

using GameDifficulty = model::definitions::GameDifficulty;

// Pictures by name: cards 64 x 64, room pictures 60 x 40, "_m" pictures 50 x 30,
// furniture 200 x 100, the strip's own pictures 16 x 16.
inline ruv::Ref<ruv::g2d::TextureRegion> pictureFor(const std::string& n) {
    static std::map<std::string, ruv::Ref<ruv::g2d::TextureRegion>> cache;
    auto size = [&]() -> std::pair<int, int> {
        if (n.ends_with("_m")) return {50, 30};
        if (n.find("card") != std::string::npos) return {64, 64};
        if (n.find("furniture") != std::string::npos) return {200, 100};
        if (n.find("gfx/menu") != std::string::npos || n.find("background") != std::string::npos) return {16, 16};
        return {60, 40};
    }();
    auto& r = cache[n];
    if (!r) r = region(size.first, size.second);
    // Each user flips its own copy.
    return ruv::make<ruv::g2d::TextureRegion>(*r);
}

class TestPlacement : public ProtocolPlacement {
public:
    explicit TestPlacement(const GameDifficulty& difficulty, bool itest = false)
        : ProtocolPlacement(difficulty, itest) {}
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) override {
        return pictureFor(name.toUtf8());
    }
    ProtocolViewport getProtocolViewport() const override { return viewport; }
    void triggerProtocolEvent(const ruv::String& step) override { events.push_back(step.toUtf8()); }

    ProtocolViewport viewport{0, 0, 750, 1000, 750, 0, 750, false};
    std::vector<std::string> events;
};

// 66 x 49 pixels over the room (about 10 room units each); colour(x, y) in room units.
inline ClickMap paintClickMap(float roomWidth, float roomHeight, float ratio,
                              const std::function<uint32_t(float, float)>& colour) {
    ClickMap map;
    map.width = 66;
    map.height = 49;
    map.pixels.resize(66 * 49);
    for (int py = 0; py < map.height; ++py)
        for (int px = 0; px < map.width; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / 66.0f * roomWidth;
            const float y = (static_cast<float>(map.height - py) - 0.5f) / 49.0f * ratio * roomHeight;
            map.pixels[static_cast<size_t>(py) * 66 + px] = colour(x, y);
        }
    return map;
}

inline uint32_t rgba(const ruv::graphics::Color& c) {
    return static_cast<uint32_t>(ruv::graphics::Color::rgba8888(c));
}
inline constexpr uint32_t FLOOR_BLUE = 0x0000FFFFu;

// The application's fonts from the generated pack (the strip's buttons draw text).
inline void applicationFonts() {
    static bool loaded = [] {
        glHarness();
        velmoria::test::ScreenHost::get().copyBundleDir(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle", "font");
        loader::ApplicationFontManager::getInstance().load();
        return true;
    }();
    (void)loaded;
}

// A placement with its scene on a stage, laid out for a 1000 x 750 viewport (room 660 x 485).
struct PlacementScene {
    explicit PlacementScene(const GameDifficulty& difficulty, bool itest = false)
        : placement(difficulty, itest) {
        applicationFonts();
        stage = std::make_unique<ruv::scene2d::Stage>(
            ruv::make<ruv::scene2d::viewport::ScalingViewport>(ruv::scene2d::utils::Scaling::stretch, 1000, 750));
        stage->getViewport()->update(ruv::backend::Ruv::graphics->getWidth(), ruv::backend::Ruv::graphics->getHeight(),
                                     true);
        placement.createScene(pictureFor("room"));
        stage->addActor(placement.getBackground());
        stage->addActor(placement.getRoomGroupRef());
        stage->addActor(placement.getOutLineGroup());
        stage->addActor(placement.getCardsWidget());
        placement.setComponentsPositionAndSize();
        stage->addActor(placement.getDraggedLayout());
    }
    ~PlacementScene() {
        stage->dispose();
        stage.reset();
    }

    // Objects of the round, all in room form, as the game makes them.
    gameobjects::GameObject& add(const gameobjects::GameObjectType& type) {
        auto o = ruv::make<gameobjects::GameObject>(type, placement, ruv::String(u"x"), true);
        placement.getObjects().emplace_back(&type, o);
        return *o;
    }
    // Into the strip as a card.
    void toStrip(gameobjects::GameObject& o) {
        o.setInRoom(false);
        placement.addGameObjectToMenu(ruv::Ref<gameobjects::GameObject>(&o));
    }
    void act(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) stage->act(1.0f / 60);
    }

    std::pair<int32_t, int32_t> screen(float x, float y) {
        ruv::math::Vector2 v(x, y);
        stage->stageToScreenCoordinates(v);
        return {ruv::num::round(v.x), ruv::num::round(v.y)};
    }
    void down(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchDown(sx, sy, pointer, button);
    }
    void drag(float x, float y, int32_t pointer = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchDragged(sx, sy, pointer);
    }
    void up(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchUp(sx, sy, pointer, button);
    }
    // A drag in steps (more than the drag threshold) from one stage point to another.
    void dragFromTo(float x0, float y0, float x1, float y1, int steps = 12) {
        down(x0, y0);
        for (int i = 1; i <= steps; ++i)
            drag(x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(steps),
                 y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps));
        up(x1, y1);
    }

    TestPlacement placement;
    std::unique_ptr<ruv::scene2d::Stage> stage;
};

}  // namespace velmoria::games::protocol::test
