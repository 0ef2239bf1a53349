#pragma once
// A preloader's assets for tests of a screen's preloader content. Every region is a
// picture on one small texture (or the region given), every animation has the frames
// asked for, every text is "text of <key>"; each request is written down in order:
//   "region <name>", "animation <name> <frames> <seconds>", "text <key>"
// with the seconds as std::to_string writes them ("0.300000"). Needs a GL context.

#include "app/shell/screen/PreloaderAssetsManager.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/Array.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace velmoria::test {

class FakePreloaderAssets : public shell::PreloaderAssetsManager {
public:
    FakePreloaderAssets() = default;
    explicit FakePreloaderAssets(ruv::Ref<ruv::g2d::TextureRegion> region) : given_(std::move(region)) {}

    static ruv::String textOf(const ruv::String& key) { return u"text of " + key; }

    // The requests sorted: the two sides of a row are asked in the order the compiler
    // evaluates a call's arguments, which GCC and clang do differently.
    static std::vector<std::string> sorted(std::vector<std::string> requests) {
        std::sort(requests.begin(), requests.end());
        return requests;
    }

    ruv::Ref<ruv::g2d::TextureRegion> getTextureRegion(const ruv::String& name) override {
        asked.push_back("region " + name.toUtf8());
        return region();
    }
    ruv::Ref<RegionAnimation> getAnimation(const ruv::String& name, int frameCount, float frameDuration) override {
        asked.push_back("animation " + name.toUtf8() + " " + std::to_string(frameCount) + " " +
                        std::to_string(frameDuration));
        ruv::utils::Array<ruv::Ref<ruv::g2d::TextureRegion>> frames;
        for (int i = 0; i < frameCount; ++i) frames.add(region());
        auto animation = ruv::make<RegionAnimation>(frameDuration, frames);
        animations.push_back(animation);
        return animation;
    }
    ruv::String getText(const ruv::String& key) override {
        asked.push_back("text " + key.toUtf8());
        return textOf(key);
    }

    std::vector<std::string> asked;
    // The animations handed out, in order.
    std::vector<ruv::Ref<RegionAnimation>> animations;

private:
    ruv::Ref<ruv::g2d::TextureRegion> region() {
        if (given_) return given_;
        if (!texture_) texture_ = ruv::make<ruv::graphics::Texture>(8, 8, ruv::graphics::Pixmap::Format::RGBA8888);
        return ruv::make<ruv::g2d::TextureRegion>(texture_);
    }

    ruv::Ref<ruv::g2d::TextureRegion> given_;
    ruv::Ref<ruv::graphics::Texture> texture_;
};

}  // namespace velmoria::test
