/*
 * Turns labels, images and empty space into rows that a dialog drives through one set of adapter
 * calls. A component learns its dialog from setDialog and its cell from prepareContent, and
 * afterwards adjusts that cell itself as size, show or threshold calls arrive. Subclasses build on
 * the step above them: the two-text form extends the label step, the divider replaces the image
 * sizing, and resizable space adds growth to fixed space. TwoColumnContentDialogComponent is a
 * component and a driver at once, repeating the dialog's calls on its children, so holders can be
 * nested.
 */
#pragma once
// Components that fill a dialog's rows: text, two texts side by side, still or
// animated images, a divider, fixed and resizable space, a scroll pane and a holder of
// two components side by side. Sizes are fractions of the dialog's current size,
// recomputed whenever it changes; texts switch to a larger font and wider side
// paddings on small screens. Main thread.

#include "app/loader/ApplicationFontManager.h"
#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Table.h"

#include <optional>

namespace ruv::g2d {
// Used in this header only as the target of a Ref in a parameter, so the name is enough; code that
// makes such a Ref needs the full type.
class TextureRegion;
}

namespace velmoria::ui {

// Keeps what was asked for apart from what is in use: fontType and the orig paddings stay as
// given, while actualFontType and the curr paddings follow the screen size. Going back to a large
// screen therefore restores the exact originals.
class TextContentDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    using FontType = loader::ApplicationFontManager::FontType;
    using Color = ruv::graphics::Color;
    static constexpr Color DEFAULT_FONT_COLOR{0, 0, 0, 1};
    static constexpr float DEFAULT_PADDING = 0;
    static constexpr int32_t DEFAULT_ALIGN = 1;
    // Added to the font size, whereas the padding constant below is a factor. A padding of 0 thus
    // stays 0 on small screens while the font still grows.
    static constexpr int32_t FONT_SIZE_RESIZE_THRESHOLD = 10;
    static constexpr float PADDING_SCALE_THRESHOLD = 1.7f;
    // A function rather than a static reference, so the font constant is looked up when called and
    // not while statics of different files are being initialised in an unspecified order.
    static const FontType& getDefaultFontType() { return FontType::REGULAR_18; }

    // Wrapping is on by default, and the cell isn't forced to the dialog's width.
    explicit TextContentDialogComponent(const ruv::String& text) : TextContentDialogComponent(text, true) {}
    TextContentDialogComponent(const ruv::String& text, bool wrap) : TextContentDialogComponent(text, wrap, false) {}
    TextContentDialogComponent(const ruv::String& text, bool wrap, bool fullDialogWidth)
        : TextContentDialogComponent(text, getDefaultFontType(), DEFAULT_FONT_COLOR, DEFAULT_ALIGN, DEFAULT_PADDING,
                                     wrap, fullDialogWidth) {}
    // An int as second argument lands here and a bool on the wrap form, so wrapping has to be
    // given as true or false; 1 or 0 would be taken as an alignment.
    TextContentDialogComponent(const ruv::String& text, int32_t align)
        : TextContentDialogComponent(text, align, DEFAULT_PADDING) {}
    TextContentDialogComponent(const ruv::String& text, int32_t align, float padding)
        : TextContentDialogComponent(text, getDefaultFontType(), DEFAULT_FONT_COLOR, align, padding) {}
    TextContentDialogComponent(const ruv::String& text, const FontType& fontType)
        : TextContentDialogComponent(text, fontType, DEFAULT_FONT_COLOR) {}
    TextContentDialogComponent(const ruv::String& text, const FontType& fontType, bool wrap)
        : TextContentDialogComponent(text, fontType, wrap, false) {}
    TextContentDialogComponent(const ruv::String& text, const FontType& fontType, bool wrap, bool fullDialogWidth)
        : TextContentDialogComponent(text, fontType, DEFAULT_FONT_COLOR, DEFAULT_ALIGN, DEFAULT_PADDING, wrap,
                                     fullDialogWidth) {}
    TextContentDialogComponent(const ruv::String& text, const FontType& fontType, const Color& color)
        : TextContentDialogComponent(text, fontType, color, true) {}
    TextContentDialogComponent(const ruv::String& text, const FontType& fontType, const Color& color, bool wrap)
        : TextContentDialogComponent(text, fontType, color, DEFAULT_ALIGN, DEFAULT_PADDING, wrap, false) {}
    TextContentDialogComponent(const ruv::String& text, const Color& color, int32_t align, float padding)
        : TextContentDialogComponent(text, getDefaultFontType(), color, align, padding) {}
    // Forms that give a padding but no wrap flag end here, with wrapping on and full dialog width
    // off.
    TextContentDialogComponent(const ruv::String& text, const FontType& fontType, const Color& color, int32_t align,
                               float padding)
        : TextContentDialogComponent(text, fontType, color, align, padding, true, false) {}
    // The font type is kept by address, so it must outlive the component; the FontType constants
    // do, a temporary would not.
    TextContentDialogComponent(const ruv::String& text, const FontType& fontType, const Color& color, int32_t align,
                               float padding, bool wrap, bool fullDialogWidth);

