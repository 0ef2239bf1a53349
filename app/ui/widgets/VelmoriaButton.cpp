/*
 * Runs the buttons along three linked paths. Touches enter ButtonListener, which changes the
 * button's state and then passes the event to the user's listener. Background changes go through
 * showBackground, which also sets actualPatch: its padding drives the layout and its identity is
 * the checked state. Size, position and text changes lead to adjustBounds, which grows the button
 * around the bounds last asked for, under a re-entry guard. Screen notices reach
 * adaptiveSizeThresholdChanged on the main thread. The image buttons change the layout by
 * overriding its hooks, and the last variant swaps scaling for a fixed icon-only size.
 */
#include "app/ui/widgets/VelmoriaButton.h"

#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/InterfaceSounds.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::InputEvent;
using ruv::scene2d::actions::Actions;
using ButtonFontType = VelmoriaButton::FontType;
namespace bus = shell::bus;

const ButtonFontType& VelmoriaButton::DEFAULT_TEXT_FONT = ButtonFontType::REGULAR_20;

namespace {

// A missing picture stays a null patch, so the state it stands for simply has no background. The
// compile-time branch exists because a region is handed over as an object and a texture as its
// Ref.
template <class Source>
Ref<ruv::g2d::NinePatch> plainPatch(const Ref<Source>& source) {
    if (!source) return nullptr;
    if constexpr (std::is_same_v<Source, ruv::g2d::TextureRegion>)
        return make<ruv::g2d::NinePatch>(*source, 0, 0, 0, 0);
    else
        return make<ruv::g2d::NinePatch>(source, 0, 0, 0, 0);
}

// Null in, null out: the image and the patch of a state are either both present or both null.
Ref<ruv::ui::Image> imageOf(const Ref<ruv::g2d::NinePatch>& patch) {
    return patch ? make<ruv::ui::Image>(patch) : nullptr;
}

}  // namespace

// The button's own touch handling, then the user's listener on the same event.
class VelmoriaButton::ButtonListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit ButtonListener(VelmoriaButton* button) : button(button) {}

    bool handle(ruv::scene2d::Event& event) override {
        // A listener may drop the last outside reference to the button during this event; the
        // local one keeps it alive until the method returns.
        Ref<VelmoriaButton> keep(button);
        // The button reacts first, so on touch down the user's listener already sees the toggled
        // state. The result of the user's listener is dropped; the caller learns only what the
        // button's own handling returned.
        const bool handled = ClickListener::handle(event);
        // The local copy keeps the listener alive even if it calls removeListener from inside its
        // own handle.
        if (auto user = button->inputListener) user->handle(event);
        return handled;
    }

    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t b) override {
        // Button index 1 is turned away before the toggle and the sound, so it leaves the state
        // untouched.
        if (b == 1) return false;
        // Feedback normally comes at touch down; with onlyOnClick_ both the toggle and the sound
        // wait for clicked().
        if (!button->onlyOnClick_) {
            button->toggleCheckState();
            button->playClickSound();
        }
        ClickListener::touchDown(event, x, y, pointer, b);
        return true;
    }

    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t b) override {
        // A plain button springs back on release. This comes before ClickListener::touchUp, which
        // can lead to clicked(): the other way round, the unpressed background would replace the
        // disabled one that useOnce_ has just shown.
        if (!button->checkable_ && !button->onlyOnClick_) button->setUnchecked();
        ClickListener::touchUp(event, x, y, pointer, b);
    }

    void clicked(InputEvent&, float, float) override {
        if (button->useOnce_) button->setDisabled();
        if (button->onlyOnClick_) {
            button->playClickSound();
            // A checkable button flips with each click. Any other is set to the pressed background
            // and keeps it after release, because touchUp skips its reset in this mode;
            // setUnchecked brings it back.
            if (button->checkable_)
                button->toggleCheckState();
            else
                button->setChecked();
        }
    }

private:
    // A plain pointer on purpose: a Ref back to the button would close a cycle with
    // buttonListener, and neither object would be freed.
    VelmoriaButton* button;  // the button owns this listener
};

