/*
 * Declares a chain of four button classes in which the base owns the layers, the state and the
 * sizing. Its constructor builds everything and leaves the button enabled; the fluent setters then
 * adjust it and return the button itself. Layout is a template: adjustBounds asks the content and
 * inner size methods how much room is needed, then calls prepareTextSize and prepareTextPosition.
 * Subclasses change the result by overriding those hooks, first to add an icon and then to give up
 * the text on small screens.
 */
#pragma once
// The product's buttons: a group of layered images showing one of four nine-patch
// backgrounds (unpressed, pressed, disabled and a glowing "solarized" one), a centred
// label, the click sound, optional toggle and one-shot behaviour, growth to fit the
// content, and enlargement on small screens. Users attach one listener of their own
// with setInputListener; the button hands it every event after its own handling.
//
// Threads: main thread, like the scene. The small-screen notice arrives on a bus
// dispatcher thread; its handler only posts the resize to the main thread.

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/g2d/NinePatch.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Enum.h"

#include <atomic>

namespace ruv::scene2d::utils {
// A forward declaration is enough for the Ref members; code that needs the full types belongs in
// the source file.
class ClickListener;
}
namespace ruv::scene2d {
class Action;
}

namespace velmoria::ui {

// Instances must be held by Ref: event handling and the bus subscription both build new references
// from the plain this pointer.
class VelmoriaButton : public ruv::scene2d::Group {
public:
    using FontType = loader::ApplicationFontManager::FontType;
    using Color = ruv::graphics::Color;
    using NinePatch = ruv::g2d::NinePatch;
    using Image = ruv::ui::Image;
    using Texture = ruv::graphics::Texture;
    using TextureRegion = ruv::g2d::TextureRegion;
    using ScreenSizeThresholdChanged = app::VelmoriaApplication::ScreenSizeThresholdChanged;

    static constexpr float DEFAULT_WIDTH = 170;
    static constexpr float DEFAULT_HEIGHT = 80;
    static const FontType& DEFAULT_TEXT_FONT;
    static constexpr Color DEFAULT_TEXT_COLOR{0, 0, 0, 1};
    static constexpr int32_t DEFAULT_TEXT_ALIGN = 1;
    static constexpr bool DEFAULT_SOUND_CONTROL = true;
    static constexpr bool DEFAULT_SCALE_TO_TEXT = true;
    // Growth is split between left and right but not between bottom and top: with the vertical
    // flag off, y stays and the extra height is added above.
    static constexpr bool DEFAULT_ADJUST_POSITION_X = true;
    static constexpr bool DEFAULT_ADJUST_POSITION_Y = false;
    static constexpr bool DEFAULT_CLICK_ONCE = false;
    static constexpr bool DEFAULT_ONLY_ON_CLICK = false;
    static constexpr bool DEFAULT_ADAPTIVE_SIZE = true;
    static constexpr bool DEFAULT_ADAPTIVE_POSITION_FIX = true;
    static constexpr float DEFAULT_ADAPTIVE_SIZE_RATIO = 1.3f;
    static constexpr float DEFAULT_BUTTON_HIGHLITE_DURATION = 0.5f;

    // Text, wrap flag, then the unpressed, pressed, solarized and disabled patches
    // (any may be null).
    VelmoriaButton(const ruv::String& text, bool wrap, ruv::Ref<NinePatch> unpressed, ruv::Ref<NinePatch> pressed,
                   ruv::Ref<NinePatch> solarized, ruv::Ref<NinePatch> disabled);
    // Each present picture becomes a plain stretched patch (all borders 0).
    VelmoriaButton(const ruv::String& text, bool wrap, const ruv::Ref<Texture>& unpressed,
                   const ruv::Ref<Texture>& pressed, const ruv::Ref<Texture>& solarized,
                   const ruv::Ref<Texture>& disabled);
    VelmoriaButton(const ruv::String& text, bool wrap, const ruv::Ref<TextureRegion>& unpressed,
                   const ruv::Ref<TextureRegion>& pressed, const ruv::Ref<TextureRegion>& solarized,
                   const ruv::Ref<TextureRegion>& disabled);
    ~VelmoriaButton() override;

