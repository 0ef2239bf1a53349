/*
 * Reacts to a dialog's hooks by resizing, moving, dimming or closing it. The components for screen
 * size and the back key subscribe to the application bus in show() and leave it in hide(); their
 * constructors register the handler methods first. What those handlers post holds a reference to
 * the component and looks at the dialog only on the main thread. The centring and fitting
 * components instead compare sizes before each draw and act on a difference.
 */
#include "app/ui/dialog/BehaviourComponents.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/shell/bus/Handler.h"
#include "app/ui/widgets/InterfaceSounds.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/g2d/NinePatch.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using App = app::VelmoriaApplication;
namespace bus = shell::bus;

// Each constructor of a bus component calls this, so call_once lets the first caller define the
// classes while the others wait for it to finish. The adapter is defined ahead of the two classes
// that name it as their base.
void registerDialogClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        app::registerApplicationClasses();
        reflect::define<DialogVisibleEvent>(u"cz.pelnor.velmoria.ui.dialog.VelmoriaComponentDialog$DialogVisibleEvent")
            .implements<bus::ApplicationBus::ApplicationEvent>();
        reflect::define<VelmoriaDialogComponentAdapter>(u"cz.pelnor.velmoria.ui.dialog.VelmoriaDialogComponentAdapter");
        reflect::define<AdaptiveSizeDialogComponent>(
            u"cz.pelnor.velmoria.ui.dialog.component.AdaptiveSizeDialogComponent")
            .base<VelmoriaDialogComponentAdapter>()
            .method(u"handleScreenSizeThresholdChanged", &AdaptiveSizeDialogComponent::handleScreenSizeThresholdChanged,
                    reflect::Modifier::Public, {bus::handler()});
        // The handler is registered with the same priority that onBackButtonPress() checks and
        // claims, so the three uses have to change together.
        reflect::define<BackButtonHideComponent>(u"cz.pelnor.velmoria.ui.dialog.component.BackButtonHideComponent")
            .base<VelmoriaDialogComponentAdapter>()
            .method(u"onBackButtonPress", &BackButtonHideComponent::onBackButtonPress, reflect::Modifier::Public,
                    {bus::handler()->withPriority(App::BackButtonPressed::DIALOG_PRIORITY)});
    });
}

// ---- enlargement on small screens ----

AdaptiveSizeDialogComponent::AdaptiveSizeDialogComponent() { registerDialogClasses(); }

// The size is brought up to date before subscribing, because a dialog opened on a screen that is
// already small gets no event to tell it so.
void AdaptiveSizeDialogComponent::show() {
    if (dialog) dialog->processSizeThresholdChanged();
    bus::ApplicationBus::getInstance().subscribe(Ref<ruv::Object>(this));
}

void AdaptiveSizeDialogComponent::hide() { bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(this)); }

// The event serves only as a trigger; adaptiveSizeThresholdChanged() asks for the threshold
// itself. The captured reference keeps the component alive until the task runs, and the dialog is
// fetched there because it may have been detached by then.
void AdaptiveSizeDialogComponent::handleScreenSizeThresholdChanged(Ref<App::ScreenSizeThresholdChanged>) {
    Ref<AdaptiveSizeDialogComponent> self(this);
    App::postToMainThread([self] {
        if (VelmoriaComponentDialog* d = self->getDialog()) d->processSizeThresholdChanged();
    });
}

// Switches between the original size and 1.4 times that size. The scaled flag lets each switch
// happen once, and both sizes come from the dialog's originals, so repeated calls don't compound
// the factor.
void AdaptiveSizeDialogComponent::adaptiveSizeThresholdChanged() {
    if (!dialog) return;
    const float w = dialog->getWidth(), h = dialog->getHeight();
    float newWidth = w, newHeight = h;
    const bool under = ComponentScaleUtil::isUnderThreshold();
    if (under && !scaled) {
        newWidth = dialog->getOriginalWidth() * DIALOG_SCALE_RATIO;
        newHeight = dialog->getOriginalHeight() * DIALOG_SCALE_RATIO;
        scaled = true;
    } else if (!under && scaled) {
        newWidth = dialog->getOriginalWidth();
        newHeight = dialog->getOriginalHeight();
        scaled = false;
    }
    // Half the difference goes to each side, which keeps the centre: 500 x 300 at x 250 becomes
    // 700 x 420 at x 150, still centred on 500. With no switch the current bounds are set again.
    dialog->setTemporaryBounds(dialog->getX() + (w - newWidth) / 2, dialog->getY() + (h - newHeight) / 2, newWidth,
                               newHeight);
}

// ---- alert sound ----

void AlertOnShowDialogComponent::show() {
    InterfaceSounds::play(loader::ApplicationInternalSoundManager::ALERT);
    VelmoriaDialogComponentAdapter::show();
}

// ---- back key ----

BackButtonHideComponent::BackButtonHideComponent(bool animated) : animated(animated) { registerDialogClasses(); }

void BackButtonHideComponent::show() { bus::ApplicationBus::getInstance().subscribe(Ref<ruv::Object>(this)); }

void BackButtonHideComponent::hide() { bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(this)); }

void BackButtonHideComponent::onBackButtonPress(Ref<App::BackButtonPressed> event) {
    // If the event refuses this priority, the key is not claimed and the dialog stays open.
    if (!event->shouldProcess(App::BackButtonPressed::DIALOG_PRIORITY)) return;
    // Claimed here, in the bus's order, so menus and screens behind leave the key alone.
    event->setProcessWithPriority(App::BackButtonPressed::DIALOG_PRIORITY);
    // Keeps the component alive until the posted task runs; hideDialog() then checks whether there
    // still is a dialog.
    Ref<BackButtonHideComponent> self(this);
    App::postToMainThread([self] { self->hideDialog(); });
}

