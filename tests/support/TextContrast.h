#pragma once
// How well a label's text stands out from what lies under it on its stage, drawn for real
// offscreen: the label drawn once in opaque black and once in opaque white marks its
// glyphs (the pixels the two frames differ in, whatever lies beneath, even text the
// colour of its background), and there the label's own colour (its style's times its
// own, at its alpha over what lies beneath) is set against the stage drawn without it.
// The WCAG 2 contrast ratio of the glyph pixels at its tenth percentile (the text over
// the worst tenth of its background): 4.5 or more is what a child must be able to read.

#include "engine/scene2d/Stage.h"
#include "engine/ui/Label.h"
#include "tests/support/ColourVision.h"
#include "tests/support/FramePicture.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::test {

struct TextContrast {
    double ratio = 0;     // the tenth percentile over the glyph pixels
    size_t glyphPixels = 0;
};

inline TextContrast textContrast(ruv::backend::HeadlessHarness& harness, ruv::scene2d::Stage& stage,
                                 ruv::ui::Label& label) {
    ruv::ui::Label::LabelStyle* style = label.getStyle();
    const std::optional<ruv::graphics::Color> fontColour = style ? style->fontColor : std::nullopt;
    const ruv::graphics::Color own = label.getColor();
    ruv::graphics::Color c = fontColour.value_or(ruv::graphics::Color(1, 1, 1, 1));
    c.r *= own.r, c.g *= own.g, c.b *= own.b, c.a *= own.a;
    for (ruv::scene2d::Actor* a = label.getParent(); a; a = a->getParent()) c.a *= a->getColor().a;
    auto drawnIn = [&](float grey) {
        if (style) style->fontColor = ruv::graphics::Color(grey, grey, grey, 1);
        label.getColor() = ruv::graphics::Color(1, 1, 1, 1);
        return drawStageFrame(harness, stage);
    };
    const StageFrame black = drawnIn(0), white = drawnIn(1);
    if (style) style->fontColor = fontColour;
    label.getColor() = own;
    const bool visible = label.isVisible();
    label.setVisible(false);
    const StageFrame without = drawStageFrame(harness, stage);
    label.setVisible(visible);
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const uint32_t text = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 0xffu;
    std::vector<double> ratios;
    for (size_t i = 0; i + 3 < without.rgba.size() && i + 3 < black.rgba.size() && i + 3 < white.rgba.size(); i += 4) {
        if (int(white.rgba[i + 1]) - int(black.rgba[i + 1]) < 64) continue;  // not under a glyph's body
        const uint32_t under = uint32_t(without.rgba[i]) << 24 | uint32_t(without.rgba[i + 1]) << 16 |
                               uint32_t(without.rgba[i + 2]) << 8 | 0xffu;
        ratios.push_back(colour_vision::contrastRatio(colour_vision::over(text, c.a, under), under));
    }
    TextContrast out;
    out.glyphPixels = ratios.size();
    if (ratios.empty()) return out;
    const auto tenth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10);
    std::nth_element(ratios.begin(), tenth, ratios.end());
    out.ratio = *tenth;
    return out;
}

}  // namespace velmoria::test
