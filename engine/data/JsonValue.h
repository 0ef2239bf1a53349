#pragma once
// A node of a JSON document: one type, one payload, an optional member name, and
// links to its parent, first child and neighbours. `child` and `next` own the nodes
// they point to; `parent` and `prev` are plain back links, so a removed node keeps
// its links. Long chains and deep nesting are destroyed without recursion.

#include "engine/data/JsonWriter.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <vector>

namespace ruv::data {

class JsonValue : public Object {
public:
    enum class ValueType : uint8_t { object, array, stringValue, doubleValue, longValue, booleanValue, nullValue };

private:
    // The type, the token's length and the count first: they fill the end of Object's
    // layout (88 bytes a node).
    ValueType type_ = ValueType::nullValue;
    // Units of a number's short token held in the text's place (token_); 0 when the
    // text, if any, is the String stringValue_.
    uint8_t tokenLength_ = 0;

public:
    int32_t size = 0;  // children

    static const std::vector<ValueType>& valueTypes();
    static const char16_t* typeName(ValueType t) noexcept;
    // The type of that exact constant name, or ArgumentError.
    static ValueType valueTypeOf(const String& name);

    struct PrettyPrintSettings {
        const JsonWriter::OutputType* outputType = nullptr;
        int32_t singleLineColumns = 0;
        bool wrapNumericArrays = false;
    };

    class JsonIterator {
    public:
        explicit JsonIterator(JsonValue* container) : container_(container), entry_(container->child.get()) {}
        // An iterator over the container with nothing to return.
        static JsonIterator emptyOver(JsonValue* container) {
            JsonIterator it(container);
            it.entry_ = nullptr;
            return it;
        }
        bool hasNext() const noexcept { return entry_ != nullptr; }
        // NoSuchElementError when exhausted.
        JsonValue* next();
        // Unlinks the node returned last from the container and hands it over.
        Ref<JsonValue> remove();
        JsonIterator& iterator() noexcept { return *this; }

        // Range-for support.
        struct Sentinel {};
        struct Iter {
            JsonValue* node;
            JsonValue* operator*() const noexcept { return node; }
            Iter& operator++() noexcept {
                node = node->next.get();
                return *this;
            }
            bool operator!=(Sentinel) const noexcept { return node != nullptr; }
        };
        Iter begin() const noexcept { return Iter{entry_}; }
        Sentinel end() const noexcept { return {}; }

    private:
        JsonValue* container_;
        JsonValue* entry_;
        JsonValue* current_ = nullptr;
    };

    // Public links (see the header comment). The name and the value's text sit in
    // unions so that the destructor skips the call for a null one (most nodes have one).
    union {
        String name{};
    };
    Ref<JsonValue> child;
    JsonValue* parent = nullptr;
    Ref<JsonValue> next;
    JsonValue* prev = nullptr;

    explicit JsonValue(ValueType type) : type_(type) {}
    explicit JsonValue(const String& value) { set(value); }
    explicit JsonValue(const char16_t* value) { set(String(value)); }
    explicit JsonValue(const char* value) { set(String(value)); }
    explicit JsonValue(double value) { set(value, String()); }
    explicit JsonValue(int64_t value) { set(value, String()); }
    explicit JsonValue(int32_t value) { set(static_cast<int64_t>(value), String()); }
    JsonValue(double value, const String& text) { set(value, text); }
    JsonValue(int64_t value, const String& text) { set(value, text); }
    explicit JsonValue(bool value) { set(value); }
    // The reader's nodes take their name and payload at once; only the reader holds a key.
    class ReaderKey {
        friend class JsonReader;
        ReaderKey() = default;
    };
    // Made without a name: the reader gives it its copy of the name in place (one of
    // a batch of references, String::Shares).
    JsonValue(ReaderKey, ValueType type, String&& text, int64_t l) noexcept
        : type_(type), stringValue_(std::move(text)), longValue_(l) {}
    // Without a text: no moved-from String left for the caller to destroy.
    JsonValue(ReaderKey, ValueType type, double d) noexcept : type_(type), doubleValue_(d) {}
    JsonValue(ReaderKey, ValueType type, int64_t l) noexcept : type_(type), longValue_(l) {}
    // A number with the token it keeps (digits, signs, dots and exponents only).
    JsonValue(ReaderKey, ValueType type, std::u16string_view token, double d) : type_(type), doubleValue_(d) {
        keepToken(token);
    }
    JsonValue(ReaderKey, ValueType type, std::u16string_view token, int64_t l) : type_(type), longValue_(l) {
        keepToken(token);
    }
    // Tokens up to this many units live in the node; longer ones in a String.
    static constexpr size_t kShortToken = 8;
    // Most nodes own nothing: they leave without the frame of the loop that frees a
    // tree. Inline, so that the delete of a node holds its whole destructor.
    // freeLinks() frees the plain nodes of a tree without this destructor, by
    // releaseTexts(): what it does beyond the links belongs there.
    ~JsonValue() override {
        if (child || next) freeLinks();
        releaseTexts();
    }
    // Nodes come and go by the hundred thousand: they are carved from per-thread slabs.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;

    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

