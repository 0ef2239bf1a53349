/*
 * Cuts a sheet region into a table of frames once, then returns the frame that the animation's row
 * and frame index point to.
 */
#include "games/on_the_trail/figures/Figure.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/utils/TimeUtils.h"

namespace velmoria::games::on_the_trail {

Figure::Figure(const ruv::Ref<ruv::g2d::TextureRegion>& sheet, int32_t row, int32_t column)
    : animation_(row, column) {
    // Whole-number division: a 405 wide sheet with 10 columns gives frames of 40, and the last 5
    // pixels stay unused.
    const int32_t w = sheet->getRegionWidth() / column, h = sheet->getRegionHeight() / row;
    frames_.resize(static_cast<size_t>(row));
    for (int32_t r = 0; r < row; ++r)
        for (int32_t c = 0; c < column; ++c)
            frames_[static_cast<size_t>(r)].push_back(ruv::make<ruv::g2d::TextureRegion>(*sheet, c * w, r * h, w, h));
}

Figure::~Figure() = default;

void Figure::update() { animation_.update(ruv::utils::TimeUtils::nanoTime() / 1000000); }

const ruv::Ref<ruv::g2d::TextureRegion>& Figure::getActualFrame() const {
    return frames_[static_cast<size_t>(animation_.getRowIndex())][static_cast<size_t>(animation_.getFrameIndex())];
}

}  // namespace velmoria::games::on_the_trail
