/*
 * Declares the blocks that make up a page and the interface through which they reach the screen. A
 * block is built from a JSON value or, for text, directly from a key; render then gives an actor
 * for a certain width, and addToCell places the block in a table. Header and Hint own nested text
 * or image blocks, so a page is a shallow tree. The host is passed to each call that needs it and
 * kept in no field here.
 */
#pragma once
// The blocks of an encyclopedia page: a header (title, optionally a recording to play),
// a paragraph, an image and a hint box. A block keeps text keys and image names only;
// words, pictures and fonts come from the screen when it renders.

#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/graphics/Color.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <functional>

namespace ruv::data {
// Forward declarations are enough because this header names these types only through references,
// pointers and Refs; a file that calls into them must include their own headers.
class JsonValue;
}
namespace ruv::g2d {
class NinePatch;
class TextureRegion;
}  // namespace ruv::g2d
namespace ruv::scene2d {
class Actor;
}
namespace ruv::ui {
class Cell;
class Image;
class Table;
}  // namespace ruv::ui

namespace velmoria::screens::encyclopedia::content {

// Declared early because ContentHost names it in playMusic before the class is defined further
// down.
class PlaybackStateButton;

// What blocks ask of the screen that shows them (main thread).
class ContentHost {
public:
    virtual ruv::String getContentText(const ruv::String& key) = 0;
    // Regions and patches of the screen atlas, by full name ("gfx/...").
    virtual ruv::Ref<ruv::g2d::TextureRegion> getContentRegion(const ruv::String& name) = 0;
    virtual ruv::Ref<ruv::g2d::NinePatch> getContentPatch(const ruv::String& name) = 0;
    // Header holds the button in a Ref, but here it travels as a plain pointer: a host that keeps
    // it must not use it once the button is gone.
    virtual void playMusic(const ruv::String& resource, PlaybackStateButton* button) = 0;
    virtual void togglePlaying() = 0;
    virtual bool isSoundMuted() = 0;
    // The "sound muted" question: yes unmutes first, then runs the first function.
    virtual void showSoundMutedDialog(std::function<void()> yes, std::function<void()> no) = 0;
    // Has a default body, so a host overrides it only when it may answer true.
    virtual bool isShowBoundingBoxes() { return false; }

protected:
    // Protected and not virtual: nobody can delete a host through this interface, so its lifetime
    // stays with the class that implements it.
    ~ContentHost() = default;
};

// Names that page files give to pictures and recordings: they become paths.
bool isSafeResourceName(const ruv::String& name);

// Common base that lets the parser and the screen treat the blocks alike through Ref<Content>.
// Rendering, updating and the class name must come from the derived block, while placing in a
// table has a shared default.
class Content : public ruv::Object {
public:
    static constexpr float PAD_RIGHT = 20;
    static constexpr float PAD_BOTTOM = 10;

    virtual ruv::Ref<ruv::scene2d::Actor> render(ContentHost& screen, float width) = 0;
    virtual void update(ContentHost& screen) = 0;
    // TextContent takes this version as it is; the image, header and hint blocks replace it. The
    // cell comes back by reference, so a caller can go on adjusting the layout.
    virtual ruv::ui::Cell& addToCell(ruv::ui::Table& table, ContentHost& screen, float width);
    // Not virtual: it forwards to the derived block's update, so a block changes its refresh there
    // and not here.
    void refreshContent(ContentHost& screen) { update(screen); }
    // The block's full dotted class name (as page files name it).
    virtual const char16_t* getClassName() const = 0;

protected:
    // Fails with "Json \"<key>\" key not found in <class name>" without that member.
    void checkJsonContent(const ruv::data::JsonValue& json, const ruv::String& key) const;
};

class TextContent : public Content {
public:
    // Part of the page-file format: the parser compares member names with this exact text. It is
    // independent of the C++ namespace and must stay as it is when code is moved or renamed, or
    // existing pages lose their text blocks.
    static constexpr const char16_t* CLASS_NAME = u"cz.pelnor.velmoria.screen.encyclopedia.content.model.TextContent";
    static constexpr const char16_t* JSON_TEXT_KEY = u"text";
    static constexpr const char16_t* JSON_BOLD_KEY = u"bold";

    explicit TextContent(const ruv::data::JsonValue& json);
    // Builds a block without JSON; the parser uses it for its notice, with a text key and bold
    // off.
    TextContent(ruv::String text, bool bold) : text(std::move(text)), bold(bold) {}
    ruv::Ref<ruv::scene2d::Actor> render(ContentHost& screen, float width) override;
    void update(ContentHost& screen) override;
    const char16_t* getClassName() const override { return CLASS_NAME; }
    const ruv::String& getText() const { return text; }
    bool isBold() const { return bold; }
    // Lends the label without passing on ownership; null while the block holds none.
    ui::VelmoriaLabel* getParagraph() const { return paragraph.get(); }
    static ruv::graphics::Color defaultFontColor();

private:
    ruv::String text;
    bool bold = false;
    ruv::Ref<ui::VelmoriaLabel> paragraph;
};

class ImageContent : public Content {
public:
    static constexpr const char16_t* CLASS_NAME = u"cz.pelnor.velmoria.screen.encyclopedia.content.model.ImageContent";
    static constexpr const char16_t* JSON_IMAGE_KEY = u"image";
    static constexpr float MAX_IMAGE_HEIGHT = 300;

