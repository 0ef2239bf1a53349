// The bonus level's hint, which asks the child to tap before the chase begins, drawn for
// real over the sky it stands on at every window shape: its text reaches a contrast of 4.5
// to 1 with what lies under it (tests/support/TextContrast.h).
#include "app/ui/widgets/VelmoriaLabel.h"
#include "tests/attention/attention_test_support.h"
#include "platform/app/Events.h"
#include "tests/support/TextContrast.h"
#include "tests/support/WindowShapes.h"

namespace attention_test::test_attention_hint {

TEST_F(AttentionGameTest, TheBonusHintCanBeReadOverTheSky) {
    Ref<AttentionGame> game = start(GameDifficulty::BONUS);
    host->settle(30);
    auto* screen = dynamic_cast<at::BonusScreen*>(game->getActualScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getTooltip(), nullptr);
    for (const test::WindowShape& shape : test::WINDOW_SHAPES) {
        SCOPED_TRACE(shape.name);
        platform::app::events::resizeWindow(shape.width, shape.height);
        host->settle(3);
        const test::TextContrast contrast = test::textContrast(host->harness(), *screen->getStage(), *screen->getTooltip());
        EXPECT_GT(contrast.glyphPixels, 300u) << "the hint is drawn";
        EXPECT_GE(contrast.ratio, 4.5);
    }
    platform::app::events::resizeWindow(1024, 768);
    host->settle(3);
}

}  // namespace attention_test::test_attention_hint
