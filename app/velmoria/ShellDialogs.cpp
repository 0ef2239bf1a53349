/*
 * Fills the application's dialog seams with functions that build their dialogs from the component
 * factory. The seams lie in four places: the application's services, the settings' services, the
 * asset-pack dialogs and the shell's preloader hook. install() only stores functions; nothing is
 * built until one is called. The factory itself is made by initDialogs, which must run before any
 * of the dialogs is asked for, and release() disposes it at the end. Questions report back through
 * the callbacks they are given.
 */
#include "app/velmoria/ShellDialogs.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/velmoria/ProductServices.h"
#include "app/velmoria/ScreenPreloader.h"
#include "app/velmoria/Velmoria.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace velmoria::app {

using ruv::make;
using ruv::Ref;
using ruv::String;
using shell::VelmoriaSettings;
using ShellDialogFactory = ui::VelmoriaComponentDialogFactory;
using DialogComponents = ShellDialogFactory::Components;
using DialogLocale = VelmoriaSettings::LocaleDefinition;

namespace {

// True between initDialogs and release(). It stays false when another initDialogs was set before
// install(), and release() then leaves the factory alone.
std::atomic<bool> factoryMade{false};

// Texts not loaded (the language question comes before them): the key.
String dialogText(const char16_t* key) { return ProductServices::applicationText(String(key), String(key)); }

// The back key hides the dialog, then the application ends or goes back.
class BackThen : public ui::BackButtonHideComponent {
public:
    // An empty function is allowed and means that the key only hides the dialog.
    BackThen(bool animated, std::function<void()> after) : BackButtonHideComponent(animated), after_(std::move(after)) {}
    void hideDialog() override {
        BackButtonHideComponent::hideDialog();
        if (after_) after_();
    }

private:
    std::function<void()> after_;
};

// The loader error's answers hide the dialog as the back key does.
class LoaderErrorAnswers : public ui::PositiveNegativeButtonContentDialogComponent {
public:
    using PositiveNegativeButtonContentDialogComponent::PositiveNegativeButtonContentDialogComponent;
    bool hasHideAnimation() const override { return ShellDialogs::LOADER_ERROR_DIALOG_HIDE_ANIMATION; }
};

// The back key only ends the application (the dialog stays until it does).
class BackOnly : public ui::BackButtonHideComponent {
public:
    explicit BackOnly(std::function<void()> action) : BackButtonHideComponent(true), action_(std::move(action)) {}
    void hideDialog() override {
        if (action_) action_();
    }

private:
    std::function<void()> action_;
};

// Lets the caller of the loader-error dialog hide it later through the ShownDialog interface,
// without knowing the dialog's type. It holds a strong reference, so the dialog object lives at
// least as long as this handle.
class FactoryDialog : public Velmoria::ShownDialog {
public:
    explicit FactoryDialog(Ref<ui::VelmoriaComponentDialog> dialog) : dialog_(std::move(dialog)) {}
    void hide() override { dialog_->hide(); }

private:
    Ref<ui::VelmoriaComponentDialog> dialog_;
};

}  // namespace

