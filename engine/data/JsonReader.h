#pragma once
// Reads the relaxed JSON dialect into JsonValue trees: strict JSON plus comments,
// unquoted names and values, a leading or trailing comma, line breaks in place of
// commas and a scalar root. Hand-written over UTF-16 units with an explicit state
// stack: nesting depth costs heap, never stack.

#include "engine/data/JsonValue.h"
#include "engine/data/SerializationException.h"
#include "engine/data/Streams.h"

#include <cstdint>
#include <vector>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::data {

// The common face of the text and binary readers.
class BaseJsonReader {
public:
    virtual ~BaseJsonReader() = default;
    // Reads the whole stream and closes it.
    virtual Ref<JsonValue> parse(const Ref<InputStream>& input) = 0;
    virtual Ref<JsonValue> parse(const backend::FileHandle& file) = 0;
};

class JsonReader : public BaseJsonReader {
public:
    JsonReader();

    Ref<JsonValue> parse(const String& json);
    // Parses data[offset, end): the third argument is a position, not a count. Line
    // numbers in messages count from data[0]. Null when the input holds no value.
    Ref<JsonValue> parse(const char16_t* data, int32_t offset, int32_t end);
    // Reads the reader to its end, closes it (also on failure), then parses.
    Ref<JsonValue> parse(const Ref<Reader>& reader);
    // UTF-8 bytes.
    Ref<JsonValue> parse(const Ref<InputStream>& input) override;
    // UTF-8; "Error reading file: " or "Error parsing file: " + path around a failure.
    Ref<JsonValue> parse(const backend::FileHandle& file) override;

    // Unescapes \" \\ \/ \b \f \n \r \t \uXXXX; a final lone backslash is dropped.
    // SerializationException "Illegal escaped character: \x" for other escapes.
    static String unescape(std::u16string_view text);

protected:
    // Events; the reader's own versions build the tree. The name is null for array
    // elements and the root.
    virtual void startObject(const String& name);
    virtual void startArray(const String& name);
    virtual void pop();
    virtual void string(const String& name, const String& value);
    virtual void number(const String& name, double value, const String& stringValue);
    virtual void number(const String& name, int64_t value, const String& stringValue);
    virtual void boolValue(const String& name, bool value);
    void addChild(const String& name, Ref<JsonValue> child);

private:
    // A member name on its way to its node (defined with the parse).
    struct PendingName;
    void openContainer(const String& name, JsonValue::ValueType type);
    void openContainer(PendingName& name, JsonValue::ValueType type);
    // The container made and linked (nameless).
    JsonValue* openNode(JsonValue::ValueType type);
    // Links a named node under the open container, or makes it the root.
    void link(Ref<JsonValue> child);
    // A container's first child, the root, or a value after a scalar root.
    void linkFirst(Ref<JsonValue> child);
    // The direct events give the pending name to the node and leave none pending.
    void addValue(PendingName& name, String&& value);
    // A number with the token it keeps; empty when the token is the text its value
    // prints as.
    template <class Number>
    void addValue(PendingName& name, Number value, std::u16string_view token);
    void addValue(PendingName& name, bool value);
    void addNull(PendingName& name);
    // Number: double or int64_t, the node's one number field.
    template <class Number>
    void addNode(PendingName& name, JsonValue::ValueType type, Number number);
    // Links the node, named by the pending name.
    void linkNamed(PendingName& name, Ref<JsonValue> child);

    // Open containers are owned by their parents; the outermost one by `base_`.
    std::vector<JsonValue*> elements_;
    std::vector<JsonValue*> lastChild_;
    Ref<JsonValue> root_;
    Ref<JsonValue> base_;
    JsonValue* current_ = nullptr;
};

}  // namespace ruv::data
