#pragma once
// A label drawn with the application's distance-field fonts: its style is a font type
// (face and nominal size) and a colour, drawn at size / 32. The font object is shared
// by every widget of that face, so smoothing and the markup flag are set right before
// each draw and restored after it. Main thread only.

#include "app/loader/ApplicationFontManager.h"
#include "engine/graphics/Color.h"
#include "engine/ui/Label.h"

namespace velmoria::ui {

class VelmoriaLabel : public ruv::ui::Label {
public:
    using FontType = loader::ApplicationFontManager::FontType;
    using Color = ruv::graphics::Color;

    // A plain value: face and size, and the text colour.
    class VelmoriaLabelStyle {
    public:
        VelmoriaLabelStyle(const FontType& fontType, const Color& colour) : fontType(&fontType), colour(colour) {}
        const FontType& getFontType() const noexcept { return *fontType; }
        const Color& getColor() const noexcept { return colour; }

    private:
        const FontType* fontType;
        Color colour;
    };

    VelmoriaLabel(const ruv::String& text, const VelmoriaLabelStyle& style) : VelmoriaLabel(text, style, false) {}
    VelmoriaLabel(const ruv::String& text, const VelmoriaLabelStyle& style, bool markupEnabled);

    // Null re-applies the current style (after the shared font was replaced).
    virtual void setVelmoriaLabelStyle(const VelmoriaLabelStyle* style);
    void setVelmoriaLabelStyle(const VelmoriaLabelStyle& style) { setVelmoriaLabelStyle(&style); }
    virtual const VelmoriaLabelStyle& getVelmoriaLabelStyle() const { return velmoriaLabelStyle; }
    float getScale() const noexcept { return scale; }
    // The style's size, or smaller where the text is wider than the room (never larger).
    void fitWidth(float room);
    bool isMarkupEnabled() const noexcept { return markupEnabled; }

    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

protected:
    VelmoriaLabelStyle velmoriaLabelStyle;
    float scale = 1;
    bool markupEnabled = false;
};

// The engine style of a font type's shared distance-field font in a colour.
ruv::Ref<ruv::ui::Label::LabelStyle> engineLabelStyle(const VelmoriaLabel::VelmoriaLabelStyle& style);

}  // namespace velmoria::ui
