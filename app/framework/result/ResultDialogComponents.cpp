#include "app/framework/result/ResultDialogComponents.h"

#include "app/ui/dialog/VelmoriaComponentDialog.h"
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

namespace velmoria::framework {

CupsDialogComponent::CupsDialogComponent(const ruv::Ref<ruv::g2d::TextureRegion>& disabledCup, int32_t starCount)
    : disabledCup_(disabledCup), starCount_(starCount) {}

void CupsDialogComponent::prepareContent(ruv::ui::Cell& cell) {
    table_ = ruv::make<ruv::ui::Table>();
    table_->defaults().space(CUPS_TABLE_SPACING);
    cups_.clear();
    allCups_.clear();
    cells_.clear();
    for (int32_t j = 0; j < MAX_STAR_COUNT; ++j) {
        auto cup = ruv::make<ruv::ui::Image>(disabledCup_);
        cup->setScaling(ruv::scene2d::utils::Scaling::fit);
        if (j < starCount_) cups_.push_back(cup);
        allCups_.push_back(cup);
        cells_.push_back(&table_->add(cup));
    }
    cell.setActor(table_);
}

void CupsDialogComponent::sizeChanged() {
    if (!dialog) return;
    for (ruv::ui::Cell* cell : cells_)
        cell->width(dialog->getWidth() * CUP_WIDTH_RATIO).height(dialog->getHeight() * CUP_HEIGHT_RATIO);
    if (table_) table_->invalidateHierarchy();
}

void CupsDialogComponent::lightCups(ruv::scene2d::Stage& stage, const ruv::Ref<ruv::g2d::TextureRegion>& enabledCup,
                                    std::function<void(int32_t)> onLit) {
    using ruv::scene2d::actions::Actions;
    for (int32_t i = 1; i <= static_cast<int32_t>(cups_.size()); ++i) {
        ruv::Ref<ruv::ui::Image> cup = cups_[static_cast<size_t>(i - 1)];
        cup->setName(ruv::String(CUP_NAME) + ruv::num::toString(i));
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

void TrophyPlacementDialogComponent::beforeDraw() {
    if (!sizeChangedFlag_ || !dialog) return;
    if (place_) place_(*dialog);
    sizeChangedFlag_ = false;
}

}  // namespace velmoria::framework
