#pragma once
// How well a label's text stands out from what lies under it, drawn for real offscreen:
// the label drawn once in opaque black and once in opaque white marks its glyphs (the
// pixels the two frames differ in, whatever lies beneath, even text the colour of its
// background), and there the label's own colour (its style's times its own, at its alpha
// over what lies beneath) is set against the frame drawn with its text left out (its
// style's background stays). The WCAG 2 contrast ratio of the glyph pixels at its tenth
// percentile (the text over the worst tenth of its background): 4.5 or more is what a
// child must be able to read. A label behind a veil (no glyph pixel showing three
// quarters of the step from black to white) shows no glyph pixels: it is dimmed away.
//
// One label on one stage: textContrast. Every label a child can see on a whole frame
// (the screen's stage and the application's over it): labelContrasts, three frames for
// all of them (each label's glyphs found inside its own box on the view), and three more
// for each label whose box meets another's, measured alone.

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Label.h"
#include "tests/support/ColourVision.h"
#include "tests/support/FramePicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::test {

struct TextContrast {
    double ratio = 0;     // the tenth percentile over the glyph pixels
    size_t glyphPixels = 0;
};

namespace text_contrast {

using ruv::graphics::Color;
using ruv::ui::Label;

// A frame of the view, RGBA rows from the bottom, of the back buffer's size.
using Frame = std::function<std::vector<uint8_t>()>;

// A label as it is measured: the colour its text is drawn in, and its box on the view in
// back-buffer pixels (rows from the bottom), a little grown for glyphs that reach out.
struct Probe {
    Label* label;
    Color text;
    std::array<int32_t, 4> box;  // x0, y0, x1, y1 (exclusive)
};

inline Color textColour(Label& label) {
    Label::LabelStyle* style = label.getStyle();
    Color c = style && style->fontColor ? *style->fontColor : Color(1, 1, 1, 1);
    const Color own = label.getColor();
    c.r *= own.r, c.g *= own.g, c.b *= own.b, c.a *= own.a;
    for (ruv::scene2d::Actor* a = label.getParent(); a; a = a->getParent()) c.a *= a->getColor().a;
    return c;
}

inline std::array<int32_t, 4> viewBox(Label& label) {
    auto* g = ruv::backend::Ruv::graphics;
    const float scale = static_cast<float>(g->getBackBufferWidth()) / static_cast<float>(g->getWidth());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {label.getWidth(), 0.0f}, {0.0f, label.getHeight()},
                               {label.getWidth(), label.getHeight()}}) {
        ruv::math::Vector2 p(x, y);
        label.localToStageCoordinates(p);
        label.getStage()->stageToScreenCoordinates(p);
        const float px = p.x * scale, py = (static_cast<float>(g->getHeight()) - p.y) * scale;
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    const float grow = std::max(4.0f, (y1 - y0) * 0.25f);
    return {static_cast<int32_t>(std::floor(x0 - grow)), static_cast<int32_t>(std::floor(y0 - grow)),
            static_cast<int32_t>(std::ceil(x1 + grow)), static_cast<int32_t>(std::ceil(y1 + grow))};
}