VelmoriaButton::VelmoriaButton(const ruv::String& text, bool wrap, Ref<NinePatch> unpressed, Ref<NinePatch> pressed,
                               Ref<NinePatch> solarized, Ref<NinePatch> disabled)
    : unpressedPatch(std::move(unpressed)),
      pressedPatch(std::move(pressed)),
      solarizedPatch(std::move(solarized)),
      disabledPatch(std::move(disabled)) {
    construct(text, wrap);
}

VelmoriaButton::VelmoriaButton(const ruv::String& text, bool wrap, const Ref<Texture>& unpressed,
                               const Ref<Texture>& pressed, const Ref<Texture>& solarized, const Ref<Texture>& disabled)
    : VelmoriaButton(text, wrap, plainPatch(unpressed), plainPatch(pressed), plainPatch(solarized),
                     plainPatch(disabled)) {}

VelmoriaButton::VelmoriaButton(const ruv::String& text, bool wrap, const Ref<TextureRegion>& unpressed,
                               const Ref<TextureRegion>& pressed, const Ref<TextureRegion>& solarized,
                               const Ref<TextureRegion>& disabled)
    : VelmoriaButton(text, wrap, plainPatch(unpressed), plainPatch(pressed), plainPatch(solarized),
                     plainPatch(disabled)) {}

// Defined here because the header only forward-declares ClickListener; at this point the type is
// complete for destroying the Ref to it.
VelmoriaButton::~VelmoriaButton() = default;

// Runs inside the base constructor, so virtual calls made from here resolve to VelmoriaButton's
// own versions, even when a subclass is being built. Subclass parts such as ICON_LAYER do not
// exist yet.
void VelmoriaButton::construct(const ruv::String& text, bool wrap) {
    buttonListener = make<ButtonListener>(this);
    BACKGROUND_LAYER = make<Group>();
    EFFECT_LAYER = make<Group>();
    TEXT_LAYER = make<Group>();
    // Children are drawn in the order they are added: the background at the bottom, the glow over
    // it and the text on top.
    Group::addActor(BACKGROUND_LAYER);
    Group::addActor(EFFECT_LAYER);
    Group::addActor(TEXT_LAYER);
    unpressed = imageOf(unpressedPatch);
    pressed = imageOf(pressedPatch);
    solarized = imageOf(solarizedPatch);
    disabled = imageOf(disabledPatch);
    // The glow lives in its own layer, so showBackground, which empties BACKGROUND_LAYER, never
    // removes it. It stays hidden until highliteButton(true).
    if (solarized) {
        solarized->setVisible(false);
        EFFECT_LAYER->addActor(solarized);
    }
    textLabel = make<VelmoriaLabel>(text, VelmoriaLabel::VelmoriaLabelStyle(*fontType_, DEFAULT_TEXT_COLOR));
    textLabel->setAlignment(DEFAULT_TEXT_ALIGN);
    textLabel->setWrap(wrap);
    textLabel->pack();
    TEXT_LAYER->addActor(textLabel);
    // Sizing can reach adjustBounds, which uses the label and the layers, so both must exist by
    // now. No patch is shown yet, and the padding counts as 0.
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    // The field enabled starts as false, so this call passes the equality test in setEnabled,
    // attaches the listener and shows the unpressed background.
    setEnabled();
}

// ---- configuration ----

VelmoriaButton& VelmoriaButton::text(const ruv::String& text) {
    textLabel->setText(text);
    // New text can need more room, so the bounds are worked out again; adjustBounds starts from
    // the current size, and a shorter text therefore does not shrink the button.
    adjustBounds();
    return *this;
}

VelmoriaButton& VelmoriaButton::adaptiveSize(bool value) {
    adaptiveSize_ = value;
    adaptiveProcessing(value);
    return *this;
}

VelmoriaButton& VelmoriaButton::adaptiveSizeRatio(float ratio) {
    adaptiveSizeRatio_ = ratio;
    adaptiveProcessing(adaptiveSize_);
    return *this;
}

VelmoriaButton& VelmoriaButton::adaptiveSizePositionFix(bool fix) {
    adaptiveSizePositionFix_ = fix;
    adaptiveProcessing(adaptiveSize_);
    return *this;
}

