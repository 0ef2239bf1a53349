// The attention preloader's content over the tests' fake of the preloader's assets: per
// difficulty the animations it asks for (names, frame counts, frame time) and the text
// (in any order), and the components it adds; the generated pack holds every region and text
// it names.
#include "tests/attention/attention_test_support.h"

#include "app/ui/dialog/ContentComponents.h"
#include "tests/support/FakePreloaderAssets.h"

#include <fstream>
#include <iterator>

namespace attention_test {

TEST_F(AttentionGameTest, PreloaderShowsTheDifficultysAnimationsAndText) {
    struct Case {
        const GameDifficulty* difficulty;
        std::vector<std::string> asked;
        std::vector<std::string> components;
    };
    const std::vector<Case> cases{
        {&GameDifficulty::EASY,
         {"animation easy/hop/preloader_animation 7 0.300000", "animation easy/swipe/preloader_animation 7 0.300000",
          "text attention_game_preloader_1"},
         {"columns", "text"}},
        {&GameDifficulty::HARD,
         {"animation hard/hop/preloader_animation 10 0.300000", "animation hard/swipe/preloader_animation 8 0.300000",
          "text attention_game_preloader_1"},
         {"columns", "text"}},
        {&GameDifficulty::BONUS,
         {"animation bonus/preloader_animation 5 0.300000", "text attention_game_preloader_1_bonus"},
         {"columns"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        Ref<AttentionGame> game = start(*c.difficulty);
        auto assets = ruv::make<test::FakePreloaderAssets>();
        ruv::utils::Array<Ref<ruv::Object>> components;
        game->preparePreloaderContent(800, 600, assets, components);
        EXPECT_EQ(test::FakePreloaderAssets::sorted(assets->asked), test::FakePreloaderAssets::sorted(c.asked));
        std::vector<std::string> kinds;
        for (int32_t i = 0; i < components.size; ++i) {
            ruv::Object* o = components.get(i).get();
            if (dynamic_cast<ui::TwoColumnContentDialogComponent*>(o)) kinds.push_back("columns");
            if (auto* t = dynamic_cast<ui::TextContentDialogComponent*>(o)) {
                kinds.push_back("text");
                EXPECT_EQ(t->getText(), u"text of attention_game_preloader_1");
                EXPECT_EQ(t->getFontColor(), ruv::graphics::Color::DARK_GRAY);
            }
        }
        EXPECT_EQ(kinds, c.components);
        // What the content names is in the generated pack.
        const std::string atlas =
            loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(loader::AssetsStorageType::EXTERNAL)
                ->file()
                .toUtf8() +
            "/_preloader/attention/attention.atlas";
        std::ifstream in(atlas);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& a : c.asked) {
            if (a.rfind("animation ", 0) != 0) continue;
            const std::string name = a.substr(10, a.find(' ', 10) - 10);
            EXPECT_NE(text.find(name), std::string::npos) << name;
        }
    }
}

}  // namespace attention_test
