/*
 * Shows an editable text in a distance-field font, shrunk when it is wider than the field, and a
 * separate label while the text is empty. Drawing, cursor placement, tap lookup and the descent
 * measurement take their scale from fontScale and line up only while they share it. The label is a
 * sibling of the field, so overrides pass parent, position, size and text changes on to it, and
 * the key listener refreshes it on key events.
 */
#include "app/ui/widgets/TextFieldWithPlaceholder.h"

#include "app/ui/widgets/DistanceFieldDraw.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/DistanceFieldFont.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/Touchable.h"
#include "engine/scene2d/utils/Drawable.h"

#include <algorithm>

namespace velmoria::ui {

using loader::ApplicationFontManager;
using ruv::make;
using ruv::Ref;

namespace {

Ref<ruv::ui::TextField::TextFieldStyle> engineFieldStyle(const TextFieldWithPlaceholder::VelmoriaTextFieldStyle& s) {
    return make<ruv::ui::TextField::TextFieldStyle>(
        ApplicationFontManager::getInstance().getDistanceFieldFont(s.getFontType()), s.getFontColor(), s.getCursor(),
        s.getSelection(), s.getBackground());
}

VelmoriaLabel::VelmoriaLabelStyle placeholderStyle() {
    return {ApplicationFontManager::FontType::REGULAR_18, TextFieldWithPlaceholder::DEFAULT_PLACEHOLDER_COLOR};
}

}  // namespace

// Follows the keys the field receives. Both handlers return false, so they never report the event
// as handled.
class TextFieldWithPlaceholder::TextFieldWithPlaceholderClickListener : public ruv::scene2d::InputListener {
public:
    explicit TextFieldWithPlaceholderClickListener(TextFieldWithPlaceholder* field) : field(field) {}

    bool keyDown(ruv::scene2d::InputEvent&, int32_t) override {
        field->refreshPlaceholderState();
        return false;
    }