VelmoriaButton& VelmoriaButton::sound(bool value) {
    sound_ = value;
    return *this;
}

VelmoriaButton& VelmoriaButton::setLayoutFlag(bool& flag, bool value) {
    // The flag is one of the adjust members, passed by reference; the layout is redone only when
    // its value really changes.
    if (flag != value) {
        flag = value;
        sizeChanged();
    }
    return *this;
}

VelmoriaButton& VelmoriaButton::adjustSize(bool value) { return setLayoutFlag(adjustSize_, value); }
VelmoriaButton& VelmoriaButton::adjustPositionX(bool value) { return setLayoutFlag(adjustPositionX_, value); }
VelmoriaButton& VelmoriaButton::adjustPositionY(bool value) { return setLayoutFlag(adjustPositionY_, value); }

VelmoriaButton& VelmoriaButton::fontType(const ButtonFontType& type) {
    // Only the address is kept, and scaleFont reads it later, so the font type must outlive the
    // button.
    fontType_ = &type;
    textLabel->setVelmoriaLabelStyle({type, textLabel->getVelmoriaLabelStyle().getColor()});
    return *this;
}

VelmoriaButton& VelmoriaButton::fontColor(const Color& color) {
    textLabel->setVelmoriaLabelStyle({textLabel->getVelmoriaLabelStyle().getFontType(), color});
    return *this;
}

// There is a single slot: a new listener replaces the former one, and null clears it.
VelmoriaButton& VelmoriaButton::setInputListener(Ref<ruv::scene2d::EventListener> listener) {
    inputListener = std::move(listener);
    return *this;
}

VelmoriaButton& VelmoriaButton::removeListener() {
    inputListener = nullptr;
    return *this;
}

bool VelmoriaButton::addListener(const Ref<ruv::scene2d::EventListener>&) { return true; }

bool VelmoriaButton::removeListener(const Ref<ruv::scene2d::EventListener>&) {
    inputListener = nullptr;
    return true;
}

void VelmoriaButton::playClickSound() {
    if (sound_) InterfaceSounds::playButtonClicked();
}

VelmoriaButton& VelmoriaButton::useOnce(bool value) {
    useOnce_ = value;
    return *this;
}
VelmoriaButton& VelmoriaButton::onlyOnClick(bool value) {
    onlyOnClick_ = value;
    return *this;
}
VelmoriaButton& VelmoriaButton::checkable(bool value) {
    checkable_ = value;
    return *this;
}

// ---- bounds ----

void VelmoriaButton::setX(float x) {
    // The wish is recorded before the base call, because that call can raise positionChanged and
    // so adjustBounds, which reads the original values. The other setters below keep the same
    // order.
    originalX = x;
    Group::setX(x);
}
void VelmoriaButton::setY(float y) {
    originalY = y;
    Group::setY(y);
}
void VelmoriaButton::setPosition(float x, float y) {
    originalX = x;
    originalY = y;
    Group::setPosition(x, y);
}
void VelmoriaButton::setWidth(float width) {
    originalWidth = width;
    Group::setWidth(width);
}
void VelmoriaButton::setHeight(float height) {
    originalHeight = height;
    Group::setHeight(height);
}
void VelmoriaButton::setSize(float width, float height) {
    originalWidth = width;
    originalHeight = height;
    Group::setSize(width, height);
}
void VelmoriaButton::setBounds(float x, float y, float width, float height) {
    originalX = x;
    originalY = y;
    originalWidth = width;
    originalHeight = height;
    Group::setBounds(x, y, width, height);
}

VelmoriaButton& VelmoriaButton::setButtonBounds(float x, float y, float width, float height) {
    setBounds(x, y, width, height);
    return *this;
}
VelmoriaButton& VelmoriaButton::setButtonSize(float width, float height) {
    setSize(width, height);
    return *this;
}
VelmoriaButton& VelmoriaButton::setButtonPosition(float x, float y) {
    setPosition(x, y);
    return *this;
}