    // Null until a background has been shown, which needs both its image and its patch.
    virtual NinePatch* getActualPatch() const { return actualPatch.get(); }
    virtual VelmoriaButton& text(const ruv::String& text);
    virtual VelmoriaButton& adaptiveSize(bool adaptiveSize);
    virtual VelmoriaButton& adaptiveSizeRatio(float ratio);
    virtual VelmoriaButton& adaptiveSizePositionFix(bool fix);
    virtual VelmoriaButton& sound(bool sound);
    virtual VelmoriaButton& adjustSize(bool adjustSize);
    virtual VelmoriaButton& adjustPositionX(bool adjust);
    virtual VelmoriaButton& adjustPositionY(bool adjust);
    // The given object must outlive the button, which keeps a pointer to it.
    virtual VelmoriaButton& fontType(const FontType& fontType);
    virtual VelmoriaButton& fontColor(const Color& color);
    virtual VelmoriaButton& setInputListener(ruv::Ref<ruv::scene2d::EventListener> listener);
    virtual VelmoriaButton& removeListener();
    virtual void playClickSound();
    virtual VelmoriaButton& setButtonBounds(float x, float y, float width, float height);
    virtual VelmoriaButton& setButtonSize(float width, float height);
    virtual VelmoriaButton& setButtonPosition(float x, float y);
    // Safe to call repeatedly, since nested calls end at the guard; an override should call the
    // base version, which does the sizing.
    virtual void adjustBounds();
    // Reports the width the content needs without padding, which adjustBounds adds. An override
    // that draws more than the label must count it here, or the button will not grow for it.
    virtual float getContentWidth();
    virtual float getContentHeight();
    // Called after prepareTextSize in the same pass, so the label already has its final size when
    // it is placed.
    virtual void prepareTextPosition(VelmoriaLabel& label);
    virtual void prepareTextSize(VelmoriaLabel& label);
    virtual float getInnerWidth() const;
    virtual float getInnerHeight() const;
    // The first completed click disables the button; setEnabled() makes it usable again.
    virtual VelmoriaButton& useOnce(bool useOnce);
    // Moves the toggle and the sound from touch down to the completed click, so a press dragged
    // away and released outside has no effect.
    virtual VelmoriaButton& onlyOnClick(bool onlyOnClick);
    // A checkable button keeps its toggled state after release; without this flag a touch shows
    // the pressed background only while it lasts, unless onlyOnClick is set.
    virtual VelmoriaButton& checkable(bool checkable);
    virtual bool isChecked() const;
    // This and setDisabled forward to the bool version, so overriding that one covers all three.
    virtual void setEnabled() { setEnabled(true); }
    virtual void setDisabled() { setEnabled(false); }
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return enabled; }
    virtual void setChecked(bool checked);
    virtual void setChecked();
    virtual void setUnchecked();
    virtual void toggleCheckState();
    virtual VelmoriaLabel& getLabel() const { return *textLabel; }
    virtual void highliteButton(bool on);
    // Applies the present screen state once (main thread).
    virtual void adaptiveSizeThresholdChanged();
    // Bus handler (dispatcher thread): posts the change to the main thread.
    virtual void handleScreenSizeThresholdChanged(ruv::Ref<ScreenSizeThresholdChanged> event);

    // Reports success without attaching anything; users set their listener with
    // setInputListener.
    bool addListener(const ruv::Ref<ruv::scene2d::EventListener>& listener) override;
    // Clears the input listener, whatever is given.
    bool removeListener(const ruv::Ref<ruv::scene2d::EventListener>& listener) override;
    // Ties the bus subscription to being in the scene: an adaptive button subscribes on gaining a
    // parent and unsubscribes on losing it.
    void setParent(ruv::scene2d::Group* parent) override;
    using Group::setPosition;
    using Group::setX;
    using Group::setY;
    // These setters store the requested bounds as well as applying them; code that must not change
    // the request, as in adjustBounds, calls the Actor version.
    void setX(float x) override;
    void setY(float y) override;
    void setPosition(float x, float y) override;
    void setWidth(float width) override;
    void setHeight(float height) override;
    void setSize(float width, float height) override;
    void setBounds(float x, float y, float width, float height) override;

    ruv::scene2d::EventListener* getInputListener() const { return inputListener.get(); }
    bool isScaledForSmallScreen() const noexcept { return isScaled; }
    bool isSubscribed() const noexcept { return subscribed; }
    Image* getUnpressedImage() const { return unpressed.get(); }
    Image* getPressedImage() const { return pressed.get(); }
    Image* getSolarizedImage() const { return solarized.get(); }
    Image* getDisabledImage() const { return disabled.get(); }
    Group& getBackgroundLayer() const { return *BACKGROUND_LAYER; }

protected:
    void positionChanged() override;
    void sizeChanged() override;
    // Shows the background if both image and patch exist.
    void showBackground(const ruv::Ref<Image>& image, const ruv::Ref<NinePatch>& patch);
    // Subscribes or unsubscribes as needed, then applies the present screen state. True has no
    // effect on the subscription while there is no parent.
    void adaptiveProcessing(bool value);
    // Restyles the label with the font of the same weight nearest to size x factor.
    void scaleFont(float factor);