// Each slot is tested first and filled only when empty, so a replacement set before this call is
// kept. Several of the functions hold a plain pointer to the application, which must therefore
// outlive their use.
void ShellDialogs::install(Velmoria& app) {
    Velmoria::Services& s = app.services();
    Velmoria* self = &app;

    if (!s.showLanguageDialog)
        s.showLanguageDialog = [self](const std::vector<const DialogLocale*>& enabled,
                                      std::function<void(const DialogLocale&)> chosen) {
            // The buttons are made before the dialog they must hide, so their click handlers share
            // this holder, which is filled once the dialog exists. It is weak inside because the
            // dialog owns the buttons: a strong reference would keep the dialog alive through its
            // own handlers.
            auto dialogHolder = std::make_shared<ruv::WeakRef<ui::VelmoriaComponentDialog>>();
            DialogComponents components{make<ui::CenterPositionDialogComponent>(),
                                  make<BackThen>(false, [self] { self->exitApplication(); })};
            // Goes through all known locales, not just the enabled ones. With five named locales
            // of which two are enabled, five buttons appear and two of them are active. A locale
            // without a native name gets no button.
            for (const DialogLocale* row : DialogLocale::values()) {
                if (row->getNativeLocaleName().isEmpty()) continue;
                // Compares pointers, so the enabled list must point at the same definition objects
                // that values() returns.
                bool on = std::find(enabled.begin(), enabled.end(), row) != enabled.end();
                auto button = make<ui::StandardVelmoriaButton>(row->getNativeLocaleName(),
                                                                ui::StandardVelmoriaButton::VelmoriaButtonType::GREEN);
                auto click = ShellDialogFactory::onClick([row, chosen, dialogHolder] {
                    // The choice is reported before the dialog is hidden, so the callback runs
                    // while the question is still up.
                    chosen(*row);
                    if (Ref<ui::VelmoriaComponentDialog> d = dialogHolder->lock()) d->hide();
                });
                components.push_back(make<ui::SingleButtonContentDialogComponent>(button, click, on));
            }
            Ref<ui::VelmoriaComponentDialog> dialog = ShellDialogFactory::getInstance().createDialog(components);
            *dialogHolder = ruv::WeakRef<ui::VelmoriaComponentDialog>(dialog.get());
            dialog->setName(String(LANGUAGE_REQUEST));
            dialog->show(LOCALE_DIALOG_WIDTH, LOCALE_DIALOG_HEIGHT);
        };

    if (!s.showNoValidPackageDialog)
        s.showNoValidPackageDialog = [self] {
            // The call may come from another thread, so the dialog is built in a posted step; the
            // caller returns before it is visible.
            VelmoriaApplication::postToMainThread([self] {
                // The button and the back key share this action, so either way out of the notice
                // ends the application.
                auto exit = [self] { self->exitApplication(); };
                DialogComponents components{
                    make<ui::ResizableSpaceContentDialogComponent>(),
                    make<ui::TextContentDialogComponent>(dialogText(u"assets_manager_no_valid_package"), true, true),
                    make<ui::ResizableSpaceContentDialogComponent>(),
                    make<ui::SingleButtonContentDialogComponent>(dialogText(u"system_understand"),
                                                                 ui::StandardVelmoriaButton::VelmoriaButtonType::RED,
                                                                 ShellDialogFactory::onClick(exit)),
                    make<BackOnly>(exit),
                    make<ui::FixedSpaceContentDialogComponent>(0.025f),
                    make<ui::AlertOnShowDialogComponent>(),
                    make<ui::AdaptiveSizeDialogComponent>(),
                    make<ui::CenterPositionDialogComponent>(),
                    make<ui::DimmerDialogComponent>()};
                ShellDialogFactory::getInstance().createDialog(components)->show(ERROR_DIALOG_WIDTH, ERROR_DIALOG_HEIGHT);
            });
        };

    if (!s.showDamagedDataDialog)
        s.showDamagedDataDialog = [] {
            // Built at once on the calling thread, not posted like the package notice, so this
            // belongs on the main thread. The button's own action is empty: there is nothing to
            // decide, only to read.
            ShellDialogFactory::getInstance()
                .createSingleButtonNotifyDialog(dialogText(DAMAGED_DATA_TEXT), ShellDialogFactory::onClick([] {}))
                ->show(ERROR_DIALOG_WIDTH, ERROR_DIALOG_HEIGHT);
        };

    if (!s.showLoaderErrorDialog)
        s.showLoaderErrorDialog = [self](const String& error, bool localeChanged, std::function<void()> again,
                                         std::function<void()> back) -> Ref<Velmoria::ShownDialog> {
            using PN = LoaderErrorAnswers;
            // Only the button type depends on localeChanged. The second button and the back key
            // run the same back callback in both cases, so the caller must pass one that fits:
            // going back after a locale change, leaving the application otherwise.
            const PN::PositiveNegativeButtonType& type =
                localeChanged ? PN::PositiveNegativeButtonType::AGAIN_BACK : PN::PositiveNegativeButtonType::AGAIN_EXIT;
            DialogComponents components{make<ui::CenterPositionDialogComponent>(),
                                  make<ui::AdaptiveSizeDialogComponent>(),
                                  make<ui::DimmerDialogComponent>(ERROR_DIALOG_DIMMER),
                                  make<BackThen>(LOADER_ERROR_DIALOG_HIDE_ANIMATION, back),
                                  make<ui::FixedSpaceContentDialogComponent>(),
                                  make<ui::ResizableSpaceContentDialogComponent>(),
                                  make<ui::TextContentDialogComponent>(error),
                                  make<ui::FixedSpaceContentDialogComponent>(),
                                  make<ui::ResizableSpaceContentDialogComponent>(),
                                  make<PN>(ShellDialogFactory::onClick(again), ShellDialogFactory::onClick(back), type),
                                  make<ui::FixedSpaceContentDialogComponent>()};
            Ref<ui::VelmoriaComponentDialog> dialog = ShellDialogFactory::getInstance().createDialog(components);
            dialog->show(ERROR_DIALOG_WIDTH, ERROR_DIALOG_HEIGHT);
            (void)self;
            return make<FactoryDialog>(dialog);
        };

    // These services and the pack dialogs further down are reached through static functions, not
    // through the application, so what is stored may be called after this one is gone. Their
    // functions hold no pointer to it for that reason to matter.
    VelmoriaSettings::Services& settings = VelmoriaSettings::services();
    if (!settings.showLogoutDialog)
        settings.showLogoutDialog = [](const Ref<model::User>&, std::function<void(bool)> answer) {
            VelmoriaApplication::postToMainThread([answer] {
                // One question at a time: Escape pressed twice before the first shows asks
                // twice, and a second question under the first's dimmer could not be answered.
                static ruv::WeakRef<ui::VelmoriaComponentDialog> asking;
                // The reference is read and written only in this posted step, on the main thread,
                // so it needs no lock. It is weak, so a closed dialog can be freed and the next
                // request asks again. A repeat that finds the question open returns without
                // calling its own answer.
                if (Ref<ui::VelmoriaComponentDialog> open = asking.lock(); open && open->isOpen()) return;
                Ref<ui::VelmoriaComponentDialog> dialog = ShellDialogFactory::getInstance().createWarningYesNoDialog(
                    dialogText(u"user_logout_message"), ShellDialogFactory::onClick([answer] { answer(true); }),
                    ShellDialogFactory::onClick([answer] { answer(false); }), true, true);
                dialog->setName(String(VelmoriaSettings::LOGOUT_DIALOG));
                dialog->show(LOGOUT_DIALOG_WIDTH, LOGOUT_DIALOG_HEIGHT);
                // Stored after show(), so the next posted request finds the dialog open. With two
                // requests queued, the first shows the dialog and the second returns above.
                asking = ruv::WeakRef<ui::VelmoriaComponentDialog>(dialog.get());
            });
        };

    // The pack manager's questions and notices (built on the main thread already).
    ProductServices::PackDialogs& pack = ProductServices::packDialogs();
    if (!pack.question)
        pack.question = [](const String& actorName, const String& message, const String& yes, const String& no,
                           std::function<void()> onYes, std::function<void()> onNo) {
            Ref<ui::VelmoriaComponentDialog> dialog = ShellDialogFactory::getInstance().createYesNoDialog(
                nullptr, message, yes, no, ShellDialogFactory::onClick(std::move(onYes)), ShellDialogFactory::onClick(std::move(onNo)), true);
            // The name comes from the caller, so different pack questions can be told apart on the
            // stage.
            dialog->setName(actorName);
            dialog->show(ERROR_DIALOG_WIDTH, ERROR_DIALOG_HEIGHT);
        };
    if (!pack.notification)
        pack.notification = [](const String& message, std::function<void()> onButton) {
            ShellDialogFactory::getInstance()
                .createSingleButtonNotifyDialog(message, ShellDialogFactory::onClick(std::move(onButton)))
                ->show(ERROR_DIALOG_WIDTH, ERROR_DIALOG_HEIGHT);
        };
    if (!pack.shortQuestion)
        pack.shortQuestion = [](const String& message, std::function<void()> onYes, std::function<void()> onNo) {
            ShellDialogFactory::getInstance()
                .createYesNoDialog(message, ShellDialogFactory::onClick(std::move(onYes)), ShellDialogFactory::onClick(std::move(onNo)))
                ->show(ERROR_DIALOG_WIDTH, ERROR_DIALOG_HEIGHT);
        };

    // A screen with a preloader explains itself in a dialog while it loads.
    VelmoriaApplication::ApplicationServices& shell = app.applicationServices();
    // The function may return null for a screen without a usable preloader atlas, so whoever calls
    // it has to accept that.
    if (!shell.preloader)
        shell.preloader = [](const Ref<VelmoriaApplication::Screen>& screen) { return ScreenPreloader::create(screen); };

    // The factory works on the application stage, from start-up on.
    if (!s.initDialogs)
        s.initDialogs = [](ruv::scene2d::Stage* stage) {
            ShellDialogFactory::init(stage);
            // Set after init(), so release() does not reach for a factory whose creation failed
            // with an exception.
            factoryMade.store(true);
        };
}

void ShellDialogs::release() {
    // Taking and clearing the flag in one step makes a second call do nothing, as does a call
    // before the factory was made. A later initDialogs sets it again.
    if (factoryMade.exchange(false)) ShellDialogFactory::getInstance().dispose();
}

}  // namespace velmoria::app
