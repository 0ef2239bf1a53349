/*
 * Gives widget tests something visible to draw and a record to check afterwards. Each draw of a
 * FillDrawable appends one rectangle and one alpha, so equal indices in the two lists belong to
 * the same call.
 */
#pragma once
// Shared by the button, scroll pane and touchpad/split pane tests: a drawable that
// fills its rectangle with a colour and logs where it drew, and a font loader.

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "tests/scene2d/scene_test_support.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace ruv::test {

class FillDrawable : public scene2d::utils::BaseDrawable {
public:
    FillDrawable(const graphics::Color& color, float minWidth, float minHeight, const char16_t* name = nullptr)
        : color(color) {
        setMinSize(minWidth, minHeight);
        if (name) setName(String(name));
    }
    void draw(g2d::Batch& batch, float x, float y, float width, float height) override {
        graphics::Color old = batch.getColor();
        // The fill is multiplied by the batch colour, so a fill alpha of 0.5 under a batch alpha
        // of 0.5 draws at 0.25.
        batch.setColor(color.r * old.r, color.g * old.g, color.b * old.b, color.a * old.a);
        g2d::TextureRegion region(whiteTexture());
        batch.draw(region, x, y, width, height);
        // Restored so that the tint does not leak into whatever the batch draws next.
        batch.setColor(old);
        draws.emplace_back(x, y, width, height);
        // Logs the alpha that came in with the batch, not the product.
        alphas.push_back(old.a);
    }
    graphics::Color color;
    std::vector<math::Rectangle> draws;
    std::vector<float> alphas;
};

inline Ref<FillDrawable> fill(const graphics::Color& color, float minWidth = 0, float minHeight = 0,
                              const char16_t* name = nullptr) {
    return make<FillDrawable>(color, minWidth, minHeight, name);
}

inline Ref<g2d::BitmapFont> tinyFont() {
    // Without the variable, the path is relative to the working directory.
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    auto file = make<backend::FileHandle>(
        String::fromUtf8(std::string(root ? root : ".") + "/tests/data/g2d/fonts/tiny.fnt"));
    return make<g2d::BitmapFont>(file);
}

}  // namespace ruv::test
