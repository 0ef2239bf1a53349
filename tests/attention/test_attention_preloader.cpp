// The attention preloader's content over a small fake of the preloader's assets: per
// difficulty the animations it asks for (names, frame counts, frame time) and the text,
// in order, and the components it adds; the generated pack holds every region and text
// it names.
#include "tests/attention/attention_test_support.h"

#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/ui/dialog/ContentComponents.h"

#include <fstream>
#include <iterator>

namespace attention_test {

struct FakePreloaderAssets : framework::PreloaderAssetsManager {
    std::vector<std::string> asked;
    Ref<ruv::g2d::TextureRegion> getTextureRegion(const String& name) override {
        asked.push_back("region " + name.toUtf8());
        return ruv::make<ruv::g2d::TextureRegion>();
    }
    Ref<RegionAnimation> getAnimation(const String& name, int frameCount, float frameDuration) override {
        char line[160];
        std::snprintf(line, sizeof line, "animation %s %d %.2f", name.toUtf8().c_str(), frameCount,
                      static_cast<double>(frameDuration));
        asked.push_back(line);
        ruv::utils::Array<Ref<ruv::g2d::TextureRegion>> frames;
        for (int i = 0; i < std::max(frameCount, 1); ++i) frames.add(ruv::make<ruv::g2d::TextureRegion>());
        return ruv::make<RegionAnimation>(frameDuration, frames);
    }
    String getText(const String& key) override {
        asked.push_back("text " + key.toUtf8());
        return u"T:" + key;
    }
};

TEST_F(AttentionGameTest, PreloaderShowsTheDifficultysAnimationsAndText) {
    struct Case {
        const GameDifficulty* difficulty;
        std::vector<std::string> asked;
        std::vector<std::string> components;
    };
    const std::vector<Case> cases{
        {&GameDifficulty::EASY,
         {"animation easy/hop/preloader_animation 7 0.30", "animation easy/swipe/preloader_animation 7 0.30",
          "text attention_game_preloader_1"},
         {"columns", "text"}},
        {&GameDifficulty::HARD,
         {"animation hard/hop/preloader_animation 10 0.30", "animation hard/swipe/preloader_animation 8 0.30",
          "text attention_game_preloader_1"},
         {"columns", "text"}},
        {&GameDifficulty::BONUS,
         {"animation bonus/preloader_animation 5 0.30", "text attention_game_preloader_1_bonus"},
         {"columns"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        Ref<AttentionGame> game = start(*c.difficulty);
        auto assets = ruv::make<FakePreloaderAssets>();
        ruv::utils::Array<Ref<ruv::Object>> components;
        game->preparePreloaderContent(800, 600, assets, components);
        EXPECT_EQ(assets->asked, c.asked);
        std::vector<std::string> kinds;
        for (int32_t i = 0; i < components.size; ++i) {
            ruv::Object* o = components.get(i).get();
            if (dynamic_cast<ui::TwoColumnContentDialogComponent*>(o)) kinds.push_back("columns");
            if (auto* t = dynamic_cast<ui::TextContentDialogComponent*>(o)) {
                kinds.push_back("text");
                EXPECT_EQ(t->getText(), u"T:attention_game_preloader_1");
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
