// The back key reaches dialogs on the bus's dispatcher threads: they claim it there at
// the dialogs' level, before a menu handler at a lower level, and hide on the main
// thread. Runs under ThreadSanitizer too.
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/utils/reflect/Define.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace test_dialog_back_key_mt {

using ruv::make;
using ruv::Ref;
using velmoria::test::DialogTest;
using velmoria::test::harness;
using velmoria::test::stepUntil;
using namespace velmoria::ui;
namespace bus = velmoria::shell::bus;
using App = velmoria::app::VelmoriaApplication;

namespace {

// Stands for a menu: asks for the key at the menus' level.
class MenuStandIn : public ruv::Object {
public:
    void onBack(Ref<App::BackButtonPressed> event) {
        std::lock_guard lock(mutex);
        wouldProcess = event->shouldProcess(App::BackButtonPressed::MENU_PRIORITY);
        ++calls;
        done.notify_all();
    }
    bool waitForCall(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        return done.wait_for(lock, limit, [&] { return calls > 0; });
    }
    std::mutex mutex;
    std::condition_variable done;
    int calls = 0;
    bool wouldProcess = true;
};

}  // namespace

TEST_F(DialogTest, BackKeyClosesEveryDialogAndNotTheMenuBehind) {
    registerDialogClasses();
    ruv::utils::reflect::define<MenuStandIn>(u"cz.pelnor.velmoria.test.MenuStandIn")
        .method(u"onBack", &MenuStandIn::onBack, ruv::utils::reflect::Modifier::Public,
                {bus::handler()->withPriority(App::BackButtonPressed::MENU_PRIORITY)});
    auto menu = make<MenuStandIn>();
    bus::ApplicationBus::getInstance().subscribe(menu);

    using List = std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>;
    auto faded = make<VelmoriaComponentDialog>(stage.get(), VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS,
                                               List{make<BackButtonHideComponent>()});
    auto instant = make<VelmoriaComponentDialog>(stage.get(), VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS,
                                                 List{make<BackButtonHideComponent>(false)});
    faded->show(300, 200);
    instant->show(200, 100);
    harness().step();
    ASSERT_EQ(DialogVisibleEvent::getVisibleDialogCount(), 2);

    bus::ApplicationBus::getInstance().publishAsync(make<App::BackButtonPressed>());
    ASSERT_TRUE(menu->waitForCall(std::chrono::seconds(10)));
    {
        std::lock_guard lock(menu->mutex);
        EXPECT_FALSE(menu->wouldProcess);
        EXPECT_EQ(menu->calls, 1);
    }
    // The dispatcher only posted the hides: the actors change in the next frames.
    ASSERT_TRUE(stepUntil([&] { return !onStage(instant); }));
    EXPECT_TRUE(onStage(faded));
    ASSERT_TRUE(stepUntil([&] { return !onStage(faded); }, 30));
    EXPECT_EQ(DialogVisibleEvent::getVisibleDialogCount(), 0);

    // Hidden dialogs no longer claim the key.
    bus::ApplicationBus::getInstance().publishAsync(make<App::BackButtonPressed>());
    ASSERT_TRUE(stepUntil([&] {
        std::lock_guard lock(menu->mutex);
        return menu->calls == 2;
    }));
    {
        std::lock_guard lock(menu->mutex);
        EXPECT_TRUE(menu->wouldProcess);
    }
    bus::ApplicationBus::getInstance().unsubscribe(menu);
}

namespace {

// Records the visibility events as the bus delivers them (dispatcher threads).
class VisibilityWatcher : public ruv::Object {
public:
    void onVisible(Ref<DialogVisibleEvent> event) {
        std::lock_guard lock(mutex);
        names.push_back(event->getDialogName().isNull() ? std::string("<none>") : event->getDialogName().toUtf8());
    }
    std::vector<std::string> seen() {
        std::lock_guard lock(mutex);
        return names;
    }
    std::mutex mutex;
    std::vector<std::string> names;
};

}  // namespace

// The show event carries the dialog's name, the hide event none; one each per real
// transition, however often show is called.
TEST_F(DialogTest, VisibilityEventsReachSubscribers) {
    registerDialogClasses();
    ruv::utils::reflect::define<VisibilityWatcher>(u"cz.pelnor.velmoria.test.VisibilityWatcher")
        .method(u"onVisible", &VisibilityWatcher::onVisible, ruv::utils::reflect::Modifier::Public, {bus::handler()});
    auto watcher = make<VisibilityWatcher>();
    bus::ApplicationBus::getInstance().subscribe(watcher);
    auto dialog = make<VelmoriaComponentDialog>(stage.get(), VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS,
                                                std::initializer_list<Ref<VelmoriaDialogComponentAdapter>>{});
    dialog->setName(u"quit");
    dialog->show(300, 200);
    dialog->show(300, 200);
    // The bus leaves the order of a quick show and hide open: wait for the first.
    ASSERT_TRUE(stepUntil([&] { return watcher->seen().size() >= 1; }));
    dialog->hide(false);
    ASSERT_TRUE(stepUntil([&] { return watcher->seen().size() >= 2; }));
    harness().step(10);
    EXPECT_EQ(watcher->seen(), (std::vector<std::string>{"quit", "<none>"}));
    bus::ApplicationBus::getInstance().unsubscribe(watcher);
}

}  // namespace test_dialog_back_key_mt