// Both notices lead to the virtual adjustBounds, so a subclass that overrides it also takes part
// in moves and resizes coming from the scene.
void VelmoriaButton::positionChanged() { adjustBounds(); }
void VelmoriaButton::sizeChanged() { adjustBounds(); }

float VelmoriaButton::getInnerWidth() const {
    // The border comes from the patch on show, so the same button can have a different inner width
    // when pressed or disabled. Without a patch the whole width is inner.
    const float border = actualPatch ? actualPatch->getPadLeft() + actualPatch->getPadRight() : 0.0f;
    return getWidth() - border;
}

float VelmoriaButton::getInnerHeight() const {
    const float border = actualPatch ? actualPatch->getPadBottom() + actualPatch->getPadTop() : 0.0f;
    return getHeight() - border;
}

float VelmoriaButton::getContentWidth() {
    // Empty text asks for no width at all, whatever minimum the label reports; the height below
    // has no such exception.
    return textLabel->getText().isEmpty() ? 0.0f : textLabel->getMinWidth();
}

float VelmoriaButton::getContentHeight() { return textLabel->getMinHeight(); }

// The label fills the whole inner area, and its own alignment, set in construct, then places the
// text within it.
void VelmoriaButton::prepareTextSize(VelmoriaLabel& label) { label.setSize(getInnerWidth(), getInnerHeight()); }

// Needs a non-null actualPatch; adjustBounds tests for that before it calls.
void VelmoriaButton::prepareTextPosition(VelmoriaLabel& label) {
    label.setPosition(actualPatch->getPadLeft(), actualPatch->getPadBottom());
}

void VelmoriaButton::adjustBounds() {
    // Actor::setBounds below raises size and position notices that come straight back here; the
    // flag ends such nested calls at once.
    if (sizeChangedCalled) return;
    sizeChangedCalled = true;
    // The destructor resets the flag on every way out, exceptions included; a flag left set would
    // switch off all later layout.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{sizeChangedCalled};
    // The starting point is the current size, not the original one, so this method can enlarge the
    // button but never make it smaller.
    float x = getX(), y = getY(), w = getWidth(), h = getHeight();
    if (adjustSize_) {
        // Width minus inner width is the padding of the patch; it is added back because the
        // content sizes do not include it.
        const float hBorder = getWidth() - getInnerWidth(), vBorder = getHeight() - getInnerHeight();
        const float contentWidth = getContentWidth(), contentHeight = getContentHeight();
        if (getInnerWidth() < contentWidth) w = contentWidth + hBorder;
        if (getInnerHeight() < contentHeight) h = contentHeight + vBorder;
        // Keeps the centre where the caller put it. With original x 100 and width 170, content 200
        // and padding 10 on each side, w becomes 220 and x becomes 100 + (170 - 220) / 2 = 75.
        // Starting from the original values keeps repeated calls from drifting.
        if (adjustPositionX_) x = originalX + (originalWidth - w) / 2;
        if (adjustPositionY_) y = originalY + (originalHeight - h) / 2;
    }
    // The bounds go first, so the backgrounds and the text below follow this very
    // adjustment (the notices this raises come back to the guard above).
    Actor::setBounds(x, y, w, h);
    BACKGROUND_LAYER->setSize(w, h);
    // Images not on show are resized as well, and so is the glow, which sits in another layer and
    // would otherwise keep its old size.
    const std::pair<Image*, NinePatch*> layers[] = {{unpressed.get(), unpressedPatch.get()},
                                                    {pressed.get(), pressedPatch.get()},
                                                    {solarized.get(), solarizedPatch.get()},
                                                    {disabled.get(), disabledPatch.get()}};
    for (const auto& [image, patch] : layers)
        if (image && patch) image->setBounds(0, 0, getWidth(), getHeight());
    // Packing gives the label its natural size first. The base hook then stretches it to the inner
    // area, while ImageVelmoriaButton leaves it packed and centres it.
    textLabel->pack();
    if (actualPatch) {
        prepareTextSize(*textLabel);
        prepareTextPosition(*textLabel);
    }
}

// ---- state ----

