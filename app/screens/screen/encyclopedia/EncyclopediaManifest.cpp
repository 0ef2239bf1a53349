/*
 * Declares the assets of the encyclopedia: for each row of the page table a JSON page and three
 * texts, and for some rows a picture or a spoken recording, plus the graphics, wordings and
 * introduction they share. Small rules on the row index decide which page gets what. The page
 * builder and the describer ask the same rules, so a page names only pictures and recordings that
 * are also declared. The table must keep the menu's order, which the describer checks. The last
 * function enters this describer and that of the statistics screen in the registry.
 */
#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "app/screens/screen/statistics/ManifestRegion.h"
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"
#include "app/screens/screen/encyclopedia/content/Content.h"
#include "app/screens/screen/encyclopedia/menu/MenuItem.h"
#include "app/screens/screen/statistics/StatisticsModule.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace velmoria::screens::encyclopedia {

using namespace velmoria::manifest;

namespace {

// The key is the stem of everything the page owns: the JSON file, the picture, the recording and
// the text keys. The title is stored under the key itself, the others under the key with "_text"
// and "_hint".
struct PageWords {
    const char* key;
    PerLanguage title, text, hint;
};

const PageWords PAGES[] = {
#include "app/screens/screen/encyclopedia/EncyclopediaPages.inc"
};

const std::string FOLDER = "screen/encyclopedia/";
const std::string ATLAS = FOLDER + "encyclopedia.atlas";
const std::string TEXTS = "text/" + FOLDER + "encyclopedia";
const char* const HINT_PICTURE = "hint_magnifier";

std::string utf8(const char16_t* s) { return ruv::String(s).toUtf8(); }

// Even rows speak, so six of the twelve have a recording.
bool hasRecording(int32_t i) { return i % 2 == 0; }
// Rows 2, 5, 8 and 11 have no picture. Rows 5 and 11 have no recording either, which covers a page
// of plain text.
bool hasPicture(int32_t i) { return i % 3 != 2; }
// Some pictures are taller than the page's limit, so the page scales them down.
int32_t pictureHeight(int32_t i) { return i % 4 == 0 ? 420 : 240; }

// Wraps a body as an object with one member, whose name is the block's class name. Both parts go
// in unescaped, so they must already be valid inside JSON.
std::string member(const char16_t* className, const std::string& body) {
    return "{\"" + utf8(className) + "\":" + body + "}";
}

// The text is a key into the text files, not the wording. A negative bold leaves the member out, 0
// writes false and any other value true: ("memory_text", 1) gives the body
// {"text":"memory_text","bold":true}.
std::string textBlock(const std::string& key, int bold) {
    std::string body = "{\"text\":\"" + key + "\"";
    if (bold >= 0) body += std::string(",\"bold\":") + (bold ? "true" : "false");
    return member(content::TextContent::CLASS_NAME, body + "}");
}

AtlasRegionEntry region(const std::string& name, int32_t w, int32_t h) { return atlasRegion(ATLAS, name, w, h); }

}  // namespace

// The index must be a row of the table, 0 to 11. Row 0 has a recording, no "bold" and a picture;
// row 1 has a null recording, bold true and a picture; row 2 has a recording, bold false and no
// picture.
std::string samplePage(int32_t i) {
    const std::string key = PAGES[i].key;
    std::string page = "[\n";
    page += member(content::Header::CLASS_NAME, std::string("{\"soundResource\":") +
                                                    (hasRecording(i) ? "\"" + key + "\"" : std::string("null")) +
                                                    ",\"textContent\":" + textBlock(key, -1) + "}");
    // The paragraph: bold on some pages, "bold" left out or false on the others.
    page += ",\n" + textBlock(key + "_text", i % 3 == 1 ? 1 : (i % 3 == 0 ? -1 : 0));
    // Each block after the header brings its own leading comma, so leaving the picture out keeps
    // the array valid.
    if (hasPicture(i)) page += ",\n" + member(content::ImageContent::CLASS_NAME, "{\"image\":\"" + key + "\"}");
    // The hints of all pages name the same small picture, which the describer declares once.
    page += ",\n" + member(content::Hint::CLASS_NAME,
                           "{\"textContent\":" + textBlock(key + "_hint", -1) + ",\"imageContent\":" +
                               member(content::ImageContent::CLASS_NAME, std::string("{\"image\":\"") + HINT_PICTURE + "\"}") +
                               "}");
    page += "\n]\n";
    return page;
}

