/*
 * Builds ready-made dialogs by putting components into a list and passing it to the dialog's
 * constructor. The specific create methods narrow down through fuller overloads, and all but the
 * permission dialog end in createDialog(), which fills in the default type and the factory's
 * stage. One shared factory lives in a slot behind a mutex: init() must fill it before
 * getInstance() or the helpers that rely on it are used. The dialogs are returned unshown, and
 * their components are prepared only at the first show.
 */
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"

#include "app/shell/Log.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/DialogServices.h"
#include "engine/scene2d/utils/ClickListener.h"

#include <mutex>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ComponentFactory = VelmoriaComponentDialogFactory;

namespace {

// Held for every access to the slot.
std::mutex instanceLock;
// The slot is created on first use and never deleted, so it does not depend on the order of static
// initialisation, and no static destructor releases the factory at exit.
Ref<ComponentFactory>& instanceSlot() {
    static Ref<ComponentFactory>* slot = new Ref<ComponentFactory>();
    return *slot;
}

String simpleName() { return u"VelmoriaComponentDialogFactory"; }

// The text is looked up when a dialog is created, so an existing dialog keeps the wording it was
// built with.
String dialogTextOf(const char16_t* key) { return loader::ApplicationTextManager::getInstance().getText(key); }

// Turns a plain function into a click listener. An empty function is allowed and makes the click
// do nothing.
class RunOnClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit RunOnClick(std::function<void()> action) : action(std::move(action)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        if (action) action();
    }

private:
    std::function<void()> action;
};

// Shown at the permission size by show() without arguments.
class PermissionDialog : public VelmoriaComponentDialog {
public:
    using VelmoriaComponentDialog::VelmoriaComponentDialog;
    using VelmoriaComponentDialog::show;
    // Only the form without arguments is replaced. The using-declaration for show keeps the sized
    // overloads visible, which this override would otherwise hide and which it calls itself.
    void show() override { show(ComponentFactory::WARNING_DIALOG_WIDTH, ComponentFactory::WARNING_DIALOG_HEIGHT); }
};

}  // namespace

// The first call wins: a later one is logged and ignored, even with another stage. To change the
// stage, the factory has to be disposed of and initialised again.
void ComponentFactory::init(Stage* stage) {
    std::lock_guard lock(instanceLock);
    if (instanceSlot()) {
        shell::Log::info(ruv::Class::of<ComponentFactory>(), simpleName() + u" already initialized! Skipping initialization...");
        return;
    }
    instanceSlot() = make<ComponentFactory>(stage);
}

// Copies the reference under the lock and releases it before logging or throwing. Throws
// StateError when the slot is empty. The result owns nothing, so use it at once rather than
// keeping it beyond a dispose.
ComponentFactory& ComponentFactory::getInstance() {
    Ref<ComponentFactory> factory;
    {
        std::lock_guard lock(instanceLock);
        factory = instanceSlot();
    }
    if (!factory) {
        const String message = simpleName() + u" is not initialized!";
        shell::Log::err(ruv::Class::of<ComponentFactory>(), message);
        throw ruv::StateError(message);
    }
    return *factory;
}

// Goes through getInstance() and so throws before init() as well.
ruv::scene2d::Stage* ComponentFactory::getDialogStage() { return getInstance().stage; }

void ComponentFactory::dispose() {
    // Declared before the lock and therefore destroyed after it: the reference moved out of the
    // slot is released once the mutex is free, so a destructor that comes back to the factory
    // cannot deadlock.
    Ref<ComponentFactory> old;
    std::lock_guard lock(instanceLock);
    if (instanceSlot().get() == this) old = std::move(instanceSlot());
    instanceSlot() = nullptr;
}

// Also works with no factory present, when it moves out a null reference. Afterwards getInstance()
// throws until init() is called again.
void ComponentFactory::disposeInstance() {
    Ref<ComponentFactory> old;
    std::lock_guard lock(instanceLock);
    old = std::move(instanceSlot());
}

ComponentFactory::Listener ComponentFactory::onClick(std::function<void()> action) { return make<RunOnClick>(std::move(action)); }

// The short form passes an empty listener for "no" and makes both buttons single-use.
Ref<VelmoriaComponentDialog> ComponentFactory::createWarningYesNoDialog(const String& text, const Listener& yes,
                                                               bool backKeyHides) {
    return createWarningYesNoDialog(text, yes, Listener(), backKeyHides, true);
}