void VelmoriaButton::showBackground(const Ref<Image>& image, const Ref<NinePatch>& patch) {
    // A state without a picture changes nothing: the former background and its patch stay in
    // force.
    if (!image || !patch) return;
    BACKGROUND_LAYER->clearChildren();
    BACKGROUND_LAYER->addActor(image);
    // Set before sizeChanged, because the layout takes its padding from this patch.
    actualPatch = patch;
    sizeChanged();
}

void VelmoriaButton::setEnabled(bool value) {
    // A repeated call stops here, so the listener is not attached twice.
    if (value == enabled) return;
    enabled = value;
    if (value) {
        // The Actor version is named because this class overrides addListener to attach nothing.
        // The user's listener is fed by buttonListener, so a disabled button sends it no events
        // either.
        Actor::addListener(buttonListener);
        showBackground(unpressed, unpressedPatch);
    } else {
        Actor::removeListener(buttonListener);
        showBackground(disabled, disabledPatch);
    }
}

// There is no separate flag: checked means that the pressed patch is the one on show. A button
// without a pressed patch is therefore never checked, and a disabled one reads as unchecked unless
// both states share one patch object.
bool VelmoriaButton::isChecked() const { return actualPatch && actualPatch == pressedPatch; }
void VelmoriaButton::setChecked() { showBackground(pressed, pressedPatch); }
void VelmoriaButton::setUnchecked() { showBackground(unpressed, unpressedPatch); }
void VelmoriaButton::setChecked(bool checked) {
    if (checked)
        setChecked();
    else
        setUnchecked();
}
void VelmoriaButton::toggleCheckState() { setChecked(!isChecked()); }

void VelmoriaButton::highliteButton(bool on) {
    if (!solarized) return;
    if (on) {
        // Starts transparent so that the first fade-in is visible; at 0.5 seconds each way one
        // pulse lasts a second.
        solarized->getColor().a = 0;
        highliteAction = Actions::forever(Actions::sequence(Actions::fadeIn(DEFAULT_BUTTON_HIGHLITE_DURATION),
                                                            Actions::fadeOut(DEFAULT_BUTTON_HIGHLITE_DURATION)));
        solarized->addAction(highliteAction);
        solarized->setVisible(true);
    } else {
        solarized->setVisible(false);
        // The endless action is taken off as well as the image hidden, or it would go on running
        // unseen.
        if (highliteAction) solarized->removeAction(highliteAction.get());
        highliteAction = nullptr;
    }
}

// ---- parent and small screens ----

void VelmoriaButton::setParent(ruv::scene2d::Group* parent) {
    // The base call comes first, because adaptiveProcessing asks hasParent() to decide about the
    // subscription.
    Group::setParent(parent);
    if (parent) adjustBounds();
    adaptiveProcessing(parent && adaptiveSize_);
}

void VelmoriaButton::adaptiveProcessing(bool value) {
    auto& appBus = bus::ApplicationBus::getInstance();
    // Subscribing needs a parent, so adaptiveSize(true) on a loose button only stores the wish and
    // setParent completes it. The subscribed flag keeps repeated calls from subscribing twice.
    if (value && hasParent()) {
        if (!subscribed) {
            appBus.subscribe(Ref<ruv::Object>(this));
            subscribed = true;
        }
    } else if (subscribed) {
        subscribed = false;
        // The destructor's removal from the parent must not hand out a new reference.
        if (refCount() > 0) appBus.unsubscribe(Ref<ruv::Object>(this));
    }
    // Runs in either case, so a button that has just gained a parent takes the present screen
    // state without waiting for the next notice.
    adaptiveSizeThresholdChanged();
}

void VelmoriaButton::scaleFont(float factor) {
    // Starts from the base font in fontType_, not from the label's current one, so factors do not
    // pile up and a factor of 1 restores the base. A base size of 20 with factor 1.3 looks for 26.
    const int32_t target = ruv::num::round(static_cast<float>(fontType_->getSize()) * factor);
    const ButtonFontType& type = ButtonFontType::getProximateFontTypeForSize(target, fontType_->isBold());
    textLabel->setVelmoriaLabelStyle({type, textLabel->getVelmoriaLabelStyle().getColor()});
}

