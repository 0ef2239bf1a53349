/*
 * Stands in for the memory game's screen so that positioners can be run alone. Requests to the
 * host are answered from fixed geometry or from public fields, and what the positioner does
 * (sounds, steps, mistakes, selections, the done button) lands in those fields for a test to read.
 * Picture regions are size-only stubs unless a test asks for real ones, which need a GL context.
 */
#pragma once
// A memory game without a screen: regions of one size, counted steps, the done button as
// a flag and a viewport of 1024 x 768 with the scene at (100, 40).

#include "games/memory/positioner/ObjectPositioner.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <vector>

namespace velmoria::games::memory::test {

using ruv::Ref;

// Overriding the two size getters lets layout code measure a picture with no texture behind it.
class SizedRegion : public ruv::g2d::TextureRegion {
public:
    int32_t getRegionWidth() const override { return 60; }
    int32_t getRegionHeight() const override { return 50; }
};

class FakeHost : public MemoryPositionerHost {
public:
    std::vector<ruv::String> sounds;
    // Only the address of the difficulty is kept, so the object passed in must outlive the host.
    // The seed makes the random draws repeatable.
    explicit FakeHost(const GameDifficulty& d, int64_t seed) : difficulty(&d), random(seed) {}
    const GameDifficulty* difficulty;
    framework::VelmoriaRandom random;
    int32_t mistakes = 0, selected = 0;
    bool doneEnabled = false;
    int32_t steps = 0;

    // Regions over a real 60 x 50 texture (a GL context from the headless host), for
    // widgets that draw their pictures as patches.
    bool realRegions = false;
    // The name is ignored: every picture has the same size, in both modes, so layouts do not
    // change when realRegions is switched on. Set the flag before the widgets ask for their
    // regions.
    Ref<ruv::g2d::TextureRegion> getMemoryRegion(const ruv::String&) override {
        if (!realRegions) return ruv::make<SizedRegion>();
        // Built on the first request and then shared by every host in the process, while each call
        // wraps it in a new region.
        static Ref<ruv::graphics::Texture> texture = [] {
            auto& host = velmoria::test::ScreenHost::get();
            host.copyBundleDir(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle", "font");
            auto pixmap = ruv::make<ruv::graphics::Pixmap>(60, 50, ruv::graphics::Pixmap::Format::RGBA8888);
            return ruv::make<ruv::graphics::Texture>(pixmap);
        }();
        return ruv::make<ruv::g2d::TextureRegion>(texture);
    }
    void playMemorySound(const ruv::String& s) override { sounds.push_back(s); }
    // Steps are counted without their names, so a test can tell how many were triggered but not
    // which.
    void triggerMemoryScenarioStep(const ruv::String&) override { ++steps; }
    bool isUseHdAssets() const override { return false; }
    const GameDifficulty& getMemoryDifficulty() const override { return *difficulty; }
    framework::VelmoriaRandom& getMemoryRandom() override { return random; }
    // The scene's corner differs from the viewport's (0, 0), so a position that confuses the two
    // is off by 100 across or 40 up.
    float getSceneLeft() const override { return 100; }
    float getSceneInnerBottom() const override { return 40; }
    int32_t getMistakes() const override { return mistakes; }
    void setMistakes(int32_t m) override { mistakes = m; }
    int32_t getSelectedObjects() const override { return selected; }
    void setSelectedObjects(int32_t s) override { selected = s; }
    void enableDoneButton() override { doneEnabled = true; }
    void disableDoneButton() override { doneEnabled = false; }
    float getViewportLeft() const override { return 0; }
    float getViewportBottom() const override { return 0; }
    float getViewportTop() const override { return 768; }
    float getViewportWidth() const override { return 1024; }
    float getSceneWidth() const override { return 1024; }
};

}  // namespace velmoria::games::memory::test
