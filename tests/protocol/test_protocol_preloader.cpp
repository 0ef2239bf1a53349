// The protocol game's preloader page, read through the tests' preloader assets manager:
// one row of the animation beside the text, with the frames asked for.
#include "games/protocol/ProtocolPreloader.h"

#include "tests/protocol/ProtocolSceneSupport.h"
#include "tests/support/FakePreloaderAssets.h"
#include "tests/support/PreloaderContentText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmoria::games::protocol::test::test_protocol_preloader {
namespace {

using ruv::Ref;
using ruv::String;

TEST(ProtocolPreloader, OneRowOfTheLoopingAnimationBesideTheText) {
    glHarness();
    auto assets = ruv::make<velmoria::test::FakePreloaderAssets>();
    ruv::utils::Array<Ref<ruv::Object>> components;
    buildProtocolPreloaderContent(800, 600, assets, components);
    std::vector<std::string> got;
    for (int32_t i = 0; i < components.size; ++i) got.push_back(velmoria::test::describeContent(components.get(i)));
    EXPECT_EQ(got, (std::vector<std::string>{"row [animation | text 'text of game_protocol_preloader'] 0.250000 "
                                             "0.625000 " + std::to_string(1.0f / 3)}));
    EXPECT_EQ(velmoria::test::FakePreloaderAssets::sorted(assets->asked),
              (std::vector<std::string>{"animation preloader_anim 9 0.500000", "text game_protocol_preloader"}));
    // Without a preloader assets manager nothing is added.
    ruv::utils::Array<Ref<ruv::Object>> none;
    buildProtocolPreloaderContent(800, 600, nullptr, none);
    EXPECT_EQ(none.size, 0);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_preloader
