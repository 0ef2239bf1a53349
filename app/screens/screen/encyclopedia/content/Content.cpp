/*
 * Turns the JSON blocks of an encyclopedia page into widgets and restyles those widgets when the
 * font size changes. Each block's constructor checks its JSON and throws ArgumentError on a bad
 * member, so a built block can be rendered without checking again. A page places a block with
 * addToCell, which calls render; render stores the labels in the block, and update later changes
 * the style of those same labels. Texts, pictures, sound and the mute dialog are reached through
 * ContentHost. Labels share the styles cached by styleFor, and the current font rows come from the
 * class-wide ActualEncyclopediaFonts.
 */
#include "app/screens/screen/encyclopedia/content/Content.h"

#include "app/screens/screen/encyclopedia/EncyclopediaFont.h"
#include "app/screens/screen/encyclopedia/content/ContentParser.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/data/JsonValue.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/scene2d/utils/NinePatchDrawable.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Image.h"
#include "engine/ui/Table.h"
#include "engine/utils/lang/Throwable.h"

#include <map>

namespace velmoria::screens::encyclopedia::content {

using ruv::Ref;
using ruv::String;
using ruv::data::JsonValue;
using ContentStyle = ui::VelmoriaLabel::VelmoriaLabelStyle;

// Accepts only lower-case Latin letters, digits and underscores, so "play_icon" passes while
// "Play", "a.png" and "../a" fail. Callers join the name to a folder such as "gfx/", and without
// slashes or dots it stays a single plain path element.
bool isSafeResourceName(const String& name) {
    if (name.isEmpty()) return false;
    for (int32_t i = 0; i < name.length(); ++i) {
        const char16_t c = name.charAt(i);
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')) return false;
    }
    return true;
}

namespace {

// The value of a member that must be text (not a number or an object read as text).
String requireString(const JsonValue& json, const String& key, const char16_t* className) {
    // A missing member and a member of another type end in the same error.
    const JsonValue* value = json.get(key);
    if (!value || !value->isString())
        throw ruv::ArgumentError(u"Json \"" + key + u"\" is no text in " + String(className));
    return value->asString();
}

String requireSafeName(const JsonValue& json, const String& key, const char16_t* className) {
    String name = requireString(json, key, className);
    if (!isSafeResourceName(name))
        throw ruv::ArgumentError(u"Json \"" + key + u"\" is no plain name ([a-z0-9_]+) in " + String(className));
    return name;
}

// The nested block of a header or hint: the member named with the block's class name.
template <class Block>
Ref<Block> nestedBlock(const JsonValue& holder, const String& key) {
    // The caller must have checked that key exists, since the result of the outer get is used
    // without a null test. For a header, the text block is found as key, then the block's
    // CLASS_NAME, then the object handed to the constructor.
    const JsonValue* member = holder.get(key)->get(String(Block::CLASS_NAME));
    if (!member || !member->isObject())
        throw ruv::ArgumentError(u"Json \"" + String(Block::CLASS_NAME) + u"\" key not found in " + key);
    return ruv::make<Block>(*member);
}

// The returned reference stays valid because std::map never moves its elements on insertion and
// the map is never deleted. The key is the address of the font row, so a row must keep its
// address. The default colour is read when a row's style is first built, and later calls reuse it.
const ContentStyle& styleFor(const EncyclopediaFont& font) {
    // One style per font row, kept for the process (labels keep a pointer to theirs).
    static std::map<const EncyclopediaFont*, ContentStyle>* styles = new std::map<const EncyclopediaFont*, ContentStyle>();
    auto it = styles->find(&font);
    if (it == styles->end()) it = styles->emplace(&font, ContentStyle(font.getFontType(), TextContent::defaultFontColor())).first;
    return it->second;
}

}  // namespace

// ---- Content ------------------------------------------------------------------------------

ruv::ui::Cell& Content::addToCell(ruv::ui::Table& table, ContentHost& screen, float width) {
    return table.add(render(screen, width)).expandX().fillX().padRight(PAD_RIGHT).padBottom(PAD_BOTTOM).left();
}

// Tests presence only; the type of the value is checked by the code that reads it.
void Content::checkJsonContent(const JsonValue& json, const String& key) const {
    if (!json.has(key))
        throw ruv::ArgumentError(u"Json \"" + key + u"\" key not found in " + String(getClassName()));
}

// ---- TextContent --------------------------------------------------------------------------

ruv::graphics::Color TextContent::defaultFontColor() { return shell::VelmoriaSettings::getDefaultFontColor(); }

TextContent::TextContent(const JsonValue& json) {
    checkJsonContent(json, JSON_TEXT_KEY);
    text = requireString(json, JSON_TEXT_KEY, CLASS_NAME);
    // The bold member is optional: when absent, the field keeps its initial value. When present it
    // must be a real boolean, so 1 or "true" throws.
    if (const JsonValue* b = json.get(JSON_BOLD_KEY)) {
        if (!b->isBoolean()) throw ruv::ArgumentError(u"Json \"bold\" is no boolean in " + String(CLASS_NAME));
        bold = b->asBoolean();
    }
}

// The stored text is a key that the host turns into the words shown. The font pointer is read at
// each render, so a page built after a size change starts with the new font. The label is kept in
// paragraph for update, and for Header and Hint, which fetch it with getParagraph.
Ref<ruv::scene2d::Actor> TextContent::render(ContentHost& screen, float) {
    const EncyclopediaFont& font = bold ? *ActualEncyclopediaFonts::bold : *ActualEncyclopediaFonts::regular;
    paragraph = ruv::make<ui::VelmoriaLabel>(screen.getContentText(text), styleFor(font));
    paragraph->setWrap(true);
    return paragraph;
}

void TextContent::update(ContentHost&) {
    // A block that has not been rendered has no label to restyle; its first render picks up the
    // current font anyway.
    if (!paragraph) return;
    paragraph->setVelmoriaLabelStyle(styleFor(bold ? *ActualEncyclopediaFonts::bold : *ActualEncyclopediaFonts::regular));
}

// ---- ImageContent -------------------------------------------------------------------------

ImageContent::ImageContent(const JsonValue& json) {
    checkJsonContent(json, JSON_IMAGE_KEY);
    image = requireSafeName(json, JSON_IMAGE_KEY, CLASS_NAME);
}

Ref<ruv::scene2d::Actor> ImageContent::render(ContentHost& screen, float) {
    Ref<ruv::g2d::TextureRegion> region = screen.getContentRegion(u"gfx/" + image);
    // Without a region an empty image is returned, never null, so callers can cast the result and
    // only need to test its drawable.
    return region ? ruv::make<ruv::ui::Image>(region) : ruv::make<ruv::ui::Image>();
}

ruv::ui::Cell& ImageContent::addToCell(ruv::ui::Table& table, ContentHost& screen, float width) {
    Ref<ruv::scene2d::Actor> actor = render(screen, width);
    // The cast holds because render creates nothing but an Image.
    auto* picture = static_cast<ruv::ui::Image*>(actor.get());
    const auto& drawable = picture->getDrawable();
    const float w = drawable ? drawable->getMinWidth() : 0, h = drawable ? drawable->getMinHeight() : 0;
    ruv::ui::Cell& cell = table.add(actor).expandX().fillX().padRight(PAD_RIGHT).padBottom(PAD_BOTTOM);
    // A picture that is too tall is cut to the maximum height and its width follows the same
    // ratio: one twice as wide as it is tall becomes 2 * MAX_IMAGE_HEIGHT wide. Smaller pictures
    // keep their own size, and a missing drawable gives a 0 by 0 cell.
    if (h > MAX_IMAGE_HEIGHT) cell.height(MAX_IMAGE_HEIGHT).width(w / h * MAX_IMAGE_HEIGHT);
    else cell.width(w).height(h);
    return cell.center();
}

// ---- PlaybackStateButton ------------------------------------------------------------------

PlaybackStateButton::PlaybackStateButton(String playText, String pausedText, Ref<ruv::ui::Image> playIcon,
                                         Ref<ruv::ui::Image> pausedIcon)
    : ImageVelmoriaButton(playText, playIcon), playText(std::move(playText)), pausedText(std::move(pausedText)),
      playIcon(std::move(playIcon)), pausedIcon(std::move(pausedIcon)) {}

void PlaybackStateButton::setChecked(bool checked) {
    // Checked: something plays, so the button offers to pause.
    setIcon(checked ? pausedIcon : playIcon);
    text(checked ? pausedText : playText);
    // The base class keeps the checked flag itself, which Header::buttonPressed reads to choose
    // between playing and toggling.
    ImageVelmoriaButton::setChecked(checked);
}

// ---- Header -------------------------------------------------------------------------------

Header::Header(const JsonValue& json) {
    // The member must be there; null means a header without a recording.
    const JsonValue* sound = json.get(JSON_SOUND_KEY);
    if (!sound) throw ruv::ArgumentError(u"Named value not found: " + String(JSON_SOUND_KEY));
    if (!sound->isNull()) soundResource = requireSafeName(json, JSON_SOUND_KEY, CLASS_NAME);
    checkJsonContent(json, JSON_TEXT_CONTENT_KEY);
    textContent = nestedBlock<TextContent>(json, JSON_TEXT_CONTENT_KEY);
}

namespace {
// Passes a click on to the header through a weak reference. The header holds the button and the
// button holds this listener, so a strong reference back would form a cycle that never gets freed.
// A click after the header is gone does nothing.
class HeaderButtonListener : public ruv::scene2d::utils::ClickListener {
public:
    HeaderButtonListener(Header* header, ContentHost* screen, std::function<void(Header&, ContentHost&)> pressed)
        : header_(header), screen_(screen), pressed_(std::move(pressed)) {}
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        if (Ref<Header> header = header_.lock()) pressed_(*header, *screen_);
    }

private:
    ruv::WeakRef<Header> header_;
    ContentHost* screen_;  // the screen outlives its page's widgets
    std::function<void(Header&, ContentHost&)> pressed_;
};
}  // namespace

