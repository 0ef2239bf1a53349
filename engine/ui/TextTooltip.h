#pragma once
// A tooltip whose contents is a wrapping label on a background.

#include "engine/ui/Label.h"
#include "engine/ui/Tooltip.h"

namespace ruv::scene2d::utils {
class Drawable;
}

namespace ruv::ui {

class Skin;

class TextTooltip : public Tooltip {
public:
    class TextTooltipStyle : public Object {
    public:
        Ref<Label::LabelStyle> label;
        Ref<scene2d::utils::Drawable> background;
        // The container's maximum width; 0: none.
        float wrapWidth = 0;

        TextTooltipStyle() = default;
        TextTooltipStyle(Ref<Label::LabelStyle> label, Ref<scene2d::utils::Drawable> background)
            : label(std::move(label)), background(std::move(background)) {}
        // A new label style copied from the other's; the background is shared.
        TextTooltipStyle(const TextTooltipStyle& style);
    };

    TextTooltip(const String& text, const Ref<Skin>& skin);
    TextTooltip(const String& text, const Ref<Skin>& skin, const String& styleName);
    TextTooltip(const String& text, const Ref<TextTooltipStyle>& style);
    TextTooltip(const String& text, const Ref<TooltipManager>& manager, const Ref<Skin>& skin);
    TextTooltip(const String& text, const Ref<TooltipManager>& manager, const Ref<Skin>& skin, const String& styleName);
    TextTooltip(const String& text, const Ref<TooltipManager>& manager, const Ref<TextTooltipStyle>& style);

    // NullPointerError "style cannot be null" for none. The style object is not kept.
    virtual void setStyle(const Ref<TextTooltipStyle>& style);

    Label* getLabel() const;

protected:
    // Hook: the label of the contents. Called once by the constructor, with C++
    // dispatch, so a subclass that wants another label replaces it with setActor.
    virtual Ref<Label> newLabel(const String& text, const Ref<Label::LabelStyle>& style);
};

// Registers TextTooltip$TextTooltipStyle for skin files (the label style is the
// label's). Call at start-up.
void registerTextTooltipClasses();

}  // namespace ruv::ui