inline bool meet(const std::array<int32_t, 4>& a, const std::array<int32_t, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Whether a child can see the label at all: shown, with a chain of shown parents on a
// stage, some text other than spaces, and not wholly faded out.
inline bool shown(Label& label) {
    for (ruv::scene2d::Actor* a = &label; a; a = a->getParent())
        if (!a->isVisible()) return false;
    if (!label.getStage() || !label.getStyle() || textColour(label).a < 0.05f) return false;
    const std::string text = label.getText().toString().toUtf8();
    return text.find_first_not_of(" \t\n") != std::string::npos;
}

inline void shownLabels(ruv::scene2d::Actor& actor, std::vector<Label*>& out) {
    if (!actor.isVisible()) return;
    if (auto* label = dynamic_cast<Label*>(&actor); label && shown(*label)) out.push_back(label);
    if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
        for (int32_t i = 0; i < group->getChildren().size; ++i) shownLabels(*group->getChildren().get(i), out);
}

// Draws the frames of one pass: the labels' texts in black, in white, and left out; puts
// every label's style and colour back. A label measured alone gets a style of its own
// for the pass (another label may share its style).
struct Pass {
    std::vector<uint8_t> black, white, without;
};
inline Pass drawPass(const std::vector<Label*>& labels, const Frame& frame, bool alone) {
    std::map<Label::LabelStyle*, std::optional<Color>> styles;
    std::vector<std::pair<Label*, Color>> colours;
    std::vector<std::pair<Label*, ruv::Ref<Label::LabelStyle>>> ownStyles;
    for (Label* l : labels) {
        if (alone) {
            ownStyles.emplace_back(l, ruv::Ref<Label::LabelStyle>(l->getStyle()));
            l->setStyle(ruv::make<Label::LabelStyle>(*l->getStyle()));
        }
        styles.emplace(l->getStyle(), l->getStyle()->fontColor);
        colours.emplace_back(l, l->getColor());
    }
    auto textIn = [&](float grey) {
        for (auto& [style, colour] : styles) style->fontColor = Color(grey, grey, grey, 1);
        for (auto& [label, colour] : colours) label->getColor() = Color(1, 1, 1, 1);
        return frame();
    };
    Pass pass;
    pass.black = textIn(0);
    pass.white = textIn(1);
    for (auto& [label, colour] : colours) label->getColor() = colour;
    for (auto& [style, colour] : styles) style->fontColor = Color(1, 1, 1, 0);
    pass.without = frame();
    for (auto& [style, colour] : styles) style->fontColor = colour;
    for (auto& [label, style] : ownStyles) label->setStyle(style);
    return pass;
}

// The ratio of the label's glyphs inside its box of the pass's frames (w pixels a row).
inline TextContrast measure(const Probe& probe, const Pass& pass, int32_t w) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const Color& c = probe.text;
    const uint32_t text = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 0xffu;
    const size_t size = std::min({pass.black.size(), pass.white.size(), pass.without.size()});
    const int32_t h = w > 0 ? static_cast<int32_t>(size / 4 / static_cast<size_t>(w)) : 0;
    std::vector<double> ratios;
    int32_t strongest = 0;
    for (int32_t row = std::max(0, probe.box[1]); row < std::min(h, probe.box[3]); ++row)
        for (int32_t x = std::max(0, probe.box[0]); x < std::min(w, probe.box[2]); ++x) {
            const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            const int32_t step = int(pass.white[i + 1]) - int(pass.black[i + 1]);
            strongest = std::max(strongest, step);
            if (step < 64) continue;  // not under a glyph's body
            const uint32_t under = uint32_t(pass.without[i]) << 24 | uint32_t(pass.without[i + 1]) << 16 |
                                   uint32_t(pass.without[i + 2]) << 8 | 0xffu;
            ratios.push_back(colour_vision::contrastRatio(colour_vision::over(text, c.a, under), under));
        }
    TextContrast out;
    // Behind a veil (a dialog's dimmer): no glyph shows three quarters of the step from
    // black to white. What is dimmed away is not to be read.
    if (strongest < 192) return out;
    out.glyphPixels = ratios.size();
    if (ratios.empty()) return out;
    const auto tenth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10);
    std::nth_element(ratios.begin(), tenth, ratios.end());
    out.ratio = *tenth;
    return out;
}

}  // namespace text_contrast

struct LabelContrast {
    ruv::ui::Label* label;
    std::string what;  // the label's name or class, and its text
    TextContrast contrast;
};

// Every label a child can see on the stages (in the order they are drawn), measured on
// frames the given function draws of the whole view (the labels' colours changed between
// them, nothing else); every label's style and colour are as they were after it.
inline std::vector<LabelContrast> labelContrasts(const std::vector<ruv::scene2d::Stage*>& stages,
                                                 const text_contrast::Frame& frame) {
    using namespace text_contrast;
    std::vector<Label*> labels;
    for (ruv::scene2d::Stage* stage : stages)
        if (stage) shownLabels(*stage->getRoot(), labels);
    std::vector<Probe> probes;
    for (Label* l : labels) probes.push_back({l, textColour(*l), viewBox(*l)});
    std::vector<bool> alone(probes.size(), false);
    for (size_t i = 0; i < probes.size(); ++i)
        for (size_t j = i + 1; j < probes.size(); ++j)
            if (meet(probes[i].box, probes[j].box)) alone[i] = alone[j] = true;
    std::vector<LabelContrast> out;
    if (probes.empty()) return out;
    const int32_t w = ruv::backend::Ruv::graphics->getBackBufferWidth();
    const Pass all = drawPass(labels, frame, false);
    for (size_t i = 0; i < probes.size(); ++i) {
        Label& l = *probes[i].label;
        out.push_back({&l, l.toString().toUtf8(),
                       measure(probes[i], alone[i] ? drawPass({&l}, frame, true) : all, w)});
    }
    return out;
}

inline TextContrast textContrast(ruv::backend::HeadlessHarness& harness, ruv::scene2d::Stage& stage,
                                 ruv::ui::Label& label) {
    using namespace text_contrast;
    const Probe probe{&label, textColour(label), {-1 << 20, -1 << 20, 1 << 20, 1 << 20}};
    const Pass pass = drawPass({&label}, [&] { return drawStageFrame(harness, stage).rgba; }, true);
    return measure(probe, pass, ruv::backend::Ruv::graphics->getBackBufferWidth());
}

}  // namespace velmoria::test
