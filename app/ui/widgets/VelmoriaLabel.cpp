#include "app/ui/widgets/VelmoriaLabel.h"

#include "app/ui/widgets/DistanceFieldDraw.h"
#include "engine/g2d/Batch.h"

namespace velmoria::ui {

using loader::ApplicationFontManager;
using ruv::make;
using ruv::Ref;

namespace {
// The distance-field fonts are drawn at 32: a style's size is a scale of them.
float styleScale(const VelmoriaLabel::VelmoriaLabelStyle& style) {
    return static_cast<float>(style.getFontType().getSize()) / 32.0f;
}
}  // namespace

Ref<ruv::ui::Label::LabelStyle> engineLabelStyle(const VelmoriaLabel::VelmoriaLabelStyle& style) {
    return make<ruv::ui::Label::LabelStyle>(
        ApplicationFontManager::getInstance().getDistanceFieldFont(style.getFontType()), style.getColor());
}

VelmoriaLabel::VelmoriaLabel(const ruv::String& text, const VelmoriaLabelStyle& style, bool markupEnabled)
    : Label(text, engineLabelStyle(style)), velmoriaLabelStyle(style), markupEnabled(markupEnabled) {
    setVelmoriaLabelStyle(&style);
    // The engine sized the label at scale 1.
    setSize(getWidth() * scale, getHeight() * scale);
}

void VelmoriaLabel::setVelmoriaLabelStyle(const VelmoriaLabelStyle* style) {
    if (style) velmoriaLabelStyle = *style;
    scale = styleScale(velmoriaLabelStyle);
    setFontScale(scale, scale);
    setStyle(engineLabelStyle(velmoriaLabelStyle));
}

void VelmoriaLabel::fitWidth(float room) {
    const float full = styleScale(velmoriaLabelStyle);
    scale = full;
    setFontScale(scale, scale);
    const float wide = getPrefWidth();
    if (room <= 0 || wide <= room) return;
    scale = full * room / wide;
    setFontScale(scale, scale);
}

void VelmoriaLabel::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    auto font = ApplicationFontManager::getInstance().getDistanceFieldFont(velmoriaLabelStyle.getFontType());
    DistanceFieldDraw scope(batch, *font, scale, markupEnabled);
    // The shared font may have been laid out without markup: lay out again with it.
    if (markupEnabled) invalidate();
    Label::draw(batch, parentAlpha);
}

}  // namespace velmoria::ui
