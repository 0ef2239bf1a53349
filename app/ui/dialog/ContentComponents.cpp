/*
 * Puts actors into dialog rows and keeps their cells sized to the dialog. prepareContent receives
 * a row's cell, fills it and keeps a reference, because the later size, show and threshold calls
 * arrive without one. The sizing helpers return early while the cell or the dialog is unset,
 * leaving the work to a later call. Texts also react to the small-screen threshold, and the
 * two-column holder sizes its own cells before it passes a size change to its children.
 */
#include "app/ui/dialog/ContentComponents.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Table.h"

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;

// ---- text ----

TextContentDialogComponent::TextContentDialogComponent(const ruv::String& text, const FontType& fontType,
                                                       const Color& color, int32_t align, float padding, bool wrap,
                                                       bool fullDialogWidth)
    : text(text), fontType(&fontType), actualFontType(&fontType), fontColor(color), origLeftPadding(padding),
      origRightPadding(padding), align(align), wrap(wrap), fullDialogWidth(fullDialogWidth) {}

// updatePadding runs from show and from adaptiveSizeThresholdChanged, so new values set while the
// dialog is open reach the cell with the next of those.
void TextContentDialogComponent::setPadding(float left, float right) {
    origLeftPadding = left;
    origRightPadding = right;
}

// Makes a fresh label at each call. A font picked by an earlier threshold change is used at once,
// since actualStyle reads the current font.
void TextContentDialogComponent::prepareTextLabel(ruv::ui::Cell& cell) {
    content = Ref<ruv::ui::Cell>(&cell);
    textLabel = make<VelmoriaLabel>(text, actualStyle(), true);
    textLabel->setWrap(wrap);
    textLabel->setAlignment(align);
    cell.setActor(textLabel);
    cell.fillX();
    // Both are 0 until updatePadding has run for the first time; show then puts the real values on
    // the cell.
    cell.padLeft(currLeftPadding).padRight(currRightPadding);
}

void TextContentDialogComponent::show() {
    VelmoriaDialogComponentAdapter::show();
    updatePadding();
}

void TextContentDialogComponent::updatePadding() {
    if (ComponentScaleUtil::isUnderThreshold()) {
        // Scales from the original value, so repeated updates don't compound: a padding of 20
        // becomes 34 on a small screen each time.
        currLeftPadding = origLeftPadding * PADDING_SCALE_THRESHOLD;
        currRightPadding = origRightPadding * PADDING_SCALE_THRESHOLD;
    } else {
        currLeftPadding = origLeftPadding;
        currRightPadding = origRightPadding;
    }
    // The current paddings are worked out before this check, so prepareTextLabel finds them ready
    // if the cell comes later.
    if (!content) return;
    content->padLeft(currLeftPadding).padRight(currRightPadding);
    // Takes the paddings off so that cell and paddings together fill the dialog: an inner width of
    // 400 with 34 on each side leaves 332 for the text.
    if (fullDialogWidth && dialog) content->width(dialog->getInnerWidth() - currLeftPadding - currRightPadding);
}

void TextContentDialogComponent::adaptiveSizeThresholdChanged() {
    const bool under = ComponentScaleUtil::isUnderThreshold();
    // isScaled limits the font change to real crossings of the threshold; a repeated call on the
    // same side only restyles the label and updates the paddings.
    if (under && !isScaled) {
        // Starts from the requested font, not the current one: size 18 looks for the type nearest
        // to 28 in the same weight, however often the threshold is crossed.
        actualFontType =
            &FontType::getProximateFontTypeForSize(fontType->getSize() + FONT_SIZE_RESIZE_THRESHOLD, fontType->isBold());
        isScaled = true;
    } else if (!under && isScaled) {
        isScaled = false;
        actualFontType = fontType;
        currLeftPadding = origLeftPadding;
        currRightPadding = origRightPadding;
    }
    if (textLabel) textLabel->setVelmoriaLabelStyle(actualStyle());
    updatePadding();
}

// ---- two texts ----

void TwoColumnTextContentDialogComponent::prepareTextLabel(ruv::ui::Cell& cell) {
    // Has to come first: the second label goes into a cell appended to the same table, so the row
    // takes two columns with the base's label on the left. A cell without a table gets no second
    // column.
    TextContentDialogComponent::prepareTextLabel(cell);
    secondLabel = make<VelmoriaLabel>(text2, actualStyle(), false);
    secondLabel->setWrap(true);
    secondLabel->setAlignment(align2);
    if (ruv::ui::Table* table = cell.getTable()) table->add(secondLabel).fillX().pad(0);
}

