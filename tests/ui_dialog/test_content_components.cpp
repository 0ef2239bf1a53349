// Content components in real dialogs: text paddings and fonts on small screens,
// image and divider cells as shares of the dialog, spaces, and the two-column holder.
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Image.h"
#include "engine/ui/Table.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_content_components {

using ruv::make;
using ruv::Ref;
using velmoria::test::DialogTest;
using velmoria::test::harness;
using namespace velmoria::ui;
using Dialog = VelmoriaComponentDialog;
using Type = Dialog::VelmoriaDialogType;
using List = std::vector<Ref<VelmoriaDialogComponentAdapter>>;
using FontType = TextContentDialogComponent::FontType;

namespace {

class Recorder : public VelmoriaDialogComponentAdapter {
public:
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    void prepareBackground(ruv::scene2d::Group&) override { log->push_back("prepareBackground"); }
    void prepareContent(ruv::ui::Cell&) override { log->push_back("prepareContent"); }
    void show() override { log->push_back("show"); }
    void hide() override { log->push_back("hide"); }
    void beforeDraw() override { ++draws; }
    void afterDraw() override { ++afterDraws; }
    void drawAdditions(ruv::g2d::Batch&, float) override { ++additions; }
    void adaptiveSizeThresholdChanged() override { log->push_back("threshold"); }
    void dialogTouched(float, float) override { log->push_back("touched"); }
    void sizeChanged() override { ++sizes; }
    std::vector<std::string>* log;
    int draws = 0, afterDraws = 0, additions = 0, sizes = 0;
};

}  // namespace

// Paddings: 0 until shown, the given ones on a large screen, 1.7 times them under the
// threshold; the font grows to the plain face nearest to its size + 10 and returns.
TEST_F(DialogTest, TextFollowsTheSmallScreen) {
    struct Case {
        const char* name;
        bool under;
        float padding;
        const FontType* font;
    };
    const Case cases[] = {
        {"large screen", false, 10, &FontType::REGULAR_18},
        {"small screen", true, 17, &FontType::getProximateFontTypeForSize(28, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        underThreshold = c.under;
        auto text = make<TextContentDialogComponent>(u"Ahoj", TextContentDialogComponent::DEFAULT_FONT_COLOR, 1, 10.0f);
        auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                                   List{text, make<AdaptiveSizeDialogComponent>()});
        EXPECT_EQ(text->getCurrentLeftPadding(), 0);
        dialog->show(400, 300, false);
        harness().step();
        EXPECT_FLOAT_EQ(text->getCurrentLeftPadding(), c.padding);
        EXPECT_FLOAT_EQ(text->getCurrentRightPadding(), c.padding);
        Ref<ruv::ui::Cell> cell(dialog->getContent().getCell(text->getTextLabel().get()));
        ASSERT_TRUE(cell);
        EXPECT_FLOAT_EQ(cell->getPadLeft(), c.padding);
        EXPECT_EQ(&text->getActualFontType(), c.font);
        EXPECT_EQ(&text->getTextLabel()->getVelmoriaLabelStyle().getFontType(), c.font);
        // And back on a large screen.
        underThreshold = false;
        dialog->processSizeThresholdChanged();
        EXPECT_EQ(&text->getActualFontType(), &FontType::REGULAR_18);
        EXPECT_FLOAT_EQ(cell->getPadLeft(), 10);
        dialog->hide(false);
    }
    const FontType& bigger = FontType::getProximateFontTypeForSize(28, false);
    EXPECT_TRUE(bigger.getSize() == 26 || bigger.getSize() == 30);
}

// Image cells: the image's own size without ratios, shares of the dialog with them
// (following later sizes); a divider spans 95 % and every column of its table.
TEST_F(DialogTest, ImageAndDividerCellsAreSharesOfTheDialog) {
    auto plain = make<ImageContentDialogComponent>(ruv::String(u"ui/qr_magnifier_icon"));
    auto wide = make<ImageContentDialogComponent>(ruv::String(u"ui/qr_magnifier_icon"),
                                                  ImageContentDialogComponent::Scaling::fit, 0.6f, 0.2f);
    auto twoTexts = make<TwoColumnTextContentDialogComponent>(u"a", u"b");
    auto divider = make<DividerContentDialogComponent>();
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS, List{plain, wide, twoTexts, divider});
    dialog->show(400, 300, false);
    harness().step();
    EXPECT_FLOAT_EQ(plain->getImageCell()->getPrefWidth(), plain->getImage()->getPrefWidth());
    EXPECT_FLOAT_EQ(wide->getImageCell()->getPrefWidth(), 240);
    EXPECT_FLOAT_EQ(wide->getImageCell()->getPrefHeight(), 60);
    EXPECT_FLOAT_EQ(divider->getImageCell()->getPrefWidth(), 380);
    EXPECT_FLOAT_EQ(divider->getImageCell()->getPrefHeight(), 1);
    EXPECT_EQ(dialog->getContent().getColumns(), 2);
    EXPECT_EQ(divider->getImageCell()->getColspan(), 2);
    dialog->setSize(500, 200);
    EXPECT_FLOAT_EQ(wide->getImageCell()->getPrefWidth(), 300);
    EXPECT_FLOAT_EQ(wide->getImageCell()->getPrefHeight(), 40);
    EXPECT_FLOAT_EQ(divider->getImageCell()->getPrefWidth(), 475);
    dialog->hide(false);
}