// Acts on a crossing of the threshold, not on the state itself: isScaled remembers which side was
// applied last, so repeated notices do not enlarge the button again.
void VelmoriaButton::adaptiveSizeThresholdChanged() {
    const float w0 = getWidth(), h0 = getHeight();
    float w = w0, h = h0;
    const bool under = ComponentScaleUtil::isUnderThreshold();
    if (under && !isScaled) {
        isScaled = true;
        // The font changes before the bounds, so the layout that setBounds sets off measures the
        // label in its new font.
        scaleFont(adaptiveSizeRatio_);
        w = adaptiveSizeRatio_ * w0;
        h = adaptiveSizeRatio_ * h0;
    } else if (!under && isScaled) {
        isScaled = false;
        scaleFont(1);
        w = w0 / adaptiveSizeRatio_;
        h = h0 / adaptiveSizeRatio_;
    }
    float x = getX(), y = getY();
    // Half of the difference goes to each side to hold the centre: 170 x 80 at ratio 1.3 becomes
    // 221 x 104, so x moves by -25.5 and y by -12.
    if (adaptiveSizePositionFix_) {
        x += (w0 - w) / 2;
        y += (h0 - h) / 2;
    }
    // Goes through the virtual setter, so the result becomes the new original bounds. This holds
    // without a crossing too: growth made for the content is then taken over as original.
    setBounds(x, y, w, h);
}

void VelmoriaButton::handleScreenSizeThresholdChanged(Ref<ScreenSizeThresholdChanged>) {
    auto* app = ruv::backend::Ruv::app;
    if (!app) return;
    // The posted task holds only a weak reference: it neither prolongs the button's life nor
    // touches one destroyed before the task runs. The event is not read; the task asks for the
    // threshold state at the time it runs.
    ruv::WeakRef<VelmoriaButton> weak(this);
    app->postRunnable(ruv::backend::Runnable::of([weak] {
        if (auto button = weak.lock()) button->adaptiveSizeThresholdChanged();
    }));
}

// ---- the standard family ----

using ButtonPatch = loader::ApplicationInternalTextureManager::InternalNinePatch;
using StandardButtonType = StandardVelmoriaButton::VelmoriaButtonType;

// The constants hold only addresses of patch descriptions; the patches themselves are fetched when
// a button is constructed. All three colours share one disabled patch.
const StandardButtonType StandardButtonType::BLUE{u"BLUE", &ButtonPatch::BUTTON_BLUE_UNPRESSED_PATCH, &ButtonPatch::BUTTON_BLUE_PRESSED_PATCH,
                                  &ButtonPatch::BUTTON_BLUE_SOLARIZED_PATCH, &ButtonPatch::BUTTON_DISABLED_PATCH};
const StandardButtonType StandardButtonType::GREEN{u"GREEN", &ButtonPatch::BUTTON_GREEN_UNPRESSED_PATCH, &ButtonPatch::BUTTON_GREEN_PRESSED_PATCH,
                                   &ButtonPatch::BUTTON_GREEN_SOLARIZED_PATCH, &ButtonPatch::BUTTON_DISABLED_PATCH};
const StandardButtonType StandardButtonType::RED{u"RED", &ButtonPatch::BUTTON_RED_UNPRESSED_PATCH, &ButtonPatch::BUTTON_RED_PRESSED_PATCH,
                                 &ButtonPatch::BUTTON_RED_SOLARIZED_PATCH, &ButtonPatch::BUTTON_DISABLED_PATCH};

namespace {
Ref<ruv::g2d::NinePatch> ninePatchOf(const ButtonPatch& patch) {
    return loader::ApplicationInternalTextureManager::getInstance().getPatch(patch);
}
}  // namespace

StandardVelmoriaButton::StandardVelmoriaButton(const ruv::String& text, const VelmoriaButtonType& type, bool wrap)
    : VelmoriaButton(text, wrap, ninePatchOf(type.getUnpressedPath()), ninePatchOf(type.getPressedPath()),
                     ninePatchOf(type.getSolarizedPath()), ninePatchOf(type.getDisabledPath())) {}

