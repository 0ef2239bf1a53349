/*
 * Measures, lays out and draws a block of text with one font. Text, style, wrap and scale changes
 * mark the label invalid; the preferred size is then measured on demand, and layout() places the
 * glyphs in the font cache relative to the label's own corner. draw() validates first, then tints
 * and moves that cache, so moving or recolouring a label needs no new layout. The font is shared
 * between labels, so a label's own scale is put on it just for the length of a measurement or
 * layout.
 */
#include "engine/ui/Label.h"

#include "engine/g2d/Batch.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace ruv::ui {

using utils::Align;

using g2d::BitmapFont;
using g2d::GlyphLayout;

namespace {

// One layout for every label's measurement: measuring allocates nothing per label.
GlyphLayout& prefSizeLayout() {
    // The next measurement overwrites this layout, so a caller has to copy its results out at
    // once, as computePrefSize() does with width and height.
    static GlyphLayout* layout = new GlyphLayout();
    return *layout;
}

}  // namespace

Label::LabelStyle::LabelStyle(const Ref<BitmapFont>& font, std::optional<Color> fontColor)
    : font(font), fontColor(fontColor) {}

Label::LabelStyle::LabelStyle(const LabelStyle& style)
    : Object(), font(style.font), fontColor(style.fontColor), background(style.background) {}

Label::Label(const String& text, const Ref<Skin>& skin) : Label(text, skin->get<LabelStyle>()) {}

Label::Label(const String& text, const Ref<Skin>& skin, const String& styleName)
    : Label(text, skin->get<LabelStyle>(styleName)) {}

Label::Label(const String& text, const Ref<Skin>& skin, const String& fontName, const Color& color)
    : Label(text, make<LabelStyle>(skin->getFont(fontName), color)) {}

Label::Label(const String& text, const Ref<Skin>& skin, const String& fontName, const String& colorName)
    : Label(text, make<LabelStyle>(skin->getFont(fontName), skin->getColor(colorName))) {}

Label::Label(const String& newText, const Ref<LabelStyle>& style) : glyphLayout(make<GlyphLayout>()) {
    if (!newText.isNull()) text.append(newText);
    // Must come before measuring, which needs the style and the cache created here. A label built
    // with an empty text is not sized.
    setStyle(style);
    if (!newText.isEmpty()) setSize(getPrefWidth(), getPrefHeight());
}

void Label::setStyle(const Ref<LabelStyle>& newStyle) {
    if (!newStyle) throw ArgumentError(String(u"style cannot be null."));
    if (!newStyle->font) throw ArgumentError(String(u"Missing LabelStyle font."));
    style = newStyle;
    // The cache belongs to one font, so it is replaced here even when the same style object is
    // passed again; that is how a changed font field takes effect.
    cache = newStyle->font->newFontCache();
    invalidateHierarchy();
}

void Label::setText(const String& newText) {
    if (newText.isNull()) {
        if (text.length == 0) return;
        text.clear();
    } else {
        if (textEquals(newText)) return;
        text.clear();
        text.append(newText);
    }
    // Forgets the last number shown. Without this, setText(5), setText("x"), setText(5) would take
    // the last call for a repeat and leave "x" on screen.
    intValue = INT32_MIN;
    invalidateHierarchy();
}

void Label::setText(const utils::StringBuilder& newText) {
    // The label's own buffer from getText() equals itself, so passing it back after an edit
    // returns here and triggers no layout.
    if (&newText == &text || textEquals(newText)) return;
    text.clear();
    text.append(newText);
    intValue = INT32_MIN;
    invalidateHierarchy();
}

bool Label::setText(int32_t value) {
    if (intValue == value) return false;
    text.clear();
    text.append(value);
    intValue = value;
    invalidateHierarchy();
    return true;
}

bool Label::textEquals(g2d::CharSequence other) const {
    const int32_t length = text.length;
    if (length != other.length()) return false;
    for (int32_t i = 0; i < length; i++)
        if (text.chars[i] != other.charAt(i)) return false;
    return true;
}

bool Label::hasLineBreak() const {
    for (int32_t i = 0; i < text.length; i++)
        if (text.chars[i] == u'\n') return true;
    return false;
}

void Label::invalidate() {
    Widget::invalidate();
    prefSizeInvalid = true;
}