Ref<ruv::ui::Table> Header::createHeaderTable(ContentHost& screen, float width) {
    headerTable = ruv::make<ruv::ui::Table>();
    if (screen.isShowBoundingBoxes()) headerTable->setDebug(true);
    // Called for its side effect: it creates the label that getParagraph returns on the next line.
    // Header and text block then share one label, whose regular or bold style is replaced by the
    // header style.
    textContent->render(screen, width);
    headerLabel = Ref<ui::VelmoriaLabel>(textContent->getParagraph());
    headerLabel->setVelmoriaLabelStyle(styleFor(*ActualEncyclopediaFonts::header));
    headerLabel->setWrap(true);
    // A header without a recording is just the label across the full width. Clearing button makes
    // buttonPressed return at once and drops a button left from an earlier render.
    if (soundResource.isNull()) {
        button = nullptr;
        headerTable->add(headerLabel).expandX().fillX().left();
        return headerTable;
    }
    auto playIcon = ruv::make<ruv::ui::Image>(screen.getContentRegion(u"gfx/play_icon"));
    auto pauseIcon = ruv::make<ruv::ui::Image>(screen.getContentRegion(u"gfx/pause_icon"));
    button = ruv::make<PlaybackStateButton>(screen.getContentText(u"play"), screen.getContentText(u"pause"), playIcon,
                                            pauseIcon);
    button->adaptiveSizeRatio(BUTTON_ADAPTIVE_SIZE_RATIO);
    button->checkable(true);
    button->setInputListener(ruv::make<HeaderButtonListener>(
        this, &screen, [](Header& header, ContentHost& host) { header.buttonPressed(host); }));
    // The label's width is capped so that the button and its right padding still fit in the row,
    // however long the title is.
    headerTable->add(headerLabel).maxWidth(width - BUTTON_WIDTH - PAD_RIGHT).fillX().expandX().left();
    headerTable->add(button).right().padRight(PAD_RIGHT);
    return headerTable;
}

