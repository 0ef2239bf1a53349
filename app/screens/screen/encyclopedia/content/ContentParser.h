#pragma once
// Reads an encyclopedia page file into its blocks. The page is a JSON array (or
// object) of objects whose members are named with the blocks' full dotted class names;
// other names are ignored, a block that cannot be built is logged and left out, and a
// text that is no JSON gives a page of one notice.

#include "app/screens/screen/encyclopedia/content/Content.h"

#include <vector>

namespace velmoria::screens::encyclopedia::content {

// The four kinds of block by their page-file names, in table order.
class ContentDefinition : public ruv::Enum<ContentDefinition> {
public:
    static const ContentDefinition HEADER, TEXT_CONTENT, IMAGE_CONTENT, HINT;
    using Factory = ruv::Ref<Content> (*)(const ruv::data::JsonValue&);

    const ruv::String& getClassName() const noexcept { return className_; }
    // A new block, or null after a logged failure.
    ruv::Ref<Content> getNewInstance(const ruv::data::JsonValue& json) const;
    // Throws what the block's construction throws.
    ruv::Ref<Content> create(const ruv::data::JsonValue& json) const { return factory_(json); }
    static const ContentDefinition* getContentDefinitionForClassName(const ruv::String& name);

private:
    ContentDefinition(const char16_t* name, const char16_t* className, Factory factory)
        : Enum(name), className_(className), factory_(factory) {}
    ruv::String className_;
    Factory factory_;
};

class ContentParser {
public:
    using ContentList = std::vector<ruv::Ref<Content>>;
    // The text key of the one notice a broken page shows.
    static constexpr const char16_t* PAGE_NOT_AVAILABLE_KEY = u"page_not_available";

    // Main thread: replaces the list of the page shown last and returns it.
    static const ContentList& parseEncyclopediaPageContent(const ruv::String& page);
    static const ContentList& getContentList();
    // The page that stands in for a missing or broken file.
    static const ContentList& notice();

private:
    static ContentList& contentList();
};

}  // namespace velmoria::screens::encyclopedia::content