// The label's font scale on the shared font for the scope. The metrics are put back
// exactly as they were (also when the layout fails): scaling back by the inverse
// ratio would let rounding drift into a font every label shares.
class Label::FontScale {
public:
    explicit FontScale(Label& label) : font(label.cache->getFont()), data(*font.getData()) {
        if (!label.fontScaleChanged) return;
        // Saved before setScale changes the metrics. With no scale set on the label, saved stays
        // empty and the destructor leaves the font alone. Scopes may nest: layout() can reach
        // scaleAndComputePrefSize(), whose inner scope puts back the scaled metrics, and the outer
        // one then restores the originals.
        saved = Metrics(data);
        data.setScale(label.fontScaleX, label.fontScaleY);
    }
    ~FontScale() {
        if (saved) saved->restore(data);
    }
    FontScale(const FontScale&) = delete;
    FontScale& operator=(const FontScale&) = delete;

    BitmapFont& get() { return font; }

private:
    // What BitmapFontData::setScale changes.
    struct Metrics {
        explicit Metrics(const g2d::BitmapFontData& d)
            : values{d.lineHeight, d.spaceXadvance, d.xHeight, d.capHeight, d.ascent, d.descent, d.down,
                     d.padLeft, d.padRight, d.padTop, d.padBottom, d.scaleX, d.scaleY} {}
        void restore(g2d::BitmapFontData& d) const {
            // Must list the metrics in the same order as the constructor above, since they are
            // matched by position; a new metric goes into both lists and raises the array size.
            float* fields[] = {&d.lineHeight, &d.spaceXadvance, &d.xHeight, &d.capHeight, &d.ascent,
                               &d.descent, &d.down, &d.padLeft, &d.padRight, &d.padTop,
                               &d.padBottom, &d.scaleX, &d.scaleY};
            for (size_t i = 0; i < std::size(fields); i++) *fields[i] = values[i];
        }
        float values[13];
    };

    BitmapFont& font;
    g2d::BitmapFontData& data;
    std::optional<Metrics> saved;
};

void Label::scaleAndComputePrefSize() {
    FontScale scale(*this);
    computePrefSize(prefSizeLayout());
}

void Label::computePrefSize(GlyphLayout& layout) {
    prefSizeInvalid = false;
    BitmapFont& font = cache->getFont();
    // An ellipsis switches wrapping off, here and in layout(), so that the measured size and the
    // placed text agree.
    if (wrap && ellipsis.isNull()) {
        float width = getWidth();
        if (style->background) {
            // The wrap width is what the background's edges leave: a label 100 wide with edges of
            // 5 and 5 wraps at 90.
            width = std::max(width, style->background->getMinWidth()) - style->background->getLeftWidth() -
                    style->background->getRightWidth();
        }
        layout.setText(font, text, Color::WHITE, width, Align::left, true);
    } else {
        layout.setText(font, text);
    }
    prefWidth = layout.width;
    prefHeight = layout.height;
}

float Label::getPrefWidth() {
    // A wrapping label asks for no width of its own; its height follows from the width its parent
    // gives it.
    if (wrap) return 0;
    if (prefSizeInvalid) scaleAndComputePrefSize();
    float width = prefWidth;
    const Ref<scene2d::utils::Drawable>& background = style->background;
    if (background) {
        width = std::max(width + background->getLeftWidth() + background->getRightWidth(), background->getMinWidth());
    }
    return width;
}

float Label::getPrefHeight() {
    if (prefSizeInvalid) scaleAndComputePrefSize();
    float descentScaleCorrection = 1;
    // prefHeight was measured at the label's scale, but the descent is read at the font's current
    // one. With label scale 2 and descent -3 at font scale 1, the factor is 2 and 12 is added;
    // inside layout() the font is already at 2, the descent is -6, the factor is 1 and the result
    // is again 12.
    if (fontScaleChanged) descentScaleCorrection = fontScaleY / style->font->getScaleY();
    float height = prefHeight - style->font->getDescent() * descentScaleCorrection * 2;
    const Ref<scene2d::utils::Drawable>& background = style->background;
    if (background) {
        height =
            std::max(height + background->getTopHeight() + background->getBottomHeight(), background->getMinHeight());
    }
    return height;
}