void describeEncyclopediaAssets(AssetManifest& m) {
    // The loop below indexes the menu's items with the table's rows, so a change in the number of
    // pages must be made in both places.
    static_assert(std::size(PAGES) == 12);
    AtlasRegionEntry bookmark = region("gfx/bookmark", 96, 48);
    bookmark.splits = Insets{16, 16, 12, 12};
    bookmark.source = picture({draw(Shape::NinePatch, palettes::BOOK)});
    m.add(std::move(bookmark));
    AtlasRegionEntry hint = region("gfx/hint_background", 96, 96);
    // The splits mark the borders that keep their size when the patch is stretched: of 96 by 96,
    // the middle 48 by 48 stretches.
    hint.splits = Insets{24, 24, 24, 24};
    hint.source = picture({draw(Shape::NinePatch, palettes::PAPER)});
    m.add(std::move(hint));
    auto add = [&](const std::string& name, int32_t w, int32_t h, PictureSource source) {
        AtlasRegionEntry e = region(name, w, h);
        e.source = std::move(source);
        m.add(std::move(e));
    };
    add("gfx/play_icon", 48, 48, picture({draw(Shape::Play, palettes::BOOK)}));
    add("gfx/pause_icon", 48, 48, picture({draw(Shape::Pause, palettes::BOOK)}));
    add(std::string("gfx/") + HINT_PICTURE, 100, 100, picture({emoji("🔍")}));
    // Each page's picture: what the page is about, on the book's paper.
    const std::map<std::string, std::vector<const char*>> topics = {
        {"dyslexia", {"📖", "😟"}},          {"dysorthographia", {"✍️", "📝"}}, {"introduction", {"🕵️", "📚"}},
        {"seriality", {"🔢", "➡️"}},         {"spatial_orientation", {"🧭", "🗺️"}},
        {"specific_learning_disabilities", {"🧠", "📚"}}, {"verbal_skills", {"🗣️", "💬"}},
        {"visual_distinction", {"👁️", "🔍"}}, {"dyscalculia", {"🧮", "➕"}}, {"dysgraphia", {"✏️", "📝"}},
        {"attention", {"🎯", "⏱️"}},         {"memory", {"🧠", "🃏"}},
    };
    // Asked only for rows that have a picture. A key without a topic throws, so a new page cannot
    // get by without its picture.
    auto pagePicture = [&](const std::string& key) {
        auto it = topics.find(key);
        if (it == topics.end()) throw std::logic_error("no picture for the encyclopedia page " + key);
        return picture({draw(Shape::Panel, Palette{0xf6f0dcff, 0x2f3f1fff, 0xf6f0dcff, 0xd35400ff}),
                        emoji(it->second[0], at(0.06f, 0.1f, 0.56f, 0.8f, 0.04f)),
                        emoji(it->second[1], at(0.58f, 0.45f, 0.36f, 0.45f, 0.04f))});
    };

    // The index drives both the rules above and the menu's item, so a row moved in only one of the
    // two tables stops here with an exception.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(PAGES)); ++i) {
        const PageWords& p = PAGES[i];
        const std::string key = p.key;
        // The row's key names the file; the manifest is checked against the table.
        if (key != menu::MenuItem::values()[static_cast<size_t>(i)]->getResourcePageName().toUtf8())
            throw std::logic_error("encyclopedia page out of the menu's order: " + key);
        m.add(DataFileEntry{AssetHome::Pack, FOLDER + key + ".json", samplePage(i)});
        // Of rows 0, 4 and 8, which the height rule makes 420 high, row 8 has no picture, so only
        // rows 0 and 4 give the page something to scale down.
        if (hasPicture(i)) add("gfx/" + key, 320, pictureHeight(i), pagePicture(key));
        // The recording speaks the same wording that is stored as the paragraph's text below, so
        // sound and text stay in step.
        if (hasRecording(i)) {
            SoundEntry s;
            s.path = FOLDER + "sfx." + key + ".mp3";
            s.kind = SoundKind::Speech;
            s.text = p.text;
            m.add(std::move(s));
        }
        // These three keys are the ones samplePage writes into the header, paragraph and hint
        // blocks; a changed suffix must change there too.
        m.add(TextKeyEntry{TEXTS, key, p.title, {}});
        m.add(TextKeyEntry{TEXTS, key + "_text", p.text, {}});
        m.add(TextKeyEntry{TEXTS, key + "_hint", p.hint, {}});
    }
    // Wordings that belong to no single page, in the order Czech, Slovak, German.
    const struct {
        const char* key;
        PerLanguage wording;
    } texts[] = {
        {"play", {"Přehrát", "Prehrať", "Abspielen"}},
        {"pause", {"Pozastavit", "Pozastaviť", "Pause"}},
        {"hint_header", {"Tip", "Tip", "Tipp"}},
        {"page_not_available", {"Tuto stránku teď nelze zobrazit.", "Túto stránku teraz nemožno zobraziť.",
                                "Diese Seite kann gerade nicht angezeigt werden."}},
    };
    for (const auto& t : texts) m.add(TextKeyEntry{TEXTS, t.key, t.wording, {}});

    SoundEntry intro;
    intro.path = FOLDER + "mfx.encyclopedia.mp3";
    intro.kind = SoundKind::Speech;
    intro.text = {"Vítej v encyklopedii.", "Vitaj v encyklopédii.", "Willkommen im Lexikon."};
    m.add(std::move(intro));
}

}  // namespace velmoria::screens::encyclopedia

namespace velmoria::screens {

// The describers are passed as functions and not run here.
void registerContentScreenManifests(manifest::ManifestRegistry& registry) {
    registry.add("statistics screen", statistics::describeStatisticsAssets);
    registry.add("encyclopedia screen", encyclopedia::describeEncyclopediaAssets);
}

}  // namespace velmoria::screens
