#pragma once
// Menu tests run on the screen host's headless harness. The panels get plain colour
// pictures of known sizes (body 300 x 10 red, border 30 x 10 green, switch 30 x 15
// blue) and counting sounds; a stage can map two screen pixels to one stage unit.

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/MenuMessages.h"
#include "app/menu/menu/AbstractMenu.h"
#include "app/menu/menu/MenuController.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/Container.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace velmoria::menu_test {

using ruv::make;
using ruv::Ref;
using ruv::String;

inline Ref<ruv::g2d::TextureRegion> solidRegion(int32_t w, int32_t h, ruv::graphics::Color color) {
    auto pixmap = make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(color);
    pixmap->fill();
    auto texture = make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    return make<ruv::g2d::TextureRegion>(texture);
}

// n frames of the host, each followed by the stage's act (a 60th of a second) and draw.
inline void stageFrames(ruv::scene2d::Stage& stage, int n) {
    for (int i = 0; i < n; ++i) {
        test::ScreenHost::get().step();
        stage.act(1.0f / 60);
        stage.draw();
    }
}

// The generated bundle's fonts and package pictures in the host's bundle, loaded once.
inline void loadFontsAndTextures() {
    static bool once = [] {
        auto& h = test::ScreenHost::get();
        const std::string bundle = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        for (const char* dir : {"gfx", "font", "screen/loader"})
            if (std::filesystem::exists(bundle + "/" + dir)) h.copyBundleDir(bundle, dir);
        loader::ApplicationFontManager::getInstance().load();
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();
        return true;
    }();
    (void)once;
}

struct MenuLookFixture {
    std::mutex lock;
    std::vector<std::string> sounds;
    std::map<std::u16string, Ref<ruv::g2d::TextureRegion>> regions;

    static MenuLookFixture& get() {
        static auto* f = new MenuLookFixture();
        return *f;
    }
    void install() {
        loadFontsAndTextures();  // the bottom bar's labels
        if (regions.empty()) {
            regions[u"mainmenu/background"] = solidRegion(300, 10, {1, 0, 0, 1});
            regions[u"mainmenu/background_border"] = solidRegion(30, 10, {0, 1, 0, 1});
            regions[u"mainmenu/background_switch"] = solidRegion(30, 15, {0, 0, 1, 1});
            regions[u"usermenu/menuitem_background"] = solidRegion(64, 16, {0.9f, 0.8f, 0.6f, 1});
            regions[u"usermenu/menubutton_background"] = solidRegion(64, 16, {0.8f, 0.7f, 0.5f, 1});
            regions[u"avatar/0"] = solidRegion(10, 12, {0.5f, 0.5f, 1, 1});
            regions[u"badge/rank_1"] = solidRegion(24, 24, {1, 1, 0, 1});
            regions[u"avatar/3"] = solidRegion(10, 12, {0, 0.5f, 0, 1});  // the test profiles' avatar
            regions[u"usermenu/menuitem_triangle"] = solidRegion(12, 12, {1, 0, 1, 1});
        }
        menu::AbstractMenu::Look look;
        look.region = [this](const String& name) -> Ref<ruv::g2d::TextureRegion> {
            auto it = regions.find(std::u16string(name.data(), name.length()));
            return it == regions.end() ? nullptr : it->second;
        };
        look.play = [this](const String& name, bool) {
            std::lock_guard<std::mutex> l(lock);
            sounds.push_back(name.toUtf8());
        };
        menu::AbstractMenu::setLook(look);
    }
    std::vector<std::string> takeSounds() {
        std::lock_guard<std::mutex> l(lock);
        auto out = sounds;
        sounds.clear();
        return out;
    }
};

// A menu with a given control type and pause answer, holding nothing.
class PlainMenu : public menu::AbstractMenu {
public:
    PlainMenu(float w, float h, const MenuControlType& type, bool pauses)
        : AbstractMenu(w, h), type_(type), pauses_(pauses) {}
    const MenuControlType& getMenuControlType() const override { return type_; }
    bool isScreenPause() override { return pauses_; }
    using AbstractMenu::initMenuItems;
    void initMenuItems(ruv::ui::Container<ruv::scene2d::Actor>&) override {}

private:
    const MenuControlType& type_;
    bool pauses_;
};

// A stage of screenW / scale x screenH / scale units on the harness's screen.
inline Ref<ruv::scene2d::Stage> scaledStage(float scale) {
    test::ScreenHost::get();
    float w = static_cast<float>(ruv::backend::Ruv::graphics->getWidth());
    float h = static_cast<float>(ruv::backend::Ruv::graphics->getHeight());
    auto viewport =
        make<ruv::scene2d::viewport::ScalingViewport>(ruv::scene2d::utils::Scaling::stretch, w / scale, h / scale);
    auto stage = make<ruv::scene2d::Stage>(viewport);
    viewport->update(static_cast<int32_t>(w), static_cast<int32_t>(h), true);
    return stage;
}

// Taps an actor at a point of its own (its centre by default) on a stage made by
// scaledStage(scale).
inline void tapActor(ruv::scene2d::Stage& stage, ruv::scene2d::Actor* actor, float scale, float x = -1, float y = -1) {
    ruv::math::Vector2 p(x < 0 ? actor->getWidth() / 2 : x, y < 0 ? actor->getHeight() / 2 : y);
    actor->localToStageCoordinates(p);
    const float screenH = static_cast<float>(ruv::backend::Ruv::graphics->getHeight());
    const auto sx = static_cast<int32_t>(p.x * scale), sy = static_cast<int32_t>(screenH - p.y * scale);
    stage.touchDown(sx, sy, 0, 0);
    stage.touchUp(sx, sy, 0, 0);
}

}  // namespace velmoria::menu_test