    // Lookups: by index along the chain (0 or below: the first child), by name ignoring case.
    JsonValue* get(int32_t index) const noexcept;
    JsonValue* get(const String& name) const noexcept;
    bool has(const String& name) const noexcept { return get(name) != nullptr; }
    JsonIterator iterator(const String& name);
    JsonValue* require(int32_t index) const;
    JsonValue* require(const String& name) const;
    // Unlinked nodes pass to the caller.
    Ref<JsonValue> remove(int32_t index);
    Ref<JsonValue> remove(const String& name);
    void remove();
    bool notEmpty() const noexcept { return size > 0; }
    bool isEmpty() const noexcept { return size == 0; }
    int32_t getSize() const noexcept { return size; }

    // Conversions of this node.
    String asString() const;
    float asFloat() const;
    double asDouble() const;
    int64_t asLong() const;
    int32_t asInt() const;
    bool asBoolean() const;
    int8_t asByte() const;
    int16_t asShort() const;
    char16_t asChar() const;
    // Conversions of an array's children.
    std::vector<String> asStringArray() const;
    std::vector<float> asFloatArray() const;
    std::vector<double> asDoubleArray() const;
    std::vector<int64_t> asLongArray() const;
    std::vector<int32_t> asIntArray() const;
    std::vector<bool> asBooleanArray() const;
    std::vector<int8_t> asByteArray() const;
    std::vector<int16_t> asShortArray() const;
    std::vector<char16_t> asCharArray() const;

    bool hasChild(const String& name) const noexcept { return getChild(name) != nullptr; }
    JsonValue* getChild(const String& name) const noexcept;

    // Named lookups with a default.
    String getString(const String& name, const String& defaultValue) const;
    float getFloat(const String& name, float defaultValue) const;
    double getDouble(const String& name, double defaultValue) const;
    int64_t getLong(const String& name, int64_t defaultValue) const;
    int32_t getInt(const String& name, int32_t defaultValue) const;
    bool getBoolean(const String& name, bool defaultValue) const;
    int8_t getByte(const String& name, int8_t defaultValue) const;
    int16_t getShort(const String& name, int16_t defaultValue) const;
    char16_t getChar(const String& name, char16_t defaultValue) const;
    // Named lookups that must succeed.
    String getString(const String& name) const;
    float getFloat(const String& name) const;
    double getDouble(const String& name) const;
    int64_t getLong(const String& name) const;
    int32_t getInt(const String& name) const;
    bool getBoolean(const String& name) const;
    int8_t getByte(const String& name) const;
    int16_t getShort(const String& name) const;
    char16_t getChar(const String& name) const;
    // Indexed lookups that must succeed.
    String getString(int32_t index) const;
    float getFloat(int32_t index) const;
    double getDouble(int32_t index) const;
    int64_t getLong(int32_t index) const;
    int32_t getInt(int32_t index) const;
    bool getBoolean(int32_t index) const;
    int8_t getByte(int32_t index) const;
    int16_t getShort(int32_t index) const;
    char16_t getChar(int32_t index) const;