    explicit ImageContent(const ruv::data::JsonValue& json);
    ruv::Ref<ruv::scene2d::Actor> render(ContentHost& screen, float width) override;
    // Empty on purpose of the interface: refreshing a page leaves a picture as it was rendered.
    void update(ContentHost&) override {}
    ruv::ui::Cell& addToCell(ruv::ui::Table& table, ContentHost& screen, float width) override;
    const char16_t* getClassName() const override { return CLASS_NAME; }
    const ruv::String& getImage() const { return image; }

private:
    ruv::String image;
};

// The header's play/pause button: checked offers to pause, unchecked to play.
class PlaybackStateButton : public ui::ImageVelmoriaButton {
public:
    PlaybackStateButton(ruv::String playText, ruv::String pausedText, ruv::Ref<ruv::ui::Image> playIcon,
                        ruv::Ref<ruv::ui::Image> pausedIcon);
    // An override hides all base functions of the same name, so the using-declaration below brings
    // the base's other setChecked overloads back for callers holding this type.
    void setChecked(bool checked) override;
    using ui::ImageVelmoriaButton::setChecked;

private:
    // Texts and icons of both states are owned here, so the pair that is not in use stays alive
    // for the next change of state.
    ruv::String playText, pausedText;
    ruv::Ref<ruv::ui::Image> playIcon, pausedIcon;
};

class Header : public Content {
public:
    static constexpr const char16_t* CLASS_NAME = u"cz.pelnor.velmoria.screen.encyclopedia.content.model.Header";
    static constexpr const char16_t* JSON_SOUND_KEY = u"soundResource";
    static constexpr const char16_t* JSON_TEXT_CONTENT_KEY = u"textContent";
    static constexpr float BUTTON_ADAPTIVE_SIZE_RATIO = 1.2f;
    static constexpr float BUTTON_WIDTH = 180;
    // Hides Content::PAD_RIGHT rather than overriding it: code in Header sees 25, code in Content
    // still sees 20. PAD_BOTTOM below works the same way, 25 against 10.
    static constexpr float PAD_RIGHT = 25;
    static constexpr float PAD_TOP = 20;
    static constexpr float PAD_BOTTOM = 25;

    explicit Header(const ruv::data::JsonValue& json);
    ruv::Ref<ruv::scene2d::Actor> render(ContentHost& screen, float width) override;
    void update(ContentHost& screen) override;
    ruv::ui::Cell& addToCell(ruv::ui::Table& table, ContentHost& screen, float width) override;
    const char16_t* getClassName() const override { return CLASS_NAME; }
    const ruv::String& getSoundResource() const { return soundResource; }
    // Changes the stored name only; a button that already exists is not touched.
    void setSoundResource(ruv::String resource) { soundResource = std::move(resource); }
    TextContent* getTextContent() const { return textContent.get(); }
    // Replaces the owned block and nothing else: a label made earlier from the old one keeps its
    // words until it is updated or rendered again.
    void setTextContent(ruv::Ref<TextContent> content) { textContent = std::move(content); }
    ui::VelmoriaLabel* getHeaderLabel() const { return headerLabel.get(); }
    PlaybackStateButton* getButton() const { return button.get(); }

private:
    ruv::Ref<ruv::ui::Table> createHeaderTable(ContentHost& screen, float width);
    // What a press of the button does once the button has toggled itself.
    void buttonPressed(ContentHost& screen);

    ruv::String soundResource;
    ruv::Ref<TextContent> textContent;
    ruv::Ref<ruv::ui::Table> headerTable;
    // Label and button are held besides the table so that later calls can reach them directly
    // without searching the actor tree.
    ruv::Ref<ui::VelmoriaLabel> headerLabel;
    ruv::Ref<PlaybackStateButton> button;
};

class Hint : public Content {
public:
    static constexpr const char16_t* CLASS_NAME = u"cz.pelnor.velmoria.screen.encyclopedia.content.model.Hint";
    static constexpr const char16_t* JSON_TEXT_CONTENT_KEY = u"textContent";
    static constexpr const char16_t* JSON_IMAGE_CONTENT_KEY = u"imageContent";
    // A constant text key and not a JSON member: the members a hint names are textContent and
    // imageContent.
    static constexpr const char16_t* HINT_HEADER_KEY = u"hint_header";
    static constexpr float IMAGE_RELATIVE_WIDTH_PORTION = 0.3f;
    static constexpr float HINT_MAX_HEIGHT = 200;
    static constexpr float IMAGE_PAD_LEFT = 20;
    static constexpr float PAD_LEFT = 10;
    static constexpr float PAD_TOP = 25;

    explicit Hint(const ruv::data::JsonValue& json);
    ruv::Ref<ruv::scene2d::Actor> render(ContentHost& screen, float width) override;
    void update(ContentHost& screen) override;
    ruv::ui::Cell& addToCell(ruv::ui::Table& table, ContentHost& screen, float width) override;
    const char16_t* getClassName() const override { return CLASS_NAME; }
    ImageContent* getImageContent() const { return imageContent.get(); }
    TextContent* getTextContent() const { return textContent.get(); }
    ruv::ui::Image* getHintImage() const { return hintImage.get(); }
    ui::VelmoriaLabel* getHintTitle() const { return hintTitle.get(); }
    ui::VelmoriaLabel* getHintLabel() const { return hintLabel.get(); }

private:
    // Owned by the hint and not entered in the page's list, so a refresh of the page reaches them
    // only through the hint.
    ruv::Ref<ImageContent> imageContent;
    ruv::Ref<TextContent> textContent;
    ruv::Ref<ruv::ui::Table> hintTable;
    ruv::Ref<ruv::ui::Image> hintImage;
    ruv::Ref<ui::VelmoriaLabel> hintTitle, hintLabel;
};

}  // namespace velmoria::screens::encyclopedia::content