void Header::buttonPressed(ContentHost& screen) {
    Ref<PlaybackStateButton> pressed = button;
    if (!pressed) return;
    const String resource = soundResource;
    ContentHost* host = &screen;
    // The action may run later, from the dialog, so it holds its own reference to the button and a
    // copy of the resource name and does not need the header. The checked flag is read when the
    // action runs: checked starts playMusic with this recording, unchecked calls togglePlaying.
    auto action = [host, resource, pressed] {
        if (pressed->isChecked()) host->playMusic(resource, pressed.get());
        else host->togglePlaying();
    };
    // Only a press that would start sound asks about the mute; an unchecking press goes straight
    // to the action. Agreeing runs the action, while refusing unchecks the button so that it
    // offers to play again.
    if (screen.isSoundMuted() && pressed->isChecked()) {
        screen.showSoundMutedDialog(action, [pressed] { pressed->setChecked(false); });
        return;
    }
    action();
}

Ref<ruv::scene2d::Actor> Header::render(ContentHost& screen, float width) { return createHeaderTable(screen, width); }

// Unlike the base version this sets no right padding on the row, as the button's own cell already
// carries PAD_RIGHT.
ruv::ui::Cell& Header::addToCell(ruv::ui::Table& table, ContentHost& screen, float width) {
    return table.add(render(screen, width)).expandX().fillX().padBottom(PAD_BOTTOM).padTop(PAD_TOP).left();
}

