// A screen never goes on without what its data thread waits for: a click map or shared
// page assets that cannot load fail the screen's loading, which is reported and leads
// back to the initial screen.
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "tests/office/office_test_support.h"
#include "tests/support/ErrorLines.h"

#include <cstdlib>

namespace velmoria::office_test::test_load_failures {
namespace {

using screens::gamemenu::GamePageScreen;
using screens::gamemenu::OfficeMenuScreen;

class LoadFailureTest : public OfficeTest {
protected:
    // Moves a file of the host's bundle away for the test; it comes back afterwards.
    void hide(const std::string& path) {
        const std::filesystem::path bundle(std::getenv("VELMORIA_BUNDLE"));
        std::filesystem::rename(bundle / path, bundle / (path + ".away"));
        hidden.push_back(bundle / path);
    }
    void TearDown() override {
        OfficeTest::TearDown();
        for (const auto& file : hidden) std::filesystem::rename(file.string() + ".away", file);
    }
    void expectLoadError(const Ref<framework::AbstractVelmoriaScreen>& screen) {
        host->show(screen);
        ASSERT_TRUE(changes->waitForCount(harness(), 1, 3000));
        EXPECT_TRUE(screen->isLoadingFailed());
        EXPECT_FALSE(screen->isLoadingComplete());
        EXPECT_EQ(host->services().reports().size(), 1u);
        EXPECT_EQ(velmoria::test::takeErrorLines(), velmoria::test::screenNotPreparedLines(
                                                        screen->getClass().getSimpleName().toUtf8(),
                                                        screen->getClass().getName().toUtf8()));
        EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<InitialStandIn>());
    }
    std::vector<std::filesystem::path> hidden;
};

TEST_F(LoadFailureTest, AMissingClickMapIsTheOfficesLoadError) {
    highestRank = true;
    hide("screen/officemenu/excluded/clickmap_ranked.png");
    expectLoadError(make<OfficeMenuScreen>(loader::AssetsStorageType::INTERNAL));
}

TEST_F(LoadFailureTest, MissingSharedPageAssetsAreThePagesLoadError) {
    hide("screen/gamepage/sfx.step_3_4.mp3");
    expectLoadError(make<GamePageScreen>(Ref<framework::GameDefinition>(
                                             const_cast<framework::GameDefinition*>(&framework::GameDefinition::ROBBERY)),
                                         loader::AssetsStorageType::INTERNAL));
}

}  // namespace
}  // namespace velmoria::office_test::test_load_failures