    ruv::Ref<Group> BACKGROUND_LAYER, EFFECT_LAYER, TEXT_LAYER;
    // Each patch pairs with the image of the same name below, and both are null when that state
    // has no picture.
    ruv::Ref<NinePatch> unpressedPatch, pressedPatch, solarizedPatch, disabledPatch;
    ruv::Ref<Image> unpressed, pressed, solarized, disabled;
    // The patch on show, shared with one of the four above. isChecked compares this pointer, so a
    // copy of a patch must not be stored here.
    ruv::Ref<NinePatch> actualPatch;
    ruv::Ref<VelmoriaLabel> textLabel;
    // The unscaled font chosen by the caller; the label's own style may hold a larger one while
    // isScaled is set.
    const FontType* fontType_ = &DEFAULT_TEXT_FONT;
    // The bounds last given through the setters, including those adaptiveSizeThresholdChanged
    // works out. Growth for the content is kept out of them, so it can be centred on the request.
    float originalX = 0, originalY = 0, originalWidth = 0, originalHeight = 0;
    float adaptiveSizeRatio_ = DEFAULT_ADAPTIVE_SIZE_RATIO;
    bool adaptiveSize_ = DEFAULT_ADAPTIVE_SIZE;
    bool adaptiveSizePositionFix_ = DEFAULT_ADAPTIVE_POSITION_FIX;
    bool adjustSize_ = DEFAULT_SCALE_TO_TEXT;
    bool adjustPositionX_ = DEFAULT_ADJUST_POSITION_X;
    bool adjustPositionY_ = DEFAULT_ADJUST_POSITION_Y;
    bool sound_ = DEFAULT_SOUND_CONTROL;
    bool useOnce_ = DEFAULT_CLICK_ONCE;
    bool onlyOnClick_ = DEFAULT_ONLY_ON_CLICK;
    bool checkable_ = false;
    // Must start as false: construct calls setEnabled(), which does nothing when the value is
    // unchanged.
    bool enabled = false;
    // True while the enlarged size is applied; it decides whether a notice multiplies, divides or
    // leaves the size.
    bool isScaled = false;
    // Set only while adjustBounds runs.
    bool sizeChangedCalled = false;
    bool subscribed = false;
    // Kept so that switching the highlight off can remove this very action from the image.
    ruv::Ref<ruv::scene2d::Action> highliteAction;
    // One object for the button's whole life, detached and attached again as the button is
    // disabled and enabled.
    ruv::Ref<ruv::scene2d::utils::ClickListener> buttonListener;
    ruv::Ref<ruv::scene2d::EventListener> inputListener;

private:
    class ButtonListener;
    void construct(const ruv::String& text, bool wrap);
};

// Adds only the choice of a ready-made patch set; behaviour and layout stay those of the base.
class StandardVelmoriaButton : public VelmoriaButton {
public:
    using InternalNinePatch = loader::ApplicationInternalTextureManager::InternalNinePatch;

    // The constructor is private, so the three constants are the only values. Each getter returns
    // the patch description, not a loaded patch, and dereferences a pointer that must not be null.
    class VelmoriaButtonType : public ruv::Enum<VelmoriaButtonType> {
    public:
        static const VelmoriaButtonType BLUE, GREEN, RED;
        const InternalNinePatch& getUnpressedPath() const { return *unpressed; }
        const InternalNinePatch& getPressedPath() const { return *pressed; }
        const InternalNinePatch& getSolarizedPath() const { return *solarized; }
        const InternalNinePatch& getDisabledPath() const { return *disabled; }

    private:
        VelmoriaButtonType(const char16_t* name, const InternalNinePatch* u, const InternalNinePatch* p,
                           const InternalNinePatch* s, const InternalNinePatch* d)
            : Enum(name), unpressed(u), pressed(p), solarized(s), disabled(d) {}
        const InternalNinePatch *unpressed, *pressed, *solarized, *disabled;
    };

    static constexpr bool DEFAULT_TEXT_WRAP = false;

    explicit StandardVelmoriaButton(const ruv::String& text)
        : StandardVelmoriaButton(text, VelmoriaButtonType::GREEN, DEFAULT_TEXT_WRAP) {}
    StandardVelmoriaButton(const ruv::String& text, const VelmoriaButtonType& type)
        : StandardVelmoriaButton(text, type, DEFAULT_TEXT_WRAP) {}
    StandardVelmoriaButton(const ruv::String& text, const VelmoriaButtonType& type, bool wrap);
};