ImageVelmoriaButton::ImageVelmoriaButton(const ruv::String& text, const Ref<Image>& icon, int32_t align,
                                         const VelmoriaButtonType& type, bool wrap)
    : StandardVelmoriaButton(text, type, wrap) {
    // The base constructors have already laid out the button without an icon. This layer is added
    // last, so the icon is drawn above the text, and it must exist before setIcon fills it.
    ICON_LAYER = make<Group>();
    Group::addActor(ICON_LAYER);
    setIcon(icon, align);
}

void ImageVelmoriaButton::setIcon(const Ref<Image>& newIcon, int32_t align) {
    icon = newIcon;
    iconAlign = align;
    if (!ICON_LAYER) return;
    ICON_LAYER->clearChildren();
    // A null icon just leaves the layer empty; a new one calls for a fresh layout, since its width
    // counts as content.
    if (icon) {
        ICON_LAYER->addActor(icon);
        adjustBounds();
    }
}

bool ImageVelmoriaButton::hasLabel() const { return textLabel && textLabel->getText().notEmpty(); }

float ImageVelmoriaButton::getContentWidth() {
    float width = VelmoriaButton::getContentWidth();
    if (icon) {
        // With text 90 wide and an icon 40 wide the content is 90 + 40 + 7 * 3 = 151; an icon
        // alone counts with its bare width.
        width += icon->getWidth();
        if (hasLabel()) width += DEFAULT_ICON_PADDING * DEFAULT_IMAGE_LEFT_PADDING_MULTIPLIER;
    }
    return width;
}

// Places the packed label itself, since prepareTextSize does nothing here. An empty label is left
// where it is.
void ImageVelmoriaButton::prepareTextPosition(VelmoriaLabel& label) {
    if (!hasLabel()) return;
    const float left = actualPatch->getPadLeft(), bottom = actualPatch->getPadBottom();
    float x = left + (getInnerWidth() - label.getWidth()) / 2;
    const float y = bottom + getInnerHeight() / 2 - label.getHeight() / 2;
    if (icon) {
        // Moving the label by half the icon's width makes room for the icon beside it. With left
        // padding 10, inner width 150, label 80 and icon 40, x is 10 + 35 = 45, then 65, and
        // layoutIcon puts the icon at 65 - 40 - 7 = 18.
        if (iconAlign == 8) x += icon->getWidth() * DEFAULT_LABEL_TO_ICON_OFFSET;
        if (iconAlign == 16) x -= icon->getWidth() * DEFAULT_LABEL_TO_ICON_OFFSET;
    }
    label.setPosition(x, y);
}

void ImageVelmoriaButton::layoutIcon() {
    if (!icon) return;
    const float left = actualPatch ? actualPatch->getPadLeft() : 0.0f;
    const float bottom = actualPatch ? actualPatch->getPadBottom() : 0.0f;
    if (hasLabel()) {
        // The height is set before the position, because the formulas below use the icon's
        // resulting width and height. For an inner height of 60 the icon is 30 high beside text
        // and 45 alone.
        ScaleUtil::setImageHeight(*icon, DEFAULT_ICON_HEIGHT_RATIO * getInnerHeight());
        // The first three values put the icon before the label, the next three after it; any other
        // value leaves its x as it was.
        if (iconAlign == 8 || iconAlign == 10 || iconAlign == 12)
            icon->setX(textLabel->getX() - icon->getWidth() - DEFAULT_ICON_PADDING);
        else if (iconAlign == 16 || iconAlign == 18 || iconAlign == 20)
            icon->setX(textLabel->getX() + textLabel->getWidth() + DEFAULT_ICON_PADDING);
    } else {
        ScaleUtil::setImageHeight(*icon, DEFAULT_ICON_HEIGHT_RATIO_ICON_ONLY * getInnerHeight());
        icon->setX(left + getInnerWidth() / 2 - icon->getWidth() / 2);
    }
    icon->setY(bottom + (getInnerHeight() - icon->getHeight()) / 2);
}

void ImageVelmoriaButton::adjustBounds() {
    // The icon gets its size first, because getContentWidth, called by the base method, counts its
    // width. A nested notice repeats only the icon layout, as the base part returns at its guard.
    layoutIcon();
    VelmoriaButton::adjustBounds();
    // The label has its place now: the icon follows it.
    layoutIcon();
}

