#include "product/ProductApplication.h"

#include "app/framework/result/GameResultServices.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/menu/menu/MenuControlFactory.h"
#include "app/menu/screen/loader/LoaderScreen.h"
#include "product/ProductModules.h"
#include "app/velmoria/ProductServices.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/velmoria/Velmoria.h"

namespace velmoria::product {

namespace {

using Factory = ui::VelmoriaComponentDialogFactory;

// The screens' questions and notices through the dialog factory, so a running game can
// be left and a muted sound be turned on when a screen asks.
class ProductScreenServices : public framework::ScreenServices {
public:
    void showQuestion(const ruv::String& text, std::function<void()> yes, std::function<void()> no) override {
        ruv::Ref<ui::VelmoriaComponentDialog> dialog = Factory::getInstance().createWarningYesNoDialog(
            text, Factory::onClick(std::move(yes)), Factory::onClick(std::move(no)), true, true);
        dialog->setName(ruv::String(EXIT_QUESTION_NAME));
        dialog->show(QUESTION_WIDTH, QUESTION_HEIGHT);
    }
    void showNotice(const ruv::String& text) override {
        Factory::getInstance().createSingleButtonNotifyDialog(text, Factory::onClick([] {}))->show(QUESTION_WIDTH,
                                                                                                  QUESTION_HEIGHT);
    }
};

}  // namespace

void configureApplication(app::Velmoria& app) {
    registerProductModules();
    app.services().loaderScreen = &ruv::Class::of<menu::LoaderScreen>();
    if (!app.services().initialScreen)
        app.services().initialScreen = ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
    // Without an office, logging in comes back to the loader.
    if (!app.services().initialScreen) app.services().initialScreen = &ruv::Class::of<menu::LoaderScreen>();
    app.services().menuController = menu::makeMenuControl;
    app::ProductServices::install(app);
    framework::ScreenServices::set(ruv::make<ProductScreenServices>());
    // Games find their row of the table and end in the result dialog.
    framework::GameServices::set(ruv::make<framework::GameResultServices>());
}

}  // namespace velmoria::product
