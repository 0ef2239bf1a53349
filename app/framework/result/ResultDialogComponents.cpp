/*
 * Builds the contents of a result dialog: a row of cups, a row of summary lines, a progress bar,
 * and a hook that places other things around the dialog. The content components create their
 * actors in prepareContent and hand them to the given cell; sizeChanged then derives the cell
 * sizes from the dialog and does nothing while no dialog is set. The cell pointers kept between
 * these two steps point into the current table. The last component has no content of its own and
 * works just before drawing.
 */
#include "app/framework/result/ResultDialogComponents.h"

#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "engine/graphics/Color.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Image.h"
#include "engine/ui/Table.h"
#include "engine/utils/lang/Numbers.h"

#include <array>

namespace velmoria::framework {

CupsDialogComponent::CupsDialogComponent(const ruv::Ref<ruv::g2d::TextureRegion>& disabledCup, int32_t starCount)
    : disabledCup_(disabledCup), starCount_(starCount) {}

void CupsDialogComponent::prepareContent(ruv::ui::Cell& cell) {
    table_ = ruv::make<ruv::ui::Table>();
    table_->defaults().space(CUPS_TABLE_SPACING);
    // The lists still describe the previous table when the content is prepared again, so they are
    // emptied before the new cups go in.
    cups_.clear();
    allCups_.clear();
    cells_.clear();
    for (int32_t j = 0; j < MAX_STAR_COUNT; ++j) {
        auto cup = ruv::make<ruv::ui::Image>(disabledCup_);
        cup->setScaling(ruv::scene2d::utils::Scaling::fit);
        // With starCount_ at 2, cups_ gets the first two images while allCups_ and cells_ get all
        // three. A count of zero or less leaves cups_ empty, and one above three still gives
        // three.
        if (j < starCount_) cups_.push_back(cup);
        allCups_.push_back(cup);
        cells_.push_back(&table_->add(cup));
    }
    cell.setActor(table_);
}

void CupsDialogComponent::sizeChanged() {
    if (!dialog) return;
    // In a dialog 800 wide and 600 high each cup cell becomes 100 by 100, and the fit scaling
    // keeps the picture's proportions inside it.
    for (ruv::ui::Cell* cell : cells_)
        cell->width(dialog->getWidth() * CUP_WIDTH_RATIO).height(dialog->getHeight() * CUP_HEIGHT_RATIO);
    if (table_) table_->invalidateHierarchy();
}

void CupsDialogComponent::lightCups(ruv::scene2d::Stage& stage, const ruv::Ref<ruv::g2d::TextureRegion>& enabledCup,
                                    std::function<void(int32_t)> onLit) {
    using ruv::scene2d::actions::Actions;
    // The delays start together and differ in length, so three won cups light after 0.5, 1.0 and
    // 1.5 seconds. Without won cups nothing is scheduled and onLit never runs.
    for (int32_t i = 1; i <= static_cast<int32_t>(cups_.size()); ++i) {
        ruv::Ref<ruv::ui::Image> cup = cups_[static_cast<size_t>(i - 1)];
        cup->setName(ruv::String(CUP_NAME) + ruv::num::toString(i));
        // The pending action must not keep the cup alive. If the cup is gone by then, the picture
        // change is skipped but onLit still runs, so steps that wait for it go on.
        ruv::WeakRef<ruv::ui::Image> weak(cup.get());
        stage.addAction(Actions::delay(VICTORY_DIALOG_RATINGSTARS_DELAY * static_cast<float>(i),
                                       Actions::run(ruv::backend::Runnable::of([weak, enabledCup, onLit, i] {
                                           if (auto lit = weak.lock())
                                               lit->setDrawable(
                                                   ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(enabledCup));
                                           if (onLit) onLit(i);
                                       }))));
    }
}

namespace {
using FontType = loader::ApplicationFontManager::FontType;
const ruv::graphics::Color& SUMMARY_FONT_COLOR = ruv::graphics::Color::GRAY;
}  // namespace

SummaryDialogComponent::SummaryDialogComponent(std::vector<Line> lines)
    : lines_(std::move(lines)), font_(&FontType::REGULAR_14) {}

void SummaryDialogComponent::prepareContent(ruv::ui::Cell& cell) {
    table_ = ruv::make<ruv::ui::Table>();
    table_->setName(TABLE_NAME);
    labels_.clear();
    iconCells_.clear();
    for (size_t i = 0; i < lines_.size(); ++i) {
        // The empty actor is a spacer and stands only between lines: three lines get two gaps of
        // 12.
        if (i > 0) table_->add(ruv::make<ruv::scene2d::Actor>()).width(SEPARATOR_WIDTH);
        auto icon = ruv::make<ruv::ui::Image>(lines_[i].icon);
        icon->setScaling(ruv::scene2d::utils::Scaling::fit);
        iconCells_.push_back(&table_->add(icon).center());
        auto label = ruv::make<ui::VelmoriaLabel>(lines_[i].text,
                                                  ui::VelmoriaLabel::VelmoriaLabelStyle(*font_, SUMMARY_FONT_COLOR), true);
        table_->add(label).center();
        labels_.push_back(label);
    }
    cell.setActor(table_);
}

void SummaryDialogComponent::sizeChanged() {
    if (!dialog) return;
    // A dialog of 800 by 600 gives icon cells of 40 by 40 with a padding of 10.
    for (ruv::ui::Cell* cell : iconCells_)
        cell->width(dialog->getWidth() * CUP_WIDTH_RATIO)
            .height(dialog->getHeight() * CUP_HEIGHT_RATIO)
            .pad(dialog->getWidth() * CUP_PADDING_RATIO);
    if (table_) table_->invalidateHierarchy();
}

void SummaryDialogComponent::adaptiveSizeThresholdChanged() {
    const bool under = ui::ComponentScaleUtil::isUnderThreshold();
    // scaled_ remembers which font is in use, so the labels are restyled only when the threshold
    // is crossed. Going under it asks for a font near size 24, which is 14 plus 10.
    if (under && !scaled_) {
        font_ = &FontType::getProximateFontTypeForSize(DESIGN_FONT_SIZE + SMALL_SCREEN_FONT_INCREASE, false);
        scaled_ = true;
    } else if (!under && scaled_) {
        font_ = &FontType::REGULAR_14;
        scaled_ = false;
    } else {
        return;
    }
    applyFont();
}

void SummaryDialogComponent::applyFont() {
    // font_ is kept as well as applied, so labels that prepareContent builds later start with the
    // right size.
    const ui::VelmoriaLabel::VelmoriaLabelStyle style(*font_, SUMMARY_FONT_COLOR);
    for (const auto& label : labels_) label->setVelmoriaLabelStyle(style);
}

ProgressDialogComponent::ProgressDialogComponent(ruv::Ref<ui::VelmoriaProgressBar> bar, float percent)
    : bar_(std::move(bar)), percent_(percent) {}

void ProgressDialogComponent::prepareContent(ruv::ui::Cell& cell) {
    cell_ = &cell;
    bar_->setSmooth(false);
    bar_->setPercent(percent_);
    cell.setActor(bar_);
}

void ProgressDialogComponent::sizeChanged() {
    if (!dialog || !cell_) return;
    // An inner width of 500 gives a bar of 400. The height is read after the width has been set,
    // so the cell takes the bar's height as it then is.
    const float width = dialog->getInnerWidth() * PROGRESS_BAR_WIDTH;
    bar_->setWidth(width);
    cell_->expandX().width(width).height(bar_->getHeight());
}

void TrophyPlacementDialogComponent::beforeDraw() {
    if (!dialog) return;
    // The inner area also moves without a size change (the frame's borders arrive late).
    const std::array<float, 4> inner{dialog->getInnerLeftX(), dialog->getInnerBottomY(), dialog->getInnerWidth(),
                                     dialog->getInnerHeight()};
    if (inner != placedInner_) sizeChangedFlag_ = true;
    if (!sizeChangedFlag_) return;
    // Remembered before place_ runs, so the next frame compares against the rectangle that this
    // placement was based on.
    placedInner_ = inner;
    if (place_) place_(*dialog);
    // Cleared last, so that a size change reported during place_ itself does not ask for another
    // placement on the next frame.
    sizeChangedFlag_ = false;
}

}  // namespace velmoria::framework