// Takes the shared factory, so the dialog belongs to its stage. Declining has to reset the exit
// dialog state, which is why "no" gets a listener here, unlike in the short warning form.
Ref<VelmoriaComponentDialog> ComponentFactory::createExitDialog() {
    return getInstance().createWarningYesNoDialog(
        dialogTextOf(u"exit_app_message"), onClick([] { DialogServices::exit(); }),
        onClick([] { DialogServices::resetExitDialogState(); }), true, true);
}

Ref<VelmoriaComponentDialog> ComponentFactory::createWarningYesNoDialog(const String& text, const Listener& yes,
                                                               const Listener& no, bool backKeyHides, bool useOnce) {
    // These become the first rows, so the padding and the warning image stand above the text. The
    // back key component is added only on request and takes a row of its own after the image.
    Components leading{make<FixedSpaceContentDialogComponent>(WARNING_DIALOG_TOP_PAD),
                       make<ImageContentDialogComponent>(String(u"dialog/quitdialog_warning"),
                                                         ImageContentDialogComponent::Scaling::fill,
                                                         WARNING_DIALOG_WIDTH_RATIO, WARNING_DIALOG_HEIGHT_RATIO)};
    if (backKeyHides) leading.push_back(make<BackButtonHideComponent>(true));
    // The pointer to the local list is only borrowed for the call; the callee copies the list
    // before adding to it.
    return createYesNoDialog(&leading, text, yes, no, useOnce);
}

Ref<VelmoriaComponentDialog> ComponentFactory::createYesNoDialog(const String& text, const Listener& yes, const Listener& no) {
    return createYesNoDialog(nullptr, text, yes, no, true);
}

Ref<VelmoriaComponentDialog> ComponentFactory::createYesNoDialog(const Components* leading, const String& text,
                                                        const Listener& yes, const Listener& no, bool useOnce) {
    return createYesNoDialog(leading, text, dialogTextOf(u"system_yes"), dialogTextOf(u"system_no"), yes, no, useOnce);
}

// The shared end of the yes/no forms. Leading components come first, then nine fixed ones: a
// warning with the back key has 3 + 9 = 12, a plain question 9. A null leading pointer means none.
// Since hooks run in list order, AdaptiveSizeDialogComponent gets its turn before
// CenterPositionDialogComponent.
Ref<VelmoriaComponentDialog> ComponentFactory::createYesNoDialog(const Components* leading, const String& text,
                                                        const String& yesText, const String& noText,
                                                        const Listener& yes, const Listener& no, bool useOnce) {
    Components list;
    if (leading) list = *leading;
    list.push_back(make<ResizableSpaceContentDialogComponent>());
    list.push_back(make<TextContentDialogComponent>(text));
    list.push_back(make<ResizableSpaceContentDialogComponent>());
    list.push_back(make<PositiveNegativeButtonContentDialogComponent>(yes, useOnce, yesText, no, useOnce, noText));
    list.push_back(make<FixedSpaceContentDialogComponent>(WARNING_DIALOG_BOT_PAD));
    list.push_back(make<AlertOnShowDialogComponent>());
    list.push_back(make<AdaptiveSizeDialogComponent>());
    list.push_back(make<CenterPositionDialogComponent>());
    list.push_back(make<DimmerDialogComponent>());
    return createDialog(list);
}

Ref<VelmoriaComponentDialog> ComponentFactory::createSingleButtonNotifyDialog(const String& text, const Listener& listener) {
    return createSingleButtonNotifyDialog(text, listener, nullptr, false);
}

Ref<VelmoriaComponentDialog> ComponentFactory::createSingleButtonNotifyDialog(const String& text, const Listener& listener,
                                                                     bool touchCloses) {
    return createSingleButtonNotifyDialog(text, listener, nullptr, touchCloses);
}

