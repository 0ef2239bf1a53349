/*
 * Turns page text into blocks held in one process-wide list. Parsing clears that list, walks two
 * levels of the JSON tree along the child and next links, looks each member name up among the
 * definitions and lets the matching one build a block. Callers all get a reference to the same
 * vector, so the next parse or notice changes what an earlier caller still holds.
 */
#include "app/screens/screen/encyclopedia/content/ContentParser.h"

#include "app/shell/Log.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"

namespace velmoria::screens::encyclopedia::content {

using ruv::Ref;
using ruv::String;
using ruv::data::JsonValue;

namespace {
const char16_t* const CONTENT_PARSER_TAG = u"ContentParser";
// One instantiation per block type gives each definition a plain function pointer of the same
// signature.
template <class Block>
Ref<Content> makeContent(const JsonValue& json) {
    return ruv::make<Block>(json);
}
}  // namespace

const ContentDefinition ContentDefinition::HEADER{u"HEADER", Header::CLASS_NAME, &makeContent<Header>};
const ContentDefinition ContentDefinition::TEXT_CONTENT{u"TEXT_CONTENT", TextContent::CLASS_NAME,
                                                               &makeContent<TextContent>};
const ContentDefinition ContentDefinition::IMAGE_CONTENT{u"IMAGE_CONTENT", ImageContent::CLASS_NAME,
                                                                &makeContent<ImageContent>};
const ContentDefinition ContentDefinition::HINT{u"HINT", Hint::CLASS_NAME, &makeContent<Hint>};

// Catches everything, so one bad block cannot end the parse: null tells the loop to go on with the
// next member.
Ref<Content> ContentDefinition::getNewInstance(const JsonValue& json) const {
    try {
        return create(json);
    } catch (...) {
        shell::Log::err(String(CONTENT_PARSER_TAG), u"Cannot create new instance of encyclopedia container: " + className_,
                        std::current_exception());
        return nullptr;
    }
}

const ContentDefinition* ContentDefinition::getContentDefinitionForClassName(const String& name) {
    for (const ContentDefinition* row : values())
        if (row->className_ == name) return row;
    return nullptr;
}

ContentParser::ContentList& ContentParser::contentList() {
    // Allocated once and never deleted, so the blocks are not torn down during static destruction
    // at exit.
    static ContentList* list = new ContentList();
    return *list;
}

const ContentParser::ContentList& ContentParser::getContentList() { return contentList(); }

const ContentParser::ContentList& ContentParser::notice() {
    ContentList& list = contentList();
    list.clear();
    list.push_back(ruv::make<TextContent>(String(PAGE_NOT_AVAILABLE_KEY), false));
    return list;
}

const ContentParser::ContentList& ContentParser::parseEncyclopediaPageContent(const String& page) {
    ContentList& list = contentList();
    list.clear();
    Ref<JsonValue> root;
    try {
        ruv::data::JsonReader reader;
        root = reader.parse(page);
    } catch (...) {
        shell::Log::err(String(CONTENT_PARSER_TAG), String(u"Cannot read encyclopedia page"), std::current_exception());
        return notice();
    }
    // Valid JSON can still be a bare value such as 5, which has no blocks to walk.
    if (!root || (!root->isArray() && !root->isObject())) {
        shell::Log::err(String(CONTENT_PARSER_TAG), String(u"Encyclopedia page is no list of blocks"));
        return notice();
    }
    for (JsonValue* child = root->child.get(); child; child = child->next.get()) {
        if (!child->isObject()) continue;
        for (JsonValue* member = child->child.get(); member; member = member->next.get()) {
            const String& name = member->getName();
            if (name.isEmpty()) continue;
            // The member name picks the type and the member's value feeds it. An object with one
            // TextContent member and one named "note" yields one block, as "note" matches no
            // definition.
            const ContentDefinition* definition = ContentDefinition::getContentDefinitionForClassName(name);
            if (!definition) continue;
            if (Ref<Content> block = definition->getNewInstance(*member)) list.push_back(block);
        }
    }
    // A readable page without known members returns an empty list, not the notice.
    return list;
}

}  // namespace velmoria::screens::encyclopedia::content
