// The application's preloader dialog over a real game: the runes game's preloader atlas
// and texts from the generated pack, the close button held until loading ends, one
// continuation for the button and the back key together.
#include "app/velmoria/ScreenPreloader.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "engine/scene2d/Group.h"
#include "engine/ui/Label.h"
#include "tests/runes/runes_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <chrono>
#include <thread>

namespace runes_test {
namespace {

using app::ScreenPreloader;

// Walks the tree depth first, each actor before its children, and appends to out without clearing
// it. The root itself is included. The pointers own nothing, so use them only while the tree is
// unchanged.
void collect(ruv::scene2d::Actor& actor, std::vector<ruv::scene2d::Actor*>& out) {
    out.push_back(&actor);
    if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor)) {
        auto& children = group->getChildren();
        for (int32_t i = 0; i < children.size; ++i) collect(*children.get(i), out);
    }
}

// Adds loaded Czech application texts to the runes game fixture, so that the tests can compare
// labels with real strings.
class RunesPreloaderTest : public RunesGameTest {
protected:
    void SetUp() override {
        RunesGameTest::SetUp();
        // The text files have to be in place before load asks for them below.
        host->copyBundleDir(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle", "text/application");
        auto& texts = loader::ApplicationTextManager::getInstance();
        texts.load(ruv::data::Locale(u"cs", u"CZ"));
        // Loading is polled: update() answers true once it is done, and each pass steps the
        // harness and sleeps a millisecond. The limit is real time, so a load that never ends
        // cannot hang the run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!loader::ApplicationTextManager::getInstance().update() && std::chrono::steady_clock::now() < until) {
            host->harness().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Texts come back as UTF-8 in tree order, from labels at any depth below the root.
    std::vector<std::string> labels(ruv::scene2d::Actor& root) {
        std::vector<ruv::scene2d::Actor*> all;
        collect(root, all);
        std::vector<std::string> out;
        for (auto* a : all)
            if (auto* label = dynamic_cast<ruv::ui::Label*>(a)) out.push_back(label->getText().toString().toUtf8());
        return out;
    }
};

TEST_F(RunesPreloaderTest, TheDialogExplainsTheGameAndContinuesOnceWhenLoadingHasEnded) {
    // The difficulty matters here: the expected text below uses the medium key.
    auto game = show<RunesGame>(framework::GameDefinition::RUNES, GameDifficulty::MEDIUM);
    ASSERT_TRUE(game);
    Ref<app::VelmoriaApplication::Preloader> preloader = ScreenPreloader::create(game);
    ASSERT_TRUE(preloader) << "the pack has the runes preloader atlas";
    ASSERT_TRUE(host->stepUntil([&] { return preloader->update(); }, 300));

    // The callback holds this counter by reference and only adds to it, so a second continuation
    // would show as 2.
    int continued = 0;
    preloader->showDialog([&] { ++continued; });
    host->settle(10);
    // The cast is unchecked and relies on create having built a ScreenPreloader.
    auto& shown = static_cast<ScreenPreloader&>(*preloader);
    ASSERT_TRUE(shown.getDialog());
    ruv::scene2d::Stage& stage = *game->getStage();

    // Title, then the game's own row: the looping animation beside its text.
    const auto texts = labels(*shown.getDialog());
    auto& appTexts = loader::ApplicationTextManager::getInstance();
    // Three texts form a single label: the first two joined by a space, the third after a line
    // break. The search compares whole labels, so a missing third line fails it.
    const std::string expected = (appTexts.getText(u"game_runes_preloader1") + u" " +
                                  appTexts.getText(u"game_runes_preloader2_medium") + u"\n" +
                                  appTexts.getText(u"game_runes_preloader3"))
                                     .toUtf8();
    EXPECT_NE(std::find(texts.begin(), texts.end(), appTexts.getText(u"preloader_title").toUtf8()), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << "mobile line included";
    std::vector<ruv::scene2d::Actor*> all;
    collect(*shown.getDialog(), all);
    // One looping animation anywhere in the dialog is enough.
    bool looping = false;
    for (auto* a : all)
        if (auto* image = dynamic_cast<ui::AnimatedImage*>(a)) looping = looping || image->isLooping();
    EXPECT_TRUE(looping);

    // Held until the screen has loaded: neither the button nor the back key continue.
    ruv::scene2d::Actor* button = stage.getRoot()->findActor(String(ScreenPreloader::CLOSE_BUTTON_NAME));
    ASSERT_NE(button, nullptr);
    touchAt(stage, *button);
    // The event is published asynchronously, so the frames after it are needed: a zero read at
    // once would prove nothing.
    shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<app::VelmoriaApplication::BackButtonPressed>());
    host->settle(10);
    EXPECT_EQ(continued, 0);

    preloader->enableCloseButton();
    host->settle(2);
    touchAt(stage, *button);
    host->settle(5);
    EXPECT_EQ(continued, 1);
    // The same actor is touched again after the continuation, and the count has to stay at 1.
    touchAt(stage, *button);
    host->settle(10);
    EXPECT_EQ(continued, 1) << "the transition goes on once";
    preloader->dispose();
}

TEST_F(RunesPreloaderTest, BrokenContentStillLeavesAWayOn) {
    auto game = show<RunesGame>(framework::GameDefinition::RUNES, GameDifficulty::EASY);
    ASSERT_TRUE(game);
    auto preloader = ruv::make<ScreenPreloader>(Ref<app::VelmoriaApplication::Screen>(game));
    // Loading finishes first, so the disposal below removes an atlas that was already there.
    ASSERT_TRUE(host->stepUntil([&] { return preloader->update(); }, 300));
    // The atlas gone before the content asks for its frames: the content fails.
    preloader->getAssets()->dispose();
    int continued = 0;
    preloader->showDialog([&] { ++continued; });
    host->settle(5);
    ASSERT_TRUE(preloader->getDialog());
    // The button is still held after the failed content, so it is enabled before the touch.
    preloader->enableCloseButton();
    ruv::scene2d::Actor* button = game->getStage()->getRoot()->findActor(String(ScreenPreloader::CLOSE_BUTTON_NAME));
    ASSERT_NE(button, nullptr);
    touchAt(*game->getStage(), *button);
    host->settle(5);
    EXPECT_EQ(continued, 1);
    preloader->dispose();
    // The whole list is compared: exactly this one error, with any further line failing the test.
    EXPECT_EQ(velmoria::test::takeErrorLines(), std::vector<std::string>{"[error] ScreenPreloader: Cannot prepare the preloader content"});
}

}  // namespace
}  // namespace runes_test
