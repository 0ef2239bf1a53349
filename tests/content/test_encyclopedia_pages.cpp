// The encyclopedia's page format: which members become blocks, in which order, what
// a block reads of its object, names that become file paths, and broken pages.
#include "app/screens/screen/encyclopedia/EncyclopediaFont.h"
#include "app/screens/screen/encyclopedia/content/ContentParser.h"
#include "app/shell/VelmoriaBeacon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmoria::test::content::test_encyclopedia_pages {
namespace {

using namespace screens::encyclopedia::content;
using screens::encyclopedia::EncyclopediaFont;

// Page members are keyed by their full class name, and this prefix is part of the match: P +
// "Hint" finds a definition, plain "Hint" gives null.
const std::string P = "cz.pelnor.velmoria.screen.encyclopedia.content.model.";

// Builds an object with a single TextContent member. extra is pasted in raw behind the text value,
// so it has to bring its own leading comma: key y with extra ,"bold":false gives the inner object
// {"text":"y","bold":false}. Nothing is escaped, so a stray quote or backslash in either argument
// would break the page.
std::string text(const std::string& key, const std::string& extra = "") {
    return "{\"" + P + "TextContent\":{\"text\":\"" + key + "\"" + extra + "}}";
}

// One line per block: kind and what it read.
std::vector<std::string> describe(const ContentParser::ContentList& blocks) {
    std::vector<std::string> out;
    for (const auto& b : blocks) {
        // A block that matches none of the casts adds no line, so the result is then shorter than
        // the block list. Headers and hints are read through their nested contents without a null
        // check; the parser has to leave out incomplete ones.
        if (auto* t = dynamic_cast<TextContent*>(b.get()))
            out.push_back("text " + t->getText().toUtf8() + (t->isBold() ? " bold" : ""));
        else if (auto* i = dynamic_cast<ImageContent*>(b.get()))
            out.push_back("image " + i->getImage().toUtf8());
        else if (auto* h = dynamic_cast<Header*>(b.get()))
            out.push_back("header " + h->getTextContent()->getText().toUtf8() + " sound " +
                          (h->getSoundResource().isNull() ? std::string("none") : h->getSoundResource().toUtf8()));
        else if (auto* n = dynamic_cast<Hint*>(b.get()))
            out.push_back("hint " + n->getTextContent()->getText().toUtf8() + " image " +
                          n->getImageContent()->getImage().toUtf8());
    }
    return out;
}

// Pairs a page with the lines describe() should give for it and the number of members that were
// recognised but could not be built. Unknown names count in neither: the case with "Header",
// "textcontent" and "note" expects one block and 0 failures.
struct PageCase {
    const char* name;
    std::string page;
    std::vector<std::string> blocks;
    int failures;  // blocks logged as not buildable
};

// A failing member must not stop the rest of its page. In the last case five of six members are
// refused and the sixth still yields "image owl_2", hence one block and 5 failures.
std::vector<PageCase> cases() {
    const std::string header = "{\"" + P + "Header\":{\"soundResource\":\"intro_1\",\"textContent\":" + text("t") + "}}";
    const std::string silentHeader = "{\"" + P + "Header\":{\"soundResource\":null,\"textContent\":" + text("t") + "}}";
    // The contents nested in a hint or header are wrapped in their full class names too, just like
    // members at the top of a page.
    const std::string hint = "{\"" + P + "Hint\":{\"textContent\":" + text("h") + ",\"imageContent\":{\"" + P +
                             "ImageContent\":{\"image\":\"owl\"}}}}";
    return {
        {"every kind, in order",
         "[" + header + "," + text("p1") + ",{\"" + P + "ImageContent\":{\"image\":\"brain_2\"}}," + hint + "]",
         {"header t sound intro_1", "text p1", "image brain_2", "hint h image owl"}, 0},
        {"several members of one object, in member order",
         "[{\"" + P + "TextContent\":{\"text\":\"a\"},\"" + P + "ImageContent\":{\"image\":\"b\"}}]",
         {"text a", "image b"}, 0},
        {"bold only when true", "[" + text("x") + "," + text("y", ",\"bold\":false") + "," + text("z", ",\"bold\":true") + "]",
         {"text x", "text y", "text z bold"}, 0},
        {"short and other-cased class names are ignored silently",
         "[{\"Header\":{\"soundResource\":null}},{\"" + P + "textcontent\":{\"text\":\"a\"}},{\"note\":1}," + text("b") + "]",
         {"text b"}, 0},
        {"children that are no objects contribute nothing", "[\"text\",42,[" + text("a") + "]," + text("b") + "]",
         {"text b"}, 0},
        {"an object root is read like an array", "{\"first\":" + text("a") + ",\"second\":" + text("b") + "}",
         {"text a", "text b"}, 0},
        {"a header with a null recording has none", "[" + silentHeader + "]", {"header t sound none"}, 0},
        {"a header without the recording member is left out",
         "[{\"" + P + "Header\":{\"textContent\":" + text("t") + "}}," + text("after") + "]", {"text after"}, 1},
        {"required members missing or of the wrong kind",
         "[{\"" + P + "TextContent\":{\"bold\":true}},{\"" + P + "TextContent\":{\"text\":5}},{\"" + P +
             "TextContent\":{\"text\":\"a\",\"bold\":\"yes\"}},{\"" + P + "ImageContent\":{}},{\"" + P +
             "Hint\":{\"textContent\":" + text("h") + "}},{\"" + P + "Header\":{\"soundResource\":null,\"textContent\":{}}}]",
         {}, 6},
        {"names that would leave the folder or name another file",
         "[{\"" + P + "ImageContent\":{\"image\":\"../../etc/passwd\"}},{\"" + P + "ImageContent\":{\"image\":\"Owl\"}},{\"" +
             P + "ImageContent\":{\"image\":\"owl.png\"}},{\"" + P + "ImageContent\":{\"image\":\"\"}},{\"" + P +
             "Header\":{\"soundResource\":\"a/b\",\"textContent\":" + text("t") + "}},{\"" + P +
             "ImageContent\":{\"image\":\"owl_2\"}}]",
         {"image owl_2"}, 5},
    };
}

// Counts the history lines that carry this message, as contains() adds 0 or 1. The text searched
// for ends at the colon, so whatever follows it in a line does not matter.
int failuresLogged() {
    int n = 0;
    for (const auto& line : shell::VelmoriaBeacon::getHistory())
        n += line.contains(ruv::String(u"Cannot create new instance of encyclopedia container: "));
    return n;
}

TEST(EncyclopediaPages, MembersBecomeBlocksByTheirExactClassNames) {
    for (const PageCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // The failure counts are exact for each case, so the history has to begin empty here;
        // otherwise the 1 failure of one case would be added to the 6 of the next.
        shell::VelmoriaBeacon::start(ruv::String());
        const auto& blocks = ContentParser::parseEncyclopediaPageContent(ruv::String::fromUtf8(c.page.c_str()));
        EXPECT_EQ(describe(blocks), c.blocks);
        // The parser hands out a reference to its own list and not a copy. What a caller holds
        // therefore changes with the next parse, and blocks has to be read before that.
        EXPECT_EQ(&ContentParser::getContentList(), &blocks);
        EXPECT_EQ(failuresLogged(), c.failures);
        shell::VelmoriaBeacon::stop();
    }
}

TEST(EncyclopediaPages, ABrokenPageIsOneNoticeAndTheNextParseReplacesTheList) {
    // Covers input that breaks off, input that is no JSON and a valid value that is no list. Each
    // has to end in the same single notice block, so a reader sees a page in any case.
    for (const char* broken : {"[{\"a\":", "", "not json at all {", "42"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(describe(ContentParser::parseEncyclopediaPageContent(ruv::String::fromUtf8(broken))),
                  std::vector<std::string>{"text page_not_available"});
    }
    // Four notices were produced before this parse. Finding just "fresh" afterwards shows that a
    // parse replaces the blocks instead of appending to them.
    ContentParser::parseEncyclopediaPageContent(ruv::String::fromUtf8(("[" + text("fresh") + "]").c_str()));
    EXPECT_EQ(describe(ContentParser::getContentList()), std::vector<std::string>{"text fresh"});
}

TEST(EncyclopediaPages, DefinitionTableAndSafeNames) {
    // The comparison is by address: a lookup returns the shared constant itself, or null for a
    // name it does not know.
    EXPECT_EQ(ContentDefinition::getContentDefinitionForClassName(ruv::String::fromUtf8((P + "Hint").c_str())),
              &ContentDefinition::HINT);
    EXPECT_EQ(ContentDefinition::getContentDefinitionForClassName(u"Hint"), nullptr);
    EXPECT_EQ(ContentDefinition::values().size(), 4u);
    // The ordinals follow the order of the table, which runs from HEADER at 0 to HINT at 3 for its
    // four values.
    EXPECT_EQ(ContentDefinition::HEADER.ordinal(), 0);
    EXPECT_EQ(ContentDefinition::HINT.ordinal(), 3);
    // Lower-case a to z, digits and underscores pass, and a single character is enough. These
    // names become parts of file paths.
    for (const char16_t* ok : {u"a", u"brain_2", u"0"}) EXPECT_TRUE(isSafeResourceName(ok));
    // A dot or slash could lead to another folder or extension; capitals, hyphens, spaces and
    // accented letters are refused as well.
    for (const char16_t* bad : {u"", u"A", u"a-b", u"a.b", u"a/b", u"..", u"č", u"a b"}) EXPECT_FALSE(isSafeResourceName(bad));
}

// Three steps per family, never across families.
TEST(EncyclopediaPages, FontStepsStayInTheirFamily) {
    // size belongs to from, not to its neighbours. At either end of a family the neighbour is the
    // font itself, so a further step there changes nothing.
    struct Step {
        const EncyclopediaFont* from;
        const EncyclopediaFont* smaller;
        const EncyclopediaFont* larger;
        int32_t size;
    } steps[] = {
        {&EncyclopediaFont::SMALL_REGULAR, &EncyclopediaFont::SMALL_REGULAR, &EncyclopediaFont::DEFAULT_REGULAR, 18},
        {&EncyclopediaFont::DEFAULT_REGULAR, &EncyclopediaFont::SMALL_REGULAR, &EncyclopediaFont::LARGE_REGULAR, 20},
        {&EncyclopediaFont::LARGE_REGULAR, &EncyclopediaFont::DEFAULT_REGULAR, &EncyclopediaFont::LARGE_REGULAR, 26},
        {&EncyclopediaFont::SMALL_BOLD, &EncyclopediaFont::SMALL_BOLD, &EncyclopediaFont::DEFAULT_BOLD, 18},
        {&EncyclopediaFont::LARGE_BOLD, &EncyclopediaFont::DEFAULT_BOLD, &EncyclopediaFont::LARGE_BOLD, 26},
        {&EncyclopediaFont::SMALL_HEADER, &EncyclopediaFont::SMALL_HEADER, &EncyclopediaFont::DEFAULT_HEADER, 20},
        {&EncyclopediaFont::DEFAULT_HEADER, &EncyclopediaFont::SMALL_HEADER, &EncyclopediaFont::LARGE_HEADER, 26},
        {&EncyclopediaFont::LARGE_HEADER, &EncyclopediaFont::DEFAULT_HEADER, &EncyclopediaFont::LARGE_HEADER, 30},
    };
    // Fonts are compared by address, since families share sizes: 26 is the large regular and bold
    // font but the default header, and a check by size alone would miss a step into the wrong
    // family.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from->name().toUtf8());
        EXPECT_EQ(&s.from->getSmaller(), s.smaller);
        EXPECT_EQ(&s.from->getLarger(), s.larger);
        EXPECT_EQ(s.from->getFontType().getSize(), s.size);
    }
}

}  // namespace
}  // namespace velmoria::test::content::test_encyclopedia_pages
