#pragma once
// Reads and writes the .properties text format.

#include "engine/data/Streams.h"
#include "engine/utils/ObjectMap.h"

namespace ruv::data {

class PropertiesUtils {
public:
    using Map = utils::ObjectMap<String, String>;

    // Adds every key/value pair of the text; a later pair replaces an earlier one.
    // NullPointerError for a missing map or reader; ArgumentError for a malformed \u escape.
    static void load(Map* properties, Reader* reader);
    // Writes the map as .properties text (comment header, date line, one pair a line).
    static void store(Map* properties, Writer* writer, const String& comment);

private:
    static void storeImpl(Map* properties, Writer* writer, const String& comment, bool escapeUnicode);
    static void dumpString(std::u16string& out, std::u16string_view s, bool key, bool escapeUnicode);
    static void writeComment(Writer* writer, const String& comment);
};

}  // namespace ruv::data