void TwoColumnTextContentDialogComponent::adaptiveSizeThresholdChanged() {
    TextContentDialogComponent::adaptiveSizeThresholdChanged();
    // The base call has just updated actualFontType, which actualStyle reads here; in the reverse
    // order this label would keep the old font.
    if (secondLabel) secondLabel->setVelmoriaLabelStyle(actualStyle());
}

// ---- images ----

ImageContentDialogComponent::ImageContentDialogComponent(const ruv::String& regionName, const Scaling& scaling,
                                                         Ratio widthRatio, Ratio heightRatio)
    : ImageContentDialogComponent(
          Ref<ruv::g2d::TextureRegion>(loader::ApplicationAtlasManager::getInstance().getTextureRegion(regionName)),
          scaling, widthRatio, heightRatio) {}

ImageContentDialogComponent::ImageContentDialogComponent(const Ref<ruv::g2d::TextureRegion>& region,
                                                         const Scaling& scaling, Ratio widthRatio, Ratio heightRatio)
    : ImageContentDialogComponent(make<ruv::ui::Image>(region), scaling, widthRatio, heightRatio) {}

ImageContentDialogComponent::ImageContentDialogComponent(const Ref<ruv::ui::Image>& image, const Scaling& scaling,
                                                         Ratio widthRatio, Ratio heightRatio)
    : image(image), widthRatio(widthRatio), heightRatio(heightRatio) {
    // The parameter hides the member, hence this->. A null image isn't accepted, and the scaling
    // is set on the caller's image object itself.
    this->image->setScaling(scaling);
}

void ImageContentDialogComponent::prepareContent(ruv::ui::Cell& cell) {
    cell.setActor(image);
    imageCell = Ref<ruv::ui::Cell>(&cell);
    // Sizes at once in case the dialog is already set; otherwise sizeChanged does it later.
    sizeCell();
}

void ImageContentDialogComponent::sizeChanged() { sizeCell(); }

void ImageContentDialogComponent::sizeCell() {
    if (!imageCell || !dialog) return;
    // A ratio of 0.5 in a dialog 400 wide gives 200. An unset ratio leaves that side of the cell
    // alone.
    if (widthRatio) imageCell->width(*widthRatio * dialog->getWidth());
    if (heightRatio) imageCell->height(*heightRatio * dialog->getHeight());
}

// ---- divider ----

DividerContentDialogComponent::DividerContentDialogComponent(float height, std::optional<float> width,
                                                             const ruv::graphics::Color& color)
    : ImageContentDialogComponent(
          Ref<ruv::g2d::TextureRegion>(loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(color)),
          Scaling::stretch, 1.0f, std::nullopt),
      height(height), width(width), color(color) {}

void DividerContentDialogComponent::sizeChanged() {
    if (!imageCell || !dialog) return;
    // Without a fixed width, a dialog 400 wide gets a line of 380.
    imageCell->width(width ? *width : dialog->getWidth() * (1 - DEFAULT_PADDING));
    imageCell->height(height);
    // Read again at each size change, because rows added after the divider may have raised the
    // column count.
    if (ruv::ui::Table* table = imageCell->getTable()) imageCell->colspan(table->getColumns());
}

// ---- space ----

void FixedSpaceContentDialogComponent::prepareContent(ruv::ui::Cell& c) { cell = Ref<ruv::ui::Cell>(&c); }

// The cell holds no actor, so this minimum is what keeps it open: a ratio of 0.025 in a dialog 800
// high gives 20.
void FixedSpaceContentDialogComponent::sizeChanged() {
    if (cell && dialog) cell->minHeight(heightRatio * dialog->getHeight());
}

void ResizableSpaceContentDialogComponent::prepareContent(ruv::ui::Cell& c) {
    FixedSpaceContentDialogComponent::prepareContent(c);
    // Lets the cell take a share of the table's spare height, with the minimum from the base as
    // its floor.
    c.expandY();
}

// ---- scroll pane ----

ScrollPaneDialogComponent::ScrollPaneDialogComponent(const Ref<ruv::ui::Table>& table, bool disableX, bool disableY)
    : scrollPane(make<ruv::ui::ScrollPane>(table)) {
    scrollPane->setScrollingDisabled(disableX, disableY);
}