// Extra components go to the end here, not the front as in the yes/no form, so their rows lie
// below the button and their hooks run last. TouchCloseDialogComponent is added only when
// touchCloses is true; the two short forms pass no extras.
Ref<VelmoriaComponentDialog> ComponentFactory::createSingleButtonNotifyDialog(const String& text, const Listener& listener,
                                                                     const Components* trailing, bool touchCloses) {
    Components list;
    list.push_back(make<ResizableSpaceContentDialogComponent>());
    list.push_back(make<TextContentDialogComponent>(text, true, true));
    list.push_back(make<ResizableSpaceContentDialogComponent>());
    list.push_back(make<SingleButtonContentDialogComponent>(
        dialogTextOf(u"system_understand"), StandardVelmoriaButton::VelmoriaButtonType::RED, listener));
    list.push_back(make<FixedSpaceContentDialogComponent>(WARNING_DIALOG_BOT_PAD));
    list.push_back(make<AlertOnShowDialogComponent>());
    list.push_back(make<AdaptiveSizeDialogComponent>());
    list.push_back(make<CenterPositionDialogComponent>());
    if (touchCloses) list.push_back(make<TouchCloseDialogComponent>());
    list.push_back(make<DimmerDialogComponent>());
    if (trailing) list.insert(list.end(), trailing->begin(), trailing->end());
    return createDialog(list);
}

// Builds its own PermissionDialog instead of using createDialog(), so that show() without
// arguments picks the warning size. It adds no dimmer, no alert and no closing by touch.
Ref<VelmoriaComponentDialog> ComponentFactory::createPermissionDialog(const String& text, std::function<void()> onConfirm) {
    Components list;
    list.push_back(make<CenterPositionDialogComponent>());
    list.push_back(make<FixedSpaceContentDialogComponent>(WARNING_DIALOG_BOT_PAD));
    list.push_back(make<AdaptiveSizeDialogComponent>());
    list.push_back(make<ViewportMaximumSizeComponent>());
    list.push_back(make<ResizableSpaceContentDialogComponent>());
    list.push_back(make<TextContentDialogComponent>(text));
    list.push_back(make<ResizableSpaceContentDialogComponent>());
    list.push_back(make<PositiveNegativeButtonContentDialogComponent>(
        onClick([onConfirm] {
            if (onConfirm) onConfirm();
        }),
        PositiveNegativeButtonContentDialogComponent::PositiveNegativeButtonType::SETTINGS_DECLINE));
    list.push_back(make<FixedSpaceContentDialogComponent>(WARNING_DIALOG_BOT_PAD));
    return make<PermissionDialog>(stage, *DEFAULT_DIALOG_TYPE, list);
}

// Works on a copy, so the caller's list stays as it was. The caller's components keep the top rows
// and the behaviour is added after them. Nothing looks for duplicates: a
// CenterPositionDialogComponent already in the list would be there twice.
Ref<VelmoriaComponentDialog> ComponentFactory::createStandardDialog(const Components& components) {
    Components list(components);
    list.push_back(make<CenterPositionDialogComponent>());
    list.push_back(make<DimmerDialogComponent>(DimmerDialogComponent::DEFAULT_DIMMER_ALPHA));
    list.push_back(make<TouchCloseDialogComponent>());
    list.push_back(make<ViewportMaximumSizeComponent>());
    list.push_back(make<AdaptiveSizeDialogComponent>());
    return createDialog(list);
}

// Differs from createStandardDialog() in leaving out TouchCloseDialogComponent, for dialogs that
// need another way to close, and in leaving the dimmer's alpha to its default constructor.
Ref<VelmoriaComponentDialog> ComponentFactory::createStandardUntouchableDialog(const Components& components) {
    Components list(components);
    list.push_back(make<CenterPositionDialogComponent>());
    list.push_back(make<DimmerDialogComponent>());
    list.push_back(make<ViewportMaximumSizeComponent>());
    list.push_back(make<AdaptiveSizeDialogComponent>());
    return createDialog(list);
}

Ref<VelmoriaComponentDialog> ComponentFactory::createDialog(const Components& components) {
    return createDialog(*DEFAULT_DIALOG_TYPE, components);
}

Ref<VelmoriaComponentDialog> ComponentFactory::createDialog(const DialogType& type, const Components& components) {
    return createDialog(stage, type, components);
}

// The other two overloads end here, and this one can name a stage other than the factory's. The
// dialog's constructor sets itself on every component it is given, so each dialog needs fresh
// component objects.
Ref<VelmoriaComponentDialog> ComponentFactory::createDialog(Stage* on, const DialogType& type, const Components& components) {
    return make<VelmoriaComponentDialog>(on, type, components);
}

}  // namespace velmoria::ui