void Label::layout() {
    FontScale scale(*this);
    BitmapFont& font = scale.get();

    const bool wrapping = wrap && ellipsis.isNull();
    if (wrapping) {
        const float prefHeightNow = getPrefHeight();
        // The wrapped height is known only after the parent has set the width, so a change is
        // reported upwards for another pass. Storing the new value first keeps an unchanged height
        // from asking again.
        if (prefHeightNow != lastPrefHeight) {
            lastPrefHeight = prefHeightNow;
            invalidateHierarchy();
        }
    }

    float width = getWidth(), height = getHeight();
    const Ref<scene2d::utils::Drawable>& background = style->background;
    float x = 0, y = 0;
    if (background) {
        x = background->getLeftWidth();
        y = background->getBottomHeight();
        width -= background->getLeftWidth() + background->getRightWidth();
        height -= background->getBottomHeight() + background->getTopHeight();
    }

    GlyphLayout& layout = *glyphLayout;
    float textWidth, textHeight;
    if (wrapping || hasLineBreak()) {
        // With line breaks the block's width is known only after a first layout.
        layout.setText(font, text, 0, text.length, Color::WHITE, width, lineAlign, wrapping, ellipsis);
        textWidth = layout.width;
        textHeight = layout.height;
        // Moves the whole block by the label alignment: a block 60 wide in a width of 100 shifts
        // by 40 for right, 20 for centre and 0 for left.
        if ((labelAlign & Align::left) == 0) {
            if ((labelAlign & Align::right) != 0)
                x += width - textWidth;
            else
                x += (width - textWidth) / 2;
        }
    } else {
        // A single line gets the full width, so its horizontal place comes from lineAlign in the
        // final layout, not from labelAlign.
        textWidth = width;
        textHeight = font.getCapHeight();
    }

    const bool flipped = font.isFlipped();
    const float descent = style->font->getDescent();
    if ((labelAlign & Align::top) != 0) {
        y += flipped ? 0 : height - textHeight;
        y += descent;
    } else if ((labelAlign & Align::bottom) != 0) {
        y += flipped ? height - textHeight : 0;
        y -= descent;
    } else {
        y += (height - textHeight) / 2;
    }
    // Up to here y is the bottom of the block for a font that is not flipped; the cache takes its
    // top. Height 40, cap height 10 and descent -3 with top alignment give 30, then 27, then 37.
    if (!flipped) y += textHeight;

    // Laid out in the block's width, so that lines align against each other and not against the
    // label's edges.
    layout.setText(font, text, 0, text.length, Color::WHITE, textWidth, lineAlign, wrapping, ellipsis);
    cache->setText(glyphLayout, x, y);
}

void Label::draw(g2d::Batch& batch, float parentAlpha) {
    validate();
    Color color = getColor();
    color.a *= parentAlpha;
    if (style->background) {
        batch.setColor(color.r, color.g, color.b, color.a);
        style->background->draw(batch, getX(), getY(), getWidth(), getHeight());
    }
    // Applied after the background is drawn, so the font colour tints the text alone.
    if (style->fontColor) color.mul(*style->fontColor);
    cache->tint(color);
    cache->setPosition(getX(), getY());
    cache->draw(batch);
}

void Label::setWrap(bool newWrap) {
    wrap = newWrap;
    invalidateHierarchy();
}

void Label::setAlignment(int32_t newLabelAlign, int32_t newLineAlign) {
    labelAlign = newLabelAlign;
    // Reduces the line alignment to left, right or centre, with left winning over right. Vertical
    // bits matter just in labelAlign, which is kept as given.
    if ((newLineAlign & Align::left) != 0)
        lineAlign = Align::left;
    else if ((newLineAlign & Align::right) != 0)
        lineAlign = Align::right;
    else
        lineAlign = Align::center;
    invalidate();
}

void Label::setFontScale(float newScaleX, float newScaleY) {
    // Stays set even when the scale returns to 1, so the label then uses exactly 1 whatever scale
    // the shared font has.
    fontScaleChanged = true;
    fontScaleX = newScaleX;
    fontScaleY = newScaleY;
    invalidateHierarchy();
}

void Label::setEllipsis(bool on) { ellipsis = on ? String(u"...") : String(); }

String Label::toString() const {
    const String& name = getName();
    if (!name.isNull()) return name;
    const String className = simpleClassName(*this);
    utils::StringBuilder out;
    // A nested class name contains '$' and says little by itself, so "Label " is put in front.
    if (className.indexOf(u'$') != -1) out.append(u"Label ");
    out.append(className).append(u": ").append(text);
    return out.toString();
}

void registerLabelClasses() {
    detail::registerActorBases();
    using Style = Label::LabelStyle;
    utils::reflect::define<Style>(u"ruv.ui.Label$LabelStyle")
        .ctor()
        .field(u"font", &Style::font)
        .field(u"fontColor", &Style::fontColor)
        .field(u"background", &Style::background);
    detail::defineStyledWidget<Label, Widget>(u"ruv.ui.Label");
}

}  // namespace ruv::ui
