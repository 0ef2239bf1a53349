#pragma once
// A widget that shows text in one font and colour, with an optional background,
// wrapping, an ellipsis, a font scale of its own and two alignments (the block inside
// the label, the lines against each other). The glyphs are laid out once per layout
// into the label's font cache; a draw only tints, moves and submits the cache.

#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontCache.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/graphics/Color.h"
#include "engine/ui/Widget.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <optional>

namespace ruv::scene2d::utils {
class Drawable;
}

namespace ruv::ui {

class Skin;

class Label : public Widget {
public:
    using Color = graphics::Color;

    class LabelStyle : public Object {
    public:
        Ref<g2d::BitmapFont> font;
        // Multiplies the label's colour when drawing; none for no tint.
        std::optional<Color> fontColor;
        // Drawn under the text; its edges pad the text.
        Ref<scene2d::utils::Drawable> background;

        LabelStyle() = default;
        LabelStyle(const Ref<g2d::BitmapFont>& font, std::optional<Color> fontColor);
        // Shares the font and background; the colour is a copy.
        LabelStyle(const LabelStyle& style);
    };

    // The skin's LabelStyle "default".
    Label(const String& text, const Ref<Skin>& skin);
    Label(const String& text, const Ref<Skin>& skin, const String& styleName);
    // A new style of the skin's font of that name in the given colour.
    Label(const String& text, const Ref<Skin>& skin, const String& fontName, const Color& color);
    // A new style of the skin's font and colour of those names.
    Label(const String& text, const Ref<Skin>& skin, const String& fontName, const String& colorName);
    Label(const String& text, const Ref<LabelStyle>& style);
    Label(const char16_t* text, const Ref<LabelStyle>& style) : Label(String(text), style) {}
    Label(const char* text, const Ref<LabelStyle>& style) : Label(String(text), style) {}

    // ArgumentError "style cannot be null." / "Missing LabelStyle font.".
    virtual void setStyle(const Ref<LabelStyle>& style);
    // The style itself: field changes show at the next layout or draw (a new font only
    // through setStyle).
    virtual LabelStyle* getStyle() const { return style.get(); }
    // False (and nothing changes) when value is what setText(int) showed last.
    virtual bool setText(int32_t value);
    // Null empties the text. The same characters again cost nothing.
    virtual void setText(const String& newText);
    virtual void setText(const utils::StringBuilder& newText);
    void setText(const char16_t* newText) { setText(String(newText)); }
    void setText(const char* newText) { setText(String(newText)); }
    virtual bool textEquals(g2d::CharSequence other) const;
    // The label's own buffer; changing it bypasses invalidation.
    virtual utils::StringBuilder& getText() { return text; }
    // Measures the whole text into the given layout: prefWidth, prefHeight.
    virtual void computePrefSize(g2d::GlyphLayout& layout);
    virtual const Ref<g2d::GlyphLayout>& getGlyphLayout() const { return glyphLayout; }
    virtual void setWrap(bool wrap);
    virtual bool getWrap() const { return wrap; }
    virtual int32_t getLabelAlign() const { return labelAlign; }
    virtual int32_t getLineAlign() const { return lineAlign; }
    virtual void setAlignment(int32_t alignment) { setAlignment(alignment, alignment); }
    virtual void setAlignment(int32_t labelAlign, int32_t lineAlign);
    virtual void setFontScale(float fontScale) { setFontScale(fontScale, fontScale); }
    virtual void setFontScale(float fontScaleX, float fontScaleY);
    virtual float getFontScaleX() const { return fontScaleX; }
    virtual void setFontScaleX(float fontScaleX) { setFontScale(fontScaleX, fontScaleY); }
    virtual float getFontScaleY() const { return fontScaleY; }
    virtual void setFontScaleY(float fontScaleY) { setFontScale(fontScaleX, fontScaleY); }
    // Null switches the ellipsis off. Shows at the next layout.
    virtual void setEllipsis(const String& ellipsis) { this->ellipsis = ellipsis; }
    // True is "...", false none.
    virtual void setEllipsis(bool ellipsis);
    void setEllipsis(const char16_t* ellipsis) { setEllipsis(String(ellipsis)); }
    void setEllipsis(const char* ellipsis) { setEllipsis(String(ellipsis)); }
    virtual const Ref<g2d::BitmapFontCache>& getBitmapFontCache() const { return cache; }

    void invalidate() override;
    void layout() override;
    void draw(g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    // The name, else the class name, then ": " and the text.
    String toString() const override;

protected:
    Ref<LabelStyle> style;
    // This label's glyphs of the last layout (the design's `layout`).
    Ref<g2d::GlyphLayout> glyphLayout;
    float prefWidth = 0, prefHeight = 0;
    utils::StringBuilder text;
    int32_t intValue = INT32_MIN;
    Ref<g2d::BitmapFontCache> cache;
    int32_t labelAlign = 8;
    int32_t lineAlign = 8;
    bool wrap = false;
    float lastPrefHeight = 0;
    bool prefSizeInvalid = true;
    float fontScaleX = 1, fontScaleY = 1;
    bool fontScaleChanged = false;
    String ellipsis;

private:
    void scaleAndComputePrefSize();
    bool hasLineBreak() const;
    // Applies the label's font scale to the shared font for the scope.
    class FontScale;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerLabelClasses();

}  // namespace ruv::ui