// A fixed space is 2.5 % of the dialog height once the size changed; two resizable
// spaces around a text centre it in the height the other rows leave.
TEST_F(DialogTest, SpacesShareTheHeight) {
    auto fixed = make<FixedSpaceContentDialogComponent>();
    auto top = make<ResizableSpaceContentDialogComponent>();
    auto text = make<TextContentDialogComponent>(u"Uprostřed", false);
    auto bottom = make<ResizableSpaceContentDialogComponent>();
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS, List{fixed, top, text, bottom});
    EXPECT_FALSE(fixed->getCell());
    dialog->show(400, 400, false);
    harness().step();
    EXPECT_FLOAT_EQ(fixed->getCell()->getMinHeight(), 10);
    auto& table = dialog->getContent();
    table.invalidate();
    table.validate();
    const auto& label = *text->getTextLabel();
    const float below = label.getY();
    const float above = table.getHeight() - 10 - (label.getY() + label.getHeight());
    EXPECT_NEAR(below, above, 1.0f);
    EXPECT_GT(below, 100);
    dialog->hide(false);
}

// The holder forwards every hook but drawAdditions to its components, skipping a null
// one, and sizes its three cells as shares of the dialog.
TEST_F(DialogTest, TwoColumnsForwardToTheirComponents) {
    std::vector<std::string> log;
    auto first = make<Recorder>(&log);
    auto holder = make<TwoColumnContentDialogComponent>(first, nullptr, 0.3f, 0.4f, 0.5f, 0.1f);
    auto dialog = make<Dialog>(stage.get(), Type::DIALOG_SQUARE_BORDERS,
                               List{holder, make<TouchCloseDialogComponent>()});
    EXPECT_EQ(first->getDialog(), dialog.get());
    dialog->show(200, 100, false);
    harness().step();
    dialog->processSizeThresholdChanged();
    stage->touchDown(1, 1, 0, 0);
    stage->touchUp(1, 1, 0, 0);
    harness().step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"prepareBackground", "prepareContent", "show", "threshold", "touched",
                                             "hide"}));
    EXPECT_GT(first->draws, 0);
    EXPECT_EQ(first->afterDraws, first->draws);
    EXPECT_EQ(first->additions, 0);
    EXPECT_GT(first->sizes, 0);
    EXPECT_FLOAT_EQ(holder->getCell1()->getPrefWidth(), 60);
    EXPECT_FLOAT_EQ(holder->getSpace()->getPrefWidth(), 20);
    EXPECT_FLOAT_EQ(holder->getCell2()->getPrefWidth(), 80);
    EXPECT_FLOAT_EQ(holder->getCell2()->getPrefHeight(), 50);
}

}  // namespace test_content_components