void ScrollPaneDialogComponent::prepareContent(ruv::ui::Cell& cell) { cell.setActor(scrollPane); }

// ---- two columns ----

void TwoColumnContentDialogComponent::setDialogComponentAdapter1(const Ref<VelmoriaDialogComponentAdapter>& c) {
    // The component gets its dialog and cell from setDialog and prepareContent, so it has to be in
    // place before those run.
    dialogComponentAdapter1 = c;
    sizeCells();
}

void TwoColumnContentDialogComponent::setDialogComponentAdapter2(const Ref<VelmoriaDialogComponentAdapter>& c) {
    dialogComponentAdapter2 = c;
    sizeCells();
}

void TwoColumnContentDialogComponent::setDialog(VelmoriaComponentDialog* d) {
    // Sets this holder's own dialog, which sizeCells needs, before the children receive the same
    // one.
    VelmoriaDialogComponentAdapter::setDialog(d);
    forEach([d](VelmoriaDialogComponentAdapter& c) { c.setDialog(d); });
}

void TwoColumnContentDialogComponent::prepareBackground(ruv::scene2d::Group& group) {
    forEach([&group](VelmoriaDialogComponentAdapter& c) { c.prepareBackground(group); });
}

void TwoColumnContentDialogComponent::prepareContent(ruv::ui::Cell& cell) {
    auto table = make<ruv::ui::Table>();
    cell.setActor(table);
    cell1 = Ref<ruv::ui::Cell>(&table->add());
    // Stays without an actor; its width alone makes the gap between the columns.
    space = Ref<ruv::ui::Cell>(&table->add());
    cell2 = Ref<ruv::ui::Cell>(&table->add());
    // Comes before the children so that a child which sizes its own cell has the last word: an
    // image with a width ratio overrides the column width set here.
    sizeCells();
    if (dialogComponentAdapter1) dialogComponentAdapter1->prepareContent(*cell1);
    if (dialogComponentAdapter2) dialogComponentAdapter2->prepareContent(*cell2);
}

void TwoColumnContentDialogComponent::show() {
    forEach([](VelmoriaDialogComponentAdapter& c) { c.show(); });
}
void TwoColumnContentDialogComponent::hide() {
    forEach([](VelmoriaDialogComponentAdapter& c) { c.hide(); });
}
void TwoColumnContentDialogComponent::beforeDraw() {
    forEach([](VelmoriaDialogComponentAdapter& c) { c.beforeDraw(); });
}
void TwoColumnContentDialogComponent::afterDraw() {
    forEach([](VelmoriaDialogComponentAdapter& c) { c.afterDraw(); });
}
void TwoColumnContentDialogComponent::adaptiveSizeThresholdChanged() {
    forEach([](VelmoriaDialogComponentAdapter& c) { c.adaptiveSizeThresholdChanged(); });
}
void TwoColumnContentDialogComponent::dialogTouched(float x, float y) {
    // Both children get the same untranslated coordinates, whichever column was touched, so a
    // component has to test for itself whether it was hit.
    forEach([x, y](VelmoriaDialogComponentAdapter& c) { c.dialogTouched(x, y); });
}
void TwoColumnContentDialogComponent::sizeChanged() {
    // Same order as in prepareContent, so a child's own size again wins over the column's.
    sizeCells();
    forEach([](VelmoriaDialogComponentAdapter& c) { c.sizeChanged(); });
}

void TwoColumnContentDialogComponent::sizeCells() {
    // Checking cell1 covers space and cell2 as well, since prepareContent sets the three together.
    if (!cell1 || !dialog) return;
    const float w = dialog->getWidth(), h = dialog->getHeight();
    // Ratios refer to the whole dialog, not to this row: 0.4, 0.5 and 0.1 in a dialog 600 wide
    // give columns of 240 and 300 and a gap of 60.
    if (widthRatio1) cell1->width(*widthRatio1 * w);
    if (widthRatio2) cell2->width(*widthRatio2 * w);
    if (spaceRatio) space->width(*spaceRatio * w);
    if (heightRatio) {
        cell1->height(*heightRatio * h);
        space->height(*heightRatio * h);
        cell2->height(*heightRatio * h);
    }
}

}  // namespace velmoria::ui