const StandardButtonType& GameImageVelmoriaButton::DEFAULT_VELMORIA_BUTTON_TYPE = StandardButtonType::GREEN;

GameImageVelmoriaButton::GameImageVelmoriaButton(const ruv::String& text, const Ref<Image>& icon,
                                                 const VelmoriaButtonType& type)
    : ImageVelmoriaButton(text, icon, DEFAULT_ICON_ALIGN, type, DEFAULT_TEXT_WRAP), text_(text) {}

void GameImageVelmoriaButton::applyThresholdSize() {
    // The base version is named because this class's own setSize comes back here while
    // underThreshold is set, which would recurse without end. The size is 64 x 83.2.
    VelmoriaButton::setSize(DEFAULT_THRESHOLD_WIDTH, DEFAULT_THRESHOLD_WIDTH * DEFAULT_THRESHOLD_HEIGHT_RATIO);
    adjustBounds();
}

// Replaces the base scaling altogether: neither isScaled nor the size ratio plays a part for this
// class.
void GameImageVelmoriaButton::adaptiveSizeThresholdChanged() {
    if (ComponentScaleUtil::isUnderThreshold()) {
        // Set before applyThresholdSize, because the layout asks getContentWidth, which must
        // already answer 0.
        underThreshold = true;
        // Emptying the text, not only hiding the label, makes hasLabel() false, so layoutIcon
        // centres the icon and uses the larger icon-only ratio.
        textLabel->setText(ruv::String(u""));
        textLabel->setVisible(false);
        applyThresholdSize();
    } else {
        underThreshold = false;
        textLabel->setText(text_);
        textLabel->setVisible(true);
    }
}

float GameImageVelmoriaButton::getContentWidth() {
    return underThreshold ? 0.0f : ImageVelmoriaButton::getContentWidth();
}

VelmoriaButton& GameImageVelmoriaButton::setButtonSize(float width, float height) {
    // The arguments are ignored while small; the fixed size wins over whatever a caller asks for.
    if (underThreshold)
        applyThresholdSize();
    else
        VelmoriaButton::setSize(width, height);
    return *this;
}

void GameImageVelmoriaButton::setSize(float width, float height) {
    if (underThreshold)
        applyThresholdSize();
    else
        VelmoriaButton::setSize(width, height);
}

VelmoriaButton& GameImageVelmoriaButton::setButtonBounds(float x, float y, float width, float height) {
    if (underThreshold) {
        // The position is still honoured while small; only the size is replaced.
        setButtonPosition(x, y);
        applyThresholdSize();
    } else {
        VelmoriaButton::setBounds(x, y, width, height);
    }
    return *this;
}

void GameImageVelmoriaButton::setBounds(float x, float y, float width, float height) {
    VelmoriaButton::setPosition(x, y);
    // The virtual call lets the threshold rule decide about the size, so bounds set by a parent
    // cannot undo the fixed size.
    setSize(width, height);
}

// Only the root class names the handler; the others reach it through their base links, which is
// why each definition states its direct base.
void registerButtonClasses() {
    namespace reflect = ruv::utils::reflect;
    reflect::define<VelmoriaButton>(u"cz.pelnor.velmoria.ui.button.VelmoriaButton")
        .method(u"handleScreenSizeThresholdChanged", &VelmoriaButton::handleScreenSizeThresholdChanged,
                reflect::Modifier::Public, {bus::handler()});
    reflect::define<StandardVelmoriaButton>(u"cz.pelnor.velmoria.ui.button.StandardVelmoriaButton")
        .base<VelmoriaButton>();
    reflect::define<ImageVelmoriaButton>(u"cz.pelnor.velmoria.ui.button.ImageVelmoriaButton")
        .base<StandardVelmoriaButton>();
    reflect::define<GameImageVelmoriaButton>(u"cz.pelnor.velmoria.ui.button.GameImageVelmoriaButton")
        .base<ImageVelmoriaButton>();
}

}  // namespace velmoria::ui
