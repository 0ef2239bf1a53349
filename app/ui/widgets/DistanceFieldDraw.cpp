/*
 * Borrows the shared font and the batch for one scope: the constructor saves the font's settings
 * and changes them, and the destructor undoes that. Both objects are held by reference and must
 * outlive the scope.
 */
#include "app/ui/widgets/DistanceFieldDraw.h"

#include "app/loader/ApplicationFontManager.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/DistanceFieldFont.h"

namespace velmoria::ui {

DistanceFieldDraw::DistanceFieldDraw(ruv::g2d::Batch& batch, ruv::g2d::DistanceFieldFont& font, float scale,
                                     bool markup, bool setDataScale)
    : batch(batch),
      font(font),
      oldSmoothing(font.getDistanceFieldSmoothing()),
      oldMarkup(font.getData()->markupEnabled),
      dataScaled(setDataScale),
      oldScaleX(font.getData()->scaleX),
      oldScaleY(font.getData()->scaleY) {
    // The old values are already saved by the initialiser list, so changes to the font belong in
    // this body, after it.
    batch.setShader(loader::ApplicationFontManager::getInstance().getDistanceFieldShader());
    font.setDistanceFieldSmoothing(scale * 6.0f);
    font.getData()->markupEnabled = markup;
    if (setDataScale) font.getData()->setScale(scale);
}

DistanceFieldDraw::~DistanceFieldDraw() {
    // The two axes are restored separately because they may have differed before.
    if (dataScaled) font.getData()->setScale(oldScaleX, oldScaleY);
    font.getData()->markupEnabled = oldMarkup;
    font.setDistanceFieldSmoothing(oldSmoothing);
    batch.setShader(nullptr);
}

}  // namespace velmoria::ui
