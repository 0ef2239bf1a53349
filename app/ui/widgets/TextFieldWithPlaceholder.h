#pragma once
// A text field drawn with the distance-field fonts, with a grey placeholder label
// over its box while it is empty, and a listener that drops the focus and closes the
// on-screen keyboard on Enter or Tab. The placeholder joins the field's parent (drawn
// over the field) and stays there when the field is removed. Main thread only.

#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/ui/TextField.h"

namespace velmoria::ui {

class TextFieldWithPlaceholder : public ruv::ui::TextField {
public:
    using FontType = loader::ApplicationFontManager::FontType;
    using Color = ruv::graphics::Color;
    using Drawable = ruv::scene2d::utils::Drawable;

    static constexpr Color DEFAULT_PLACEHOLDER_COLOR{127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1};
    static constexpr int32_t DEFAULT_PLACEHOLDER_ALIGN = 1;

    class VelmoriaTextFieldStyle {
    public:
        VelmoriaTextFieldStyle(const FontType& fontType, const Color& fontColor, ruv::Ref<Drawable> cursor,
                               ruv::Ref<Drawable> selection, ruv::Ref<Drawable> background)
            : fontType(&fontType), fontColor(fontColor), cursor(std::move(cursor)), selection(std::move(selection)),
              background(std::move(background)) {}
        const FontType& getFontType() const noexcept { return *fontType; }
        const Color& getFontColor() const noexcept { return fontColor; }
        const ruv::Ref<Drawable>& getBackground() const noexcept { return background; }
        const ruv::Ref<Drawable>& getCursor() const noexcept { return cursor; }
        const ruv::Ref<Drawable>& getSelection() const noexcept { return selection; }

    private:
        const FontType* fontType;
        Color fontColor;
        ruv::Ref<Drawable> cursor, selection, background;
    };

    class TextFieldWithPlaceholderClickListener;

    TextFieldWithPlaceholder(const ruv::String& text, const VelmoriaTextFieldStyle& style,
                             const ruv::String& placeholderText)
        : TextFieldWithPlaceholder(text, style, placeholderText, DEFAULT_PLACEHOLDER_ALIGN) {}
    TextFieldWithPlaceholder(const ruv::String& text, const VelmoriaTextFieldStyle& style,
                             const ruv::String& placeholderText, int32_t placeholderAlign);

    // Null is ignored.
    virtual void setVelmoriaTextFieldStyle(const VelmoriaTextFieldStyle* style);
    virtual void setPlaceHolderLabelStyle(const VelmoriaLabel::VelmoriaLabelStyle& style);
    // Visible exactly while the text is empty.
    virtual void refreshPlaceholderState();
    const VelmoriaTextFieldStyle& getVelmoriaTextFieldStyle() const noexcept { return velmoriaTextFieldStyle; }
    VelmoriaLabel* getPlaceholder() const noexcept { return placeholder.get(); }
    float getTmpFontDescent() const noexcept { return tmpFontDescent; }

    void initialize() override;
    int32_t letterUnderCursor(float x) override;
    void setStyle(const ruv::Ref<TextFieldStyle>& style) override;
    void setText(const ruv::String& text) override;
    void setParent(ruv::scene2d::Group* parent) override;
    void positionChanged() override;
    void sizeChanged() override;

protected:
    void drawText(ruv::g2d::Batch& batch, ruv::g2d::BitmapFont& font, float x, float y) override;
    void drawCursor(Drawable& cursorPatch, ruv::g2d::Batch& batch, ruv::g2d::BitmapFont& font, float x,
                    float y) override;

    VelmoriaTextFieldStyle velmoriaTextFieldStyle;
    ruv::Ref<VelmoriaLabel> placeholder;
    float tmpFontDescent = 0;

private:
    float fontScale() const;
    // The room for a text inside the field, and the placeholder fitted to it.
    float textRoom() const;
    void fitPlaceholder();
    // Records the descent at the field's scale (the key listener's bookkeeping).
    void measureDescent();
    friend class TextFieldWithPlaceholderClickListener;
};

}  // namespace velmoria::ui