    ValueType type() const noexcept { return type_; }
    // A number changing between double, long and boolean keeps its value, converted.
    void setType(ValueType type) noexcept;
    bool isArray() const noexcept { return type_ == ValueType::array; }
    bool isObject() const noexcept { return type_ == ValueType::object; }
    bool isString() const noexcept { return type_ == ValueType::stringValue; }
    bool isNumber() const noexcept { return type_ == ValueType::doubleValue || type_ == ValueType::longValue; }
    bool isDouble() const noexcept { return type_ == ValueType::doubleValue; }
    bool isLong() const noexcept { return type_ == ValueType::longValue; }
    bool isBoolean() const noexcept { return type_ == ValueType::booleanValue; }
    bool isNull() const noexcept { return type_ == ValueType::nullValue; }
    bool isValue() const noexcept { return type_ != ValueType::object && type_ != ValueType::array; }

    const String& getName() const noexcept { return name; }
    void setName(const String& n) { name = n; }
    JsonValue* getParent() const noexcept { return parent; }
    JsonValue* getChild() const noexcept { return child.get(); }
    JsonValue* getNext() const noexcept { return next.get(); }
    void setNext(Ref<JsonValue> n) { next = std::move(n); }
    JsonValue* getPrev() const noexcept { return prev; }
    void setPrev(JsonValue* p) noexcept { prev = p; }

    // ArgumentError "name cannot be null." for a null name.
    void addChild(const String& name, Ref<JsonValue> value);
    void addChild(Ref<JsonValue> value);

    void set(const String& value);
    void set(const char16_t* value) { set(String(value)); }
    void set(const char* value) { set(String(value)); }
    void set(double value, const String& text);
    void set(int64_t value, const String& text);
    void set(bool value);

    String toJson(const JsonWriter::OutputType& outputType) const;
    JsonIterator iterator() { return JsonIterator(this); }
    JsonIterator::Iter begin() const noexcept { return JsonIterator::Iter{child.get()}; }
    JsonIterator::Sentinel end() const noexcept { return {}; }
    String trace() const;
    String prettyPrint(const JsonWriter::OutputType& outputType, int32_t singleLineColumns) const;
    String prettyPrint(const PrettyPrintSettings& settings) const;
    void prettyPrint(const JsonWriter::OutputType& outputType, Writer& writer) const;
    // The value's text, prefixed by "name: "; a container printed multi-line. The null
    // string for a nameless null node.
    String toString() const override;

    // Printers refuse nesting deeper than this (SerializationException).
    static constexpr int32_t kMaxPrintDepth = 512;

private:
    // The reader fills the nodes it makes in place.
    friend class JsonReader;

    String conversionError(const char16_t* kind) const;
    [[noreturn]] void cannotConvert(const char16_t* kind) const;
    [[noreturn]] void notArray() const;
    void unlinkChild(JsonValue* node);
    [[gnu::noinline]] void freeLinks() noexcept;
    JsonValue* named(const String& name) const;
    JsonValue* indexed(int32_t index) const;
    // Out: std::u16string or String::Buffer.
    template <class Out>
    void appendJson(Out& out, const JsonWriter::OutputType& type, int32_t depth) const;
    template <class Out>
    void appendPretty(Out& out, const PrettyPrintSettings& settings, int32_t depth) const;
    // line: the caller's scratch text, reused down the tree.
    void writePretty(const JsonWriter::OutputType& type, Writer& writer, int32_t depth, std::u16string& line) const;
    template <class Out>
    void appendScalar(Out& out, const JsonWriter::OutputType& type) const;

    // A short token spares the text's allocation and its freeing; it becomes a String
    // only when asked for.
    void keepToken(std::u16string_view token) {
        if (token.size() > kShortToken) {
            stringValue_ = String(token);
            return;
        }
        for (size_t i = 0; i < token.size(); ++i) token_[i] = static_cast<char>(token[i]);
        tokenLength_ = static_cast<uint8_t>(token.size());
    }
    void releaseTexts() noexcept {
        if (!name.isNull()) name.~String();
        if (!tokenLength_ && !stringValue_.isNull()) stringValue_.~String();
    }
    // The value's text: the short token or stringValue_ (null when none).
    String text() const;
    // Before the text is written: a short token gives way to a null String.
    void dropToken() noexcept;

    union {
        String stringValue_{};
        char token_[kShortToken];  // while tokenLength_ > 0
    };
    // One field for the number: a double node reads the double, a long or boolean node
    // the long.
    union {
        double doubleValue_ = 0;
        int64_t longValue_;
    };
};

}  // namespace ruv::data
