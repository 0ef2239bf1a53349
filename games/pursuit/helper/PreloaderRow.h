#pragma once
// The preloader's one row: the animation on the left, the instructions on the right.
// It only names the two columns and their ratios, so they can be read back.

#include "app/ui/dialog/ContentComponents.h"

namespace velmoria::games::pursuit {

class PreloaderRow : public ui::TwoColumnContentDialogComponent {
public:
    PreloaderRow(ruv::Ref<ui::VelmoriaDialogComponentAdapter> left, ruv::Ref<ui::VelmoriaDialogComponentAdapter> right,
                 float leftWidth, float rightWidth, float height)
        : TwoColumnContentDialogComponent(std::move(left), std::move(right), leftWidth, rightWidth, height) {}
    const ruv::Ref<ui::VelmoriaDialogComponentAdapter>& getLeft() const { return dialogComponentAdapter1; }
    const ruv::Ref<ui::VelmoriaDialogComponentAdapter>& getRight() const { return dialogComponentAdapter2; }
    Ratio getLeftWidthRatio() const { return widthRatio1; }
    Ratio getRightWidthRatio() const { return widthRatio2; }
    Ratio getHeightRatio() const { return heightRatio; }
};

}  // namespace velmoria::games::pursuit