// Places an icon beside the label, or in the middle when there is no text, and counts it in the
// content width.
class ImageVelmoriaButton : public StandardVelmoriaButton {
public:
    static constexpr int32_t DEFAULT_ICON_ALIGN = 8;
    // Both ratios refer to the inner height, so the icon follows the button when that grows.
    static constexpr float DEFAULT_ICON_HEIGHT_RATIO = 0.5f;
    static constexpr float DEFAULT_ICON_HEIGHT_RATIO_ICON_ONLY = 0.75f;
    static constexpr float DEFAULT_ICON_PADDING = 7;
    // Reserves 7 * 3 = 21 units of width beside the icon, though only 7 separate it from the
    // label; the rest is spare room.
    static constexpr float DEFAULT_IMAGE_LEFT_PADDING_MULTIPLIER = 3;
    static constexpr float DEFAULT_LABEL_TO_ICON_OFFSET = 0.5f;

    ImageVelmoriaButton(const ruv::String& text, const ruv::Ref<Image>& icon)
        : ImageVelmoriaButton(text, icon, DEFAULT_ICON_ALIGN) {}
    ImageVelmoriaButton(const ruv::String& text, const ruv::Ref<Image>& icon, int32_t align)
        : ImageVelmoriaButton(text, icon, align, VelmoriaButtonType::GREEN, DEFAULT_TEXT_WRAP) {}
    ImageVelmoriaButton(const ruv::String& text, const ruv::Ref<Image>& icon, int32_t align,
                        const VelmoriaButtonType& type)
        : ImageVelmoriaButton(text, icon, align, type, DEFAULT_TEXT_WRAP) {}
    ImageVelmoriaButton(const ruv::String& text, const ruv::Ref<Image>& icon, const VelmoriaButtonType& type,
                        bool wrap)
        : ImageVelmoriaButton(text, icon, DEFAULT_ICON_ALIGN, type, wrap) {}
    ImageVelmoriaButton(const ruv::String& text, const ruv::Ref<Image>& icon, int32_t align,
                        const VelmoriaButtonType& type, bool wrap);

    // Swaps the picture and keeps the present alignment.
    virtual void setIcon(const ruv::Ref<Image>& icon) { setIcon(icon, iconAlign); }
    virtual void setIcon(const ruv::Ref<Image>& icon, int32_t align);
    virtual Image* getIcon() const { return icon.get(); }

    void adjustBounds() override;
    float getContentWidth() override;
    // Left empty so that the label keeps its packed size; stretched to the inner area, it would
    // leave prepareTextPosition nothing to centre.
    void prepareTextSize(VelmoriaLabel&) override {}
    void prepareTextPosition(VelmoriaLabel& label) override;

protected:
    bool hasLabel() const;
    // Runs before and after the base layout: first to give the icon a size that can be measured,
    // then to place it beside the label.
    void layoutIcon();

    ruv::Ref<Group> ICON_LAYER;
    ruv::Ref<Image> icon;
    int32_t iconAlign = DEFAULT_ICON_ALIGN;
};

// On small screens shows only the icon at a fixed size, where the base class would enlarge the
// button. The size setters are overridden so that callers cannot break that size.
class GameImageVelmoriaButton : public ImageVelmoriaButton {
public:
    static const VelmoriaButtonType& DEFAULT_VELMORIA_BUTTON_TYPE;
    static constexpr float DEFAULT_THRESHOLD_WIDTH = 64;
    // Height as a multiple of the width: 64 * 1.3 = 83.2.
    static constexpr float DEFAULT_THRESHOLD_HEIGHT_RATIO = 1.3f;

    GameImageVelmoriaButton(const ruv::String& text, const ruv::Ref<Image>& icon)
        : GameImageVelmoriaButton(text, icon, DEFAULT_VELMORIA_BUTTON_TYPE) {}
    GameImageVelmoriaButton(const ruv::String& text, const ruv::Ref<Image>& icon, const VelmoriaButtonType& type);

    void adaptiveSizeThresholdChanged() override;
    // None while small: the fixed icon-only size holds whatever the icon's width.
    float getContentWidth() override;
    VelmoriaButton& setButtonSize(float width, float height) override;
    void setSize(float width, float height) override;
    VelmoriaButton& setButtonBounds(float x, float y, float width, float height) override;
    void setBounds(float x, float y, float width, float height) override;
    bool isUnderThreshold() const noexcept { return underThreshold; }

private:
    void applyThresholdSize();
    // The constructor's text, kept because the label is emptied while small and has to be filled
    // again afterwards.
    ruv::String text_;
    // Read by the size setters and getContentWidth; it changes only in
    // adaptiveSizeThresholdChanged, so between notices they all follow the same state.
    bool underThreshold = false;
};

// Registers the button classes and their bus handler (idempotent). A subclass made
// elsewhere registers itself with .base<VelmoriaButton>() to keep the handler.
void registerButtonClasses();

}  // namespace velmoria::ui