void BackButtonHideComponent::hideDialog() {
    if (dialog) dialog->hide(animated);
}

// ---- centring ----

void CenterPositionDialogComponent::setDialog(VelmoriaComponentDialog* d) {
    VelmoriaDialogComponentAdapter::setDialog(d);
    // These sizes are the baseline that beforeDraw() compares with. A null dialog leaves the
    // recorded dialog size as it was.
    screenWidth = getViewportWidth();
    screenHeight = getViewportHeight();
    if (d) {
        dialogWidth = d->getWidth();
        dialogHeight = d->getHeight();
    }
}

void CenterPositionDialogComponent::show() {
    if (!dialog) return;
    if (dialog->getWidth() != dialogWidth || dialog->getHeight() != dialogHeight) {
        dialogWidth = dialog->getWidth();
        dialogHeight = dialog->getHeight();
    }
    // Centres at every show, even at an unchanged size. The viewport size used is the one last
    // recorded; a change since then is picked up by the next beforeDraw().
    center();
}

// Centres only when a size differs from the recorded one, so a dialog moved by other code stays
// where it was put until then. If both sizes changed, the second centring is the one that counts,
// as it uses the new viewport.
void CenterPositionDialogComponent::beforeDraw() {
    if (!dialog) return;
    if (dialog->getWidth() != dialogWidth || dialog->getHeight() != dialogHeight) {
        dialogWidth = dialog->getWidth();
        dialogHeight = dialog->getHeight();
        center();
    }
    const float vw = getViewportWidth(), vh = getViewportHeight();
    if (vw != screenWidth || vh != screenHeight) {
        screenWidth = vw;
        screenHeight = vh;
        center();
    }
}

// Callers have checked the dialog. The viewport's left and bottom edges are added because they
// need not be 0: with the bottom at -38.25, a height of 562.5 and a dialog 300 high, y is -38.25 +
// 281.25 - 150 = 93.
void CenterPositionDialogComponent::center() {
    dialog->setPosition(getViewportLeftX() + screenWidth / 2 - dialog->getWidth() / 2,
                        getViewportBottomY() + screenHeight / 2 - dialog->getHeight() / 2);
}

// ---- dimmer ----

void DimmerDialogComponent::prepareBackground(ruv::scene2d::Group& group) {
    // The separate alpha replaces the one in the colour, so the default opaque black becomes black
    // at 0.7.
    const ruv::graphics::Color c(color.r, color.g, color.b, alpha);
    background = make<ruv::ui::Image>(loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(c));
    group.addActor(background);
}

void DimmerDialogComponent::sizeChanged() {
    // The size may change before prepareBackground() has made the image. Once it exists, it covers
    // the viewport and not just the dialog.
    if (!background) return;
    background->setBounds(getViewportLeftX(), getViewportBottomY(), getViewportWidth(), getViewportHeight());
}

// ---- closing by touch ----

void TouchCloseDialogComponent::dialogTouched(float x, float y) {
    if (!dialog) return;
    // Without a listener every touch closes the dialog; with one, a false answer keeps it open.
    if (touchListener && !touchListener->dialogTouched(x, y, *dialog)) return;
    dialog->hide();
}

// ---- fitting into the viewport ----

void ViewportMaximumSizeComponent::sizeChanged() {
    if (!dialog) return;
    // fit() raises this flag around its own change of bounds, so that the reduced size is not
    // taken for the original one.
    if (!isResizing) {
        originalWidth = dialog->getWidth();
        originalHeight = dialog->getHeight();
    }
    lastScreenWidth = dialog->getWidth();
    lastScreenHeight = dialog->getHeight();
}

void ViewportMaximumSizeComponent::beforeDraw() {
    ruv::scene2d::Stage* stage = getStage();
    if (!dialog || !stage) return;
    if (stage->getWidth() != lastScreenWidth || stage->getHeight() != lastScreenHeight) {
        lastScreenWidth = dialog->getWidth();
        lastScreenHeight = dialog->getHeight();
        fit();
    }
}

void ViewportMaximumSizeComponent::fit() {
    isResizing = true;
    const float l = getViewportLeftX(), b = getViewportBottomY(), r = getViewportRightX(), t = getViewportTopY();
    // One margin for both axes, taken from the height: a viewport 600 high gives 15.
    const float m = getViewportHeight() * MAXIMUM_SIZE_BORDER_PADDING_RATIO;
    Ref<ruv::g2d::NinePatch> p = dialog->getContentBackgroundPatch();
    // A dialog without a background patch counts as having no padding.
    const float padL = p ? p->getPadLeft() : 0, padR = p ? p->getPadRight() : 0;
    const float padB = p ? p->getPadBottom() : 0, padT = p ? p->getPadTop() : 0;
    originalPositionX = dialog->getX();
    originalPositionY = dialog->getY();
    const float x = originalPositionX < l ? l + padL + m : originalPositionX;
    const float y = originalPositionY < b ? b + padB + m : originalPositionY;
    // With edges at 0 and 1000, padding 10 and margin 15, a dialog 1100 wide at x -50 moves to 25
    // and, as 1125 passes 990, is cut to 1000 - 25 - 10 - 15 = 950. It then ends at 975, as far
    // from the right edge as from the left. One that fits keeps its original width.
    const float width = x + originalWidth > r - padR ? r - x - padR - m : originalWidth;
    const float height = y + originalHeight > t - padT ? t - y - padT - m : originalHeight;
    dialog->setTemporaryBounds(x, y, width, height);
    isResizing = false;
}

}  // namespace velmoria::ui
