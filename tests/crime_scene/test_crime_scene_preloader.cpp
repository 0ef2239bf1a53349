// The crime scene's preloader page, read through the tests' preloader assets manager: its
// rows in order, the animations asked for with their frames, the application's texts.
#include "games/crime_scene/CrimeSceneGame.h"

#include "tests/crime_scene/bonus_assets_support.h"
#include "tests/support/FakePreloaderAssets.h"
#include "tests/support/PreloaderContentText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_crime_scene_preloader {

namespace {

using velmoria::crime_scene::CrimeSceneGame;
using ruv::Ref;
using ruv::String;

TEST(CrimeScenePreloader, TwoRowsAroundASpaceWithTheMobileText) {
    crime_scene_test::glHarness();
    auto game = ruv::make<CrimeSceneGame>();
    auto assets = ruv::make<velmoria::test::FakePreloaderAssets>();
    ruv::utils::Array<Ref<ruv::Object>> components;
    game->preparePreloaderContent(800, 600, assets, components);
    std::vector<std::string> got;
    for (int32_t i = 0; i < components.size; ++i) got.push_back(velmoria::test::describeContent(components.get(i)));
    const std::string third = std::to_string(1.0f / 3);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "row [animation | text 'text of game_crime_scene_preloader_1'] 0.250000 0.625000 " + third,
                       "space",
                       "row [text 'text of game_crime_scene_preloader_2' | animation] 0.625000 0.250000 " + third,
                   }));
    // The texts are read in the order the compiler evaluates the rows' arguments.
    std::vector<std::string> animations;
    for (const auto& a : assets->asked)
        if (a.rfind("animation ", 0) == 0) animations.push_back(a);
    EXPECT_EQ(animations, (std::vector<std::string>{"animation preloader_anim1 4 1.000000",
                                                    "animation preloader_anim2 18 0.400000"}));
    // Without a preloader assets manager nothing is added.
    ruv::utils::Array<Ref<ruv::Object>> none;
    game->preparePreloaderContent(800, 600, nullptr, none);
    EXPECT_EQ(none.size, 0);
}

}  // namespace

}  // namespace test_crime_scene_preloader