    virtual const Color& getFontColor() const { return fontColor; }
    // The font asked for, even while a larger one is on screen; getActualFontType gives the one in
    // use.
    virtual const FontType& getFontType() const { return *fontType; }
    virtual const FontType& getActualFontType() const { return *actualFontType; }
    // Takes effect at the next padding update.
    virtual void setPadding(float left, float right);
    // The step subclasses override to change what the row holds: prepareContent leads here, and
    // the two-text form adds its second label in its override.
    virtual void prepareTextLabel(ruv::ui::Cell& cell);
    virtual const ruv::String& getText() const { return text; }

    void prepareContent(ruv::ui::Cell& cell) override { prepareTextLabel(cell); }
    void show() override;
    void adaptiveSizeThresholdChanged() override;

    const ruv::Ref<VelmoriaLabel>& getTextLabel() const noexcept { return textLabel; }
    // This and the right padding are 0 before the first padding update, and hold the scaled values
    // on small screens.
    float getCurrentLeftPadding() const noexcept { return currLeftPadding; }
    float getCurrentRightPadding() const noexcept { return currRightPadding; }

protected:
    void updatePadding();
    // Built anew at each call from the current font. A label made earlier doesn't follow a font
    // change by itself; the new style has to be set on it.
    VelmoriaLabel::VelmoriaLabelStyle actualStyle() const { return {*actualFontType, fontColor}; }

    ruv::String text;
    // Pointers, because the font in use is switched after construction and a reference can't be
    // made to name another object. Neither is owned.
    const FontType* fontType;
    const FontType* actualFontType;
    Color fontColor;
    // Scaling goes from orig to curr and never back, so 10 becomes 17 at each update on a small
    // screen instead of growing to 28.9.
    float origLeftPadding, origRightPadding, currLeftPadding = 0, currRightPadding = 0;
    int32_t align;
    // isScaled records which font is in use, so the larger one is looked up once per change to a
    // small screen.
    bool wrap, fullDialogWidth, isScaled = false;
    ruv::Ref<VelmoriaLabel> textLabel;
    // The cell around the label, not the label itself. Empty until prepareTextLabel, and until
    // then padding updates only change the numbers.
    ruv::Ref<ruv::ui::Cell> content;
};

// Both texts share one font and colour and switch size together; they differ in text and
// alignment.
class TwoColumnTextContentDialogComponent : public TextContentDialogComponent {
public:
    // Hides the base's function instead of overriding it: code in this class gets size 20, while
    // the base's constructors still get 18.
    static const FontType& getDefaultFontType() { return FontType::REGULAR_20; }
    static constexpr int32_t DEFAULT_ALIGN_1 = 1, DEFAULT_ALIGN_2 = 1;

    TwoColumnTextContentDialogComponent(const ruv::String& text, const ruv::String& text2)
        : TwoColumnTextContentDialogComponent(text, text2, DEFAULT_ALIGN_1, DEFAULT_ALIGN_2) {}
    TwoColumnTextContentDialogComponent(const ruv::String& text, const ruv::String& text2, int32_t align1,
                                        int32_t align2)
        : TwoColumnTextContentDialogComponent(text, text2, getDefaultFontType(), DEFAULT_FONT_COLOR, align1, align2) {}
    // Hands 0 to the base as padding and thereby also picks wrapping. A later setPadding affects
    // the first text only, as the second cell is given a padding of 0.
    TwoColumnTextContentDialogComponent(const ruv::String& text, const ruv::String& text2, const FontType& fontType,
                                        const Color& color, int32_t align1, int32_t align2)
        : TextContentDialogComponent(text, fontType, color, align1, 0), text2(text2), align2(align2) {}

