/*
 * Draws through a shared nine-patch and takes its layout numbers from it. setPatch copies the
 * patch's measurements into the BaseDrawable fields once, so later changes to the patch are not
 * picked up until it is set again.
 */
#include "engine/scene2d/utils/NinePatchDrawable.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/NinePatch.h"
#include "engine/graphics/Color.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::utils {

NinePatchDrawable::NinePatchDrawable() = default;

NinePatchDrawable::NinePatchDrawable(const Ref<NinePatch>& patch) { setPatch(patch); }

// The virtual base Drawable is built by the most derived class, hence its explicit entry. Sizes
// come from the other drawable's getters rather than from the patch, so values adjusted by hand
// survive the copy.
NinePatchDrawable::NinePatchDrawable(const NinePatchDrawable& drawable)
    : Drawable(), BaseDrawable(static_cast<const Drawable&>(drawable)), TransformDrawable(), patch(drawable.patch) {}

NinePatchDrawable::~NinePatchDrawable() = default;

void NinePatchDrawable::draw(Batch& batch, float x, float y, float width, float height) {
    requireNonNull(patch.get(), u"patch")->draw(batch, x, y, width, height);
}

void NinePatchDrawable::draw(Batch& batch, float x, float y, float originX, float originY, float width,
                             float height, float scaleX, float scaleY, float rotation) {
    NinePatch& ninePatch = *requireNonNull(patch.get(), u"patch");
    ninePatch.draw(batch, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

void NinePatchDrawable::setPatch(const Ref<NinePatch>& patch) {
    this->patch = patch;
    if (patch) {
        // These overwrite earlier values, so custom paddings or sizes must be set after the patch.
        setMinWidth(patch->getTotalWidth());
        setMinHeight(patch->getTotalHeight());
        setTopHeight(patch->getPadTop());
        setRightWidth(patch->getPadRight());
        setBottomHeight(patch->getPadBottom());
        setLeftWidth(patch->getPadLeft());
    }
}

Ref<NinePatchDrawable> NinePatchDrawable::tint(const Color& tint) {
    auto drawable = make<NinePatchDrawable>(*this);
    // Assigned directly instead of through setPatch, which would reset the copied paddings and
    // minimum size to those of the patch.
    drawable->patch = make<NinePatch>(*patch, tint);
    return drawable;
}

}  // namespace ruv::scene2d::utils