    bool keyTyped(ruv::scene2d::InputEvent& event, char16_t character) override {
        using Keys = ruv::backend::Keys;
        // Typed events carry the character, not always a key code: Enter is a line feed
        // or a carriage return, Tab a tab, whichever way they arrive.
        const int32_t code = event.getKeyCode();
        // A key code of 0 means the character decides alone: 0 with a carriage return is Enter.
        // The ENTER code still needs one of the two line characters, while the TAB code is enough
        // without its character.
        const bool enter = (code == Keys::ENTER || code == 0) && (character == u'\n' || character == u'\r');
        const bool tab = code == Keys::TAB || (code == 0 && character == u'\t');
        if (enter || tab) {
            if (auto* stage = field->getStage()) {
                // Focus is dropped only if this field still holds it, so focus already moved to
                // another actor stays there.
                if (stage->getKeyboardFocus() == field) stage->setKeyboardFocus(nullptr);
            }
            if (ruv::backend::Ruv::input) ruv::backend::Ruv::input->setOnscreenKeyboardVisible(false);
        }
        // The scale depends on the text's width, so the descent is measured again with each typed
        // character.
        field->measureDescent();
        field->refreshPlaceholderState();
        return false;
    }

private:
    TextFieldWithPlaceholder* field;  // the field owns this listener
};

TextFieldWithPlaceholder::TextFieldWithPlaceholder(const ruv::String& text, const VelmoriaTextFieldStyle& style,
                                                   const ruv::String& placeholderText, int32_t placeholderAlign)
    : TextField(DeferredInit{}), velmoriaTextFieldStyle(style) {
    // Virtual calls made during construct reach this class's overrides, with the style already set
    // but the placeholder still null; their null checks cover that.
    construct(text, engineFieldStyle(style));
    tmpFontDescent = 0;
    placeholder = make<VelmoriaLabel>(placeholderText, placeholderStyle());
    placeholder->setTouchable(ruv::scene2d::Touchable::disabled);
    placeholder->setAlignment(placeholderAlign);
    placeholder->setBounds(getX(), getY(), getWidth(), getHeight());
    refreshPlaceholderState();
}

void TextFieldWithPlaceholder::setVelmoriaTextFieldStyle(const VelmoriaTextFieldStyle* style) {
    if (!style) return;
    // Stored before setStyle, which ends by fitting the placeholder and reads the background's
    // padding from this member.
    velmoriaTextFieldStyle = *style;
    setStyle(engineFieldStyle(*style));
}

void TextFieldWithPlaceholder::setPlaceHolderLabelStyle(const VelmoriaLabel::VelmoriaLabelStyle& style) {
    if (placeholder) placeholder->setVelmoriaLabelStyle(style);
    fitPlaceholder();
}

void TextFieldWithPlaceholder::refreshPlaceholderState() {
    if (placeholder) placeholder->setVisible(getText().isEmpty());
}

void TextFieldWithPlaceholder::initialize() {
    // The base class sets itself up first, so the key listener is added after whatever the base
    // registers.
    TextField::initialize();
    addListener(make<TextFieldWithPlaceholderClickListener>(this));
}

// The font's own scale, made smaller for a text wider than the field (a scanned
// identifier), so that the whole text shows inside it.
float TextFieldWithPlaceholder::textRoom() const {
    // Width 200 with side paddings of 8 and 6 leaves 184. A narrow field can give zero or less,
    // which fontScale checks for.
    float room = getWidth() - 2;
    if (const Ref<Drawable>& bg = velmoriaTextFieldStyle.getBackground()) room -= bg->getLeftWidth() + bg->getRightWidth();
    return room;
}

// The placeholder, like a text, shows whole inside the field: smaller where wider.
void TextFieldWithPlaceholder::fitPlaceholder() {
    // A field without a width yet has nothing to fit to; sizeChanged calls again once it has one.
    if (placeholder && getWidth() > 0) placeholder->fitWidth(textRoom());
}

// Glyph positions are unscaled, so the last one times the base scale is the text's natural width.
// At base 0.5 a last position of 500 gives 250; with room for 184 the scale becomes 0.5 * 184 /
// 250 = 0.368. Text that fits keeps the base scale.
float TextFieldWithPlaceholder::fontScale() const {
    const float base = velmoriaTextFieldStyle.getFontType().getScale();
    if (glyphPositions.size < 2) return base;
    const float room = textRoom();
    const float natural = glyphPositions.items[glyphPositions.size - 1] * base;
    return room > 0 && natural > room ? base * room / natural : base;
}

// Converts x to unscaled units and returns the index before the first glyph position beyond it. At
// scale 0.5 with no offset and positions 0, 20, 40, 60, an x of 15 becomes 30 and gives 1. Left of
// the text or with no positions the result is 0, past the end the last index.
int32_t TextFieldWithPlaceholder::letterUnderCursor(float x) {
    const float k = fontScale();
    const int32_t n = glyphPositions.size;
    for (int32_t i = 0; i < n; i++)
        if ((x - textOffset) / k < glyphPositions.items[i]) return std::max(0, i - 1);
    return std::max(0, n - 1);
}

void TextFieldWithPlaceholder::setStyle(const Ref<TextFieldStyle>& style) {
    // A style change puts the placeholder back to its default look, so a custom label style has to
    // be set again afterwards.
    if (placeholder) placeholder->setVelmoriaLabelStyle(placeholderStyle());
    TextField::setStyle(style);
    fitPlaceholder();
}

void TextFieldWithPlaceholder::setText(const ruv::String& text) {
    TextField::setText(text);
    refreshPlaceholderState();
}

void TextFieldWithPlaceholder::setParent(ruv::scene2d::Group* parent) {
    TextField::setParent(parent);
    if (parent && placeholder) parent->addActor(placeholder);
}

void TextFieldWithPlaceholder::positionChanged() {
    TextField::positionChanged();
    // The label shares the field's parent and coordinates but does not follow it by itself.
    if (placeholder) placeholder->setPosition(getX(), getY());
}

void TextFieldWithPlaceholder::sizeChanged() {
    TextField::sizeChanged();
    if (placeholder) placeholder->setSize(getWidth(), getHeight());
    // Fitting comes last because the room is computed from the new width.
    fitPlaceholder();
}

// The font is shared with other widgets, so its scale is changed only while the descent is read
// and then put back. The result is what drawCursor uses.
void TextFieldWithPlaceholder::measureDescent() {
    auto font = ApplicationFontManager::getInstance().getDistanceFieldFont(velmoriaTextFieldStyle.getFontType());
    auto& data = *font->getData();
    const float oldX = data.scaleX, oldY = data.scaleY;
    data.setScale(fontScale());
    tmpFontDescent = font->getDescent();
    data.setScale(oldX, oldY);
}

void TextFieldWithPlaceholder::drawText(ruv::g2d::Batch& batch, ruv::g2d::BitmapFont&, float x, float y) {
    auto font = ApplicationFontManager::getInstance().getDistanceFieldFont(velmoriaTextFieldStyle.getFontType());
    // The scope must stay alive until the draw call returns; the descent below is also read at the
    // scale it sets.
    DistanceFieldDraw scope(batch, *font, fontScale(), font->getData()->markupEnabled, true);
    // Always from the left edge of the text area; the engine's scrolling is not used.
    font->draw(batch, ruv::g2d::CharSequence(displayText), x, y + font->getDescent(), 0,
               static_cast<int32_t>(displayText.size()), getWidth(), 8, false);
}

void TextFieldWithPlaceholder::drawCursor(Drawable& cursorPatch, ruv::g2d::Batch& batch, ruv::g2d::BitmapFont&, float x,
                                          float y) {
    const float k = fontScale();
    const float s = static_cast<float>(velmoriaTextFieldStyle.getFontType().getSize());
    // A cursor index outside the known positions is drawn at the start of the text.
    const float g = cursor < glyphPositions.size ? glyphPositions.items[cursor] : 0.0f;
    // The descent enters both the bottom and the height, so the top stays at y: size 18 and
    // descent -4 give a bottom at y - 22 and a height of 22.
    cursorPatch.draw(batch, x + g * k, y - s + tmpFontDescent, cursorPatch.getMinWidth(), s - tmpFontDescent);
}

}  // namespace velmoria::ui