    void prepareTextLabel(ruv::ui::Cell& cell) override;
    void adaptiveSizeThresholdChanged() override;
    const ruv::Ref<VelmoriaLabel>& getSecondLabel() const noexcept { return secondLabel; }

protected:
    ruv::String text2;
    int32_t align2;
    // Empty until prepareTextLabel, which is why the threshold call checks it.
    ruv::Ref<VelmoriaLabel> secondLabel;
};

class ImageContentDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    using Scaling = ruv::scene2d::utils::Scaling;
    using Ratio = std::optional<float>;

    // A region of the application atlas.
    explicit ImageContentDialogComponent(const ruv::String& regionName,
                                         const Scaling& scaling = Scaling::fit, Ratio widthRatio = {},
                                         Ratio heightRatio = {});
    explicit ImageContentDialogComponent(const ruv::Ref<ruv::g2d::TextureRegion>& region,
                                         const Scaling& scaling = Scaling::fit, Ratio widthRatio = {},
                                         Ratio heightRatio = {});
    // The name and region forms end here with a plain Image. Passing an image directly allows a
    // subclass, such as one that animates itself.
    explicit ImageContentDialogComponent(const ruv::Ref<ruv::ui::Image>& image, const Scaling& scaling = Scaling::fit,
                                         Ratio widthRatio = {}, Ratio heightRatio = {});

    // The reference is empty until prepareContent has run.
    virtual const ruv::Ref<ruv::ui::Cell>& getImageCell() const { return imageCell; }
    virtual const ruv::Ref<ruv::ui::Image>& getImage() const { return image; }
    void prepareContent(ruv::ui::Cell& cell) override;
    void sizeChanged() override;

protected:
    // Not virtual: prepareContent applies these ratios in a divider too, and the divider's own
    // sizeChanged then replaces the result.
    void sizeCell();
    ruv::Ref<ruv::ui::Image> image;
    // Fractions of the dialog's width and height. Unset differs from 0: unset leaves the cell's
    // size alone, 0 would set it to nothing.
    Ratio widthRatio, heightRatio;
    ruv::Ref<ruv::ui::Cell> imageCell;
};

// An animated image (any image that animates itself) in a row.
class AnimatedImageContentDialogComponent : public ImageContentDialogComponent {
public:
    using ImageContentDialogComponent::ImageContentDialogComponent;
};

// A single-colour region stretched over its cell, so the cell's size is the line's size. Height
// and width are fixed lengths here, unlike the ratios of the base.
class DividerContentDialogComponent : public ImageContentDialogComponent {
public:
    static constexpr ruv::graphics::Color DEFAULT_COLOR{0, 0, 0, 1};
    static constexpr float DEFAULT_CELL_HEIGHT = 1.0f;
    // The total share of the dialog's width the line leaves free, not the share per side. It plays
    // no part when a width is given.
    static constexpr float DEFAULT_PADDING = 0.05f;

    DividerContentDialogComponent() : DividerContentDialogComponent(DEFAULT_CELL_HEIGHT) {}
    explicit DividerContentDialogComponent(const ruv::graphics::Color& color)
        : DividerContentDialogComponent(DEFAULT_CELL_HEIGHT, std::nullopt, color) {}
    explicit DividerContentDialogComponent(float height) : DividerContentDialogComponent(height, std::nullopt) {}
    DividerContentDialogComponent(float height, std::optional<float> width)
        : DividerContentDialogComponent(height, width, DEFAULT_COLOR) {}
    DividerContentDialogComponent(float height, std::optional<float> width, const ruv::graphics::Color& color);
    void sizeChanged() override;

protected:
    float height;
    // Unset means "follow the dialog"; a set width stays the same whatever the dialog's size.
    std::optional<float> width;
    ruv::graphics::Color color;
};

// An empty row with a minimum height. The height comes with sizeChanged, as prepareContent only
// remembers the cell.
class FixedSpaceContentDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    static constexpr float DEFAULT_HEIGHT_RATIO = 0.025f;
    FixedSpaceContentDialogComponent() : FixedSpaceContentDialogComponent(DEFAULT_HEIGHT_RATIO) {}
    explicit FixedSpaceContentDialogComponent(float heightRatio) : heightRatio(heightRatio) {}
    void prepareContent(ruv::ui::Cell& cell) override;
    void sizeChanged() override;
    const ruv::Ref<ruv::ui::Cell>& getCell() const noexcept { return cell; }
    float getHeightRatio() const noexcept { return heightRatio; }

protected:
    float heightRatio;
    ruv::Ref<ruv::ui::Cell> cell;
};

