#pragma once
// Components of the victory dialog that stand on their own: the row of three cups
// (the won ones light up one after another) and the marker that places the trophy
// dialogs around the victory dialog once its size is known. Main thread.

#include "app/loader/ApplicationFontManager.h"
#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"
#include "engine/utils/lang/String.h"

#include <array>
#include <functional>
#include <vector>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
class Table;
}  // namespace ruv::ui

namespace velmoria::ui {
class VelmoriaComponentDialog;
class VelmoriaLabel;
class VelmoriaProgressBar;
}  // namespace velmoria::ui


namespace velmoria::framework {

class CupsDialogComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    static constexpr float CUPS_TABLE_SPACING = 4;
    static constexpr float CUP_WIDTH_RATIO = 0.125f;
    static constexpr float CUP_HEIGHT_RATIO = 0.16666667f;
    static constexpr int32_t MAX_STAR_COUNT = 3;
    static constexpr float VICTORY_DIALOG_RATINGSTARS_DELAY = 0.5f;
    static constexpr const char16_t* CUP_NAME = u"image cubs";

    // Three dark cups; the first starCount of them are the won ones.
    CupsDialogComponent(const ruv::Ref<ruv::g2d::TextureRegion>& disabledCup, int32_t starCount);

    void prepareContent(ruv::ui::Cell& cell) override;
    void sizeChanged() override;

    // Cup i (from 1) is named "image cubs" + i and lights up after i x 0.5 s, on the
    // actions of the given stage; onLit(i) then runs (sound, scenario step).
    void lightCups(ruv::scene2d::Stage& stage, const ruv::Ref<ruv::g2d::TextureRegion>& enabledCup,
                   std::function<void(int32_t)> onLit);

    // The won cups (as many as stars).
    const std::vector<ruv::Ref<ruv::ui::Image>>& getCups() const noexcept { return cups_; }
    const std::vector<ruv::Ref<ruv::ui::Image>>& getAllCups() const noexcept { return allCups_; }

private:
    ruv::Ref<ruv::g2d::TextureRegion> disabledCup_;
    int32_t starCount_;
    ruv::Ref<ruv::ui::Table> table_;
    std::vector<ruv::Ref<ruv::ui::Image>> cups_;
    std::vector<ruv::Ref<ruv::ui::Image>> allCups_;
    std::vector<ruv::ui::Cell*> cells_;
};

// The game's summary lines: an icon and a grey text each, side by side in one row. The
// labels switch the font's colour markup on for their own draw.
class SummaryDialogComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    static constexpr float CUP_WIDTH_RATIO = 0.05f;
    static constexpr float CUP_HEIGHT_RATIO = 0.06666667f;
    static constexpr float CUP_PADDING_RATIO = 0.0125f;
    static constexpr float SEPARATOR_WIDTH = 12;
    static constexpr int32_t DESIGN_FONT_SIZE = 14;
    static constexpr int32_t SMALL_SCREEN_FONT_INCREASE = 10;
    static constexpr const char16_t* TABLE_NAME = u"result table";

    struct Line {
        ruv::Ref<ruv::g2d::TextureRegion> icon;
        ruv::String text;
    };
    explicit SummaryDialogComponent(std::vector<Line> lines);

    void prepareContent(ruv::ui::Cell& cell) override;
    void sizeChanged() override;
    void adaptiveSizeThresholdChanged() override;

    const ruv::Ref<ruv::ui::Table>& getTable() const noexcept { return table_; }
    const std::vector<ruv::Ref<ui::VelmoriaLabel>>& getLabels() const noexcept { return labels_; }

private:
    void applyFont();
    std::vector<Line> lines_;
    ruv::Ref<ruv::ui::Table> table_;
    std::vector<ruv::Ref<ui::VelmoriaLabel>> labels_;
    std::vector<ruv::ui::Cell*> iconCells_;
    const loader::ApplicationFontManager::FontType* font_;
    bool scaled_ = false;
};

// The player's progress bar towards the next rank, 0.8 of the dialog's inner width.
class ProgressDialogComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    static constexpr float PROGRESS_BAR_WIDTH = 0.8f;
    ProgressDialogComponent(ruv::Ref<ui::VelmoriaProgressBar> bar, float percent);
    void prepareContent(ruv::ui::Cell& cell) override;
    void sizeChanged() override;

private:
    ruv::Ref<ui::VelmoriaProgressBar> bar_;
    float percent_;
    ruv::ui::Cell* cell_ = nullptr;
};

// Places the trophy dialogs against the victory dialog's inner rectangle before the
// first draw and after every size change, and shows them with the victory dialog.
class TrophyPlacementDialogComponent : public ui::VelmoriaDialogComponentAdapter {
public:
    TrophyPlacementDialogComponent(std::function<void(ui::VelmoriaComponentDialog&)> place,
                                   std::function<void()> shown)
        : place_(std::move(place)), shown_(std::move(shown)) {}

    void sizeChanged() override { sizeChangedFlag_ = true; }
    void beforeDraw() override;
    void show() override {
        if (shown_) shown_();
    }

private:
    std::function<void(ui::VelmoriaComponentDialog&)> place_;
    std::function<void()> shown_;
    bool sizeChangedFlag_ = true;
    std::array<float, 4> placedInner_{};
};

}  // namespace velmoria::framework