// Does not call update on the text block: both share one label, and that call would put the
// regular or bold style back on the title.
void Header::update(ContentHost&) {
    if (headerLabel) headerLabel->setVelmoriaLabelStyle(styleFor(*ActualEncyclopediaFonts::header));
}

// ---- Hint ---------------------------------------------------------------------------------

Hint::Hint(const JsonValue& json) {
    checkJsonContent(json, JSON_TEXT_CONTENT_KEY);
    textContent = nestedBlock<TextContent>(json, JSON_TEXT_CONTENT_KEY);
    checkJsonContent(json, JSON_IMAGE_CONTENT_KEY);
    imageContent = nestedBlock<ImageContent>(json, JSON_IMAGE_CONTENT_KEY);
}

Ref<ruv::scene2d::Actor> Hint::render(ContentHost& screen, float width) {
    hintTable = ruv::make<ruv::ui::Table>();
    hintTable->setWidth(width);
    // The drawable gets its own copy of the patch, so it does not share the host's object. Without
    // a patch the hint simply has no background.
    if (Ref<ruv::g2d::NinePatch> patch = screen.getContentPatch(u"gfx/hint_background"))
        hintTable->setBackground(ruv::make<ruv::scene2d::utils::NinePatchDrawable>(ruv::make<ruv::g2d::NinePatch>(*patch)));
    // The new reference keeps the image alive once the temporary returned by render is gone.
    hintImage = Ref<ruv::ui::Image>(static_cast<ruv::ui::Image*>(imageContent->render(screen, width).get()));
    hintTitle = ruv::make<ui::VelmoriaLabel>(screen.getContentText(HINT_HEADER_KEY), styleFor(*ActualEncyclopediaFonts::bold));
    textContent->render(screen, width);
    hintLabel = Ref<ui::VelmoriaLabel>(textContent->getParagraph());

    const auto& drawable = hintImage->getDrawable();
    const float w = drawable ? drawable->getMinWidth() : 0, h = drawable ? drawable->getMinHeight() : 0;
    // The picture first takes a fixed share of the hint's width, with its height in proportion: a
    // 200 by 100 picture given a width of 300 becomes 150 high. If that exceeds HINT_MAX_HEIGHT,
    // the height is capped and the width recomputed, here to twice the cap. The zero tests avoid
    // dividing by the size of a missing drawable.
    float pictureWidth = width * IMAGE_RELATIVE_WIDTH_PORTION;
    float pictureHeight = w > 0 ? h * pictureWidth / w : 0;
    if (pictureHeight > HINT_MAX_HEIGHT) {
        pictureHeight = HINT_MAX_HEIGHT;
        pictureWidth = h > 0 ? w / h * HINT_MAX_HEIGHT : 0;
    }
    hintImage->setSize(pictureWidth, pictureHeight);

    // Title and text are stacked in a table of their own, so that together they form one cell
    // beside the picture.
    auto inner = ruv::make<ruv::ui::Table>();
    inner->add(hintTitle).left().padLeft(PAD_LEFT);
    inner->row();
    inner->add(hintLabel).fillX().expandX().padLeft(PAD_LEFT);
    hintTable->add(hintImage).width(pictureWidth).height(pictureHeight).padLeft(IMAGE_PAD_LEFT);
    hintTable->add(inner).fillX().expandX();
    return hintTable;
}

ruv::ui::Cell& Hint::addToCell(ruv::ui::Table& table, ContentHost& screen, float width) {
    return Content::addToCell(table, screen, width).padTop(PAD_TOP);
}

// The title is created by the hint itself, so the text block's update does not reach it and it is
// restyled here, always in the bold row. The picture keeps its size.
void Hint::update(ContentHost& screen) {
    textContent->update(screen);
    if (hintTitle) hintTitle->setVelmoriaLabelStyle(styleFor(*ActualEncyclopediaFonts::bold));
}

}  // namespace velmoria::screens::encyclopedia::content