// Space that shares out the height the other rows leave free.
class ResizableSpaceContentDialogComponent : public FixedSpaceContentDialogComponent {
public:
    using FixedSpaceContentDialogComponent::FixedSpaceContentDialogComponent;
    void prepareContent(ruv::ui::Cell& cell) override;
};

class ScrollPaneDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    // Horizontal scrolling is disabled and vertical scrolling left on, which suits content taller
    // than its row.
    explicit ScrollPaneDialogComponent(const ruv::Ref<ruv::ui::Table>& table)
        : ScrollPaneDialogComponent(table, true, false) {}
    // The table is wrapped at construction, so the pane can be reached and set up before
    // prepareContent puts it in a row.
    ScrollPaneDialogComponent(const ruv::Ref<ruv::ui::Table>& table, bool disableX, bool disableY);
    void prepareContent(ruv::ui::Cell& cell) override;
    const ruv::Ref<ruv::ui::ScrollPane>& getScrollPane() const noexcept { return scrollPane; }

protected:
    ruv::Ref<ruv::ui::ScrollPane> scrollPane;
};

// Lays out two components with a gap between them in a table of its own inside one cell, so the
// row still counts as a single column of the dialog.
class TwoColumnContentDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    using Ratio = std::optional<float>;
    // A ratio of 0 pins the gap to no width; an empty Ratio would leave its width to the table.
    static constexpr float DEFAULT_SPACE_RATIO = 0;

    // Leaves both columns empty, to be filled through the setters, and leaves widths and height to
    // the content.
    explicit TwoColumnContentDialogComponent(Ratio spaceRatio) : spaceRatio(spaceRatio) {}
    TwoColumnContentDialogComponent(Ratio widthRatio1, Ratio widthRatio2, Ratio heightRatio, Ratio spaceRatio)
        : widthRatio1(widthRatio1), widthRatio2(widthRatio2), heightRatio(heightRatio), spaceRatio(spaceRatio) {}
    // The references are taken by value and moved into the fields. A null component is allowed and
    // leaves its column empty.
    TwoColumnContentDialogComponent(ruv::Ref<VelmoriaDialogComponentAdapter> component1,
                                    ruv::Ref<VelmoriaDialogComponentAdapter> component2, Ratio widthRatio1,
                                    Ratio widthRatio2, Ratio heightRatio, Ratio spaceRatio = DEFAULT_SPACE_RATIO)
        : dialogComponentAdapter1(std::move(component1)), dialogComponentAdapter2(std::move(component2)),
          widthRatio1(widthRatio1), widthRatio2(widthRatio2), heightRatio(heightRatio), spaceRatio(spaceRatio) {}

    virtual void setDialogComponentAdapter1(const ruv::Ref<VelmoriaDialogComponentAdapter>& component);
    virtual void setDialogComponentAdapter2(const ruv::Ref<VelmoriaDialogComponentAdapter>& component);

    void setDialog(VelmoriaComponentDialog* dialog) override;
    void prepareBackground(ruv::scene2d::Group& group) override;
    void prepareContent(ruv::ui::Cell& cell) override;
    void show() override;
    void hide() override;
    void beforeDraw() override;
    void afterDraw() override;
    void adaptiveSizeThresholdChanged() override;
    void dialogTouched(float x, float y) override;
    void sizeChanged() override;

    const ruv::Ref<ruv::ui::Cell>& getCell1() const noexcept { return cell1; }
    const ruv::Ref<ruv::ui::Cell>& getSpace() const noexcept { return space; }
    const ruv::Ref<ruv::ui::Cell>& getCell2() const noexcept { return cell2; }

protected:
    void sizeCells();
    // Visits the first column, then the second, and skips an empty one. The forwarded calls go
    // through here, apart from prepareContent, which has to give each child a different cell.
    template <class F>
    void forEach(F f) {
        if (dialogComponentAdapter1) f(*dialogComponentAdapter1);
        if (dialogComponentAdapter2) f(*dialogComponentAdapter2);
    }
    ruv::Ref<VelmoriaDialogComponentAdapter> dialogComponentAdapter1, dialogComponentAdapter2;
    // Cells of the inner table, all empty until prepareContent and set together there.
    ruv::Ref<ruv::ui::Cell> cell1, space, cell2;
    // Each is optional on its own; heightRatio covers both columns and the gap, which keeps the
    // three equally high.
    Ratio widthRatio1, widthRatio2, heightRatio, spaceRatio;
};

}  // namespace velmoria::ui
