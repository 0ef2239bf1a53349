#pragma once
// Streaming JSON emitter: wraps a character stream and writes brackets, colons and
// commas itself. Never writes whitespace. Three dialects (OutputType) differ only in
// when names and values may stand without double quotes.

#include "engine/data/Streams.h"
#include "engine/utils/lang/Numbers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ruv::data {

class JsonWriter : public Writer {
public:
    // An enumeration with behaviour: one static instance per constant, compared by address.
    class OutputType {
    public:
        static const OutputType json;
        static const OutputType script;
        static const OutputType minimal;

        const String& name() const noexcept { return name_; }
        int32_t ordinal() const noexcept { return ordinal_; }
        static const std::vector<const OutputType*>& values();
        // The constant of that exact name, or ArgumentError.
        static const OutputType& valueOf(const String& name);

        // Text to write for a string value (the null string gives "null").
        String quoteValue(const String& value) const;
        // Numbers and booleans are written bare in every dialect.
        String quoteValue(int64_t v) const { return num::toString(v); }
        String quoteValue(int32_t v) const { return num::toString(v); }
        String quoteValue(double v) const { return num::toString(v); }
        String quoteValue(float v) const { return num::toString(v); }
        String quoteValue(bool v) const { return num::toString(v); }
        String quoteValue(const char16_t* v) const { return quoteValue(String(v)); }
        String quoteValue(const char* v) const { return quoteValue(String(v)); }
        String quoteName(const String& name) const;

        // Appending forms used by the printers and the writer (no temporary strings).
        void appendValue(std::u16string& out, std::u16string_view value, bool isNull = false) const;
        void appendName(std::u16string& out, std::u16string_view name) const;
        void appendValue(String::Buffer& out, std::u16string_view value, bool isNull = false) const;
        void appendName(String::Buffer& out, std::u16string_view name) const;

        OutputType(const OutputType&) = delete;
        OutputType& operator=(const OutputType&) = delete;

    private:
        OutputType(const char16_t* name, int32_t ordinal) : name_(name), ordinal_(ordinal) {}
        String name_;
        int32_t ordinal_;
    };

    // One open container.
    struct JsonObject {
        bool array;
        bool needsComma = false;
    };

    explicit JsonWriter(Ref<Writer> writer) : writer_(std::move(writer)) {}

    // The wrapped stream operations.
    using Writer::write;
    void write(const char16_t* buf, int32_t off, int32_t len) override { writer_->write(buf, off, len); }
    void flush() override { writer_->flush(); }
    // Closes every open container, then the wrapped stream.
    void close() override;

    Writer* getWriter() const noexcept { return writer_.get(); }
    void setOutputType(const OutputType& type) noexcept { outputType_ = &type; }
    const OutputType& getOutputType() const noexcept { return *outputType_; }
    void setQuoteLongValues(bool quote) noexcept { quoteLongValues_ = quote; }

    JsonWriter& name(const String& name);
    JsonWriter& object();
    JsonWriter& array();
    // value(Object): null, text, numbers and booleans. 64-bit integers and doubles are
    // the wide numbers that quoteLongValues writes as text.
    JsonWriter& value(std::nullptr_t);
    JsonWriter& value(const String& v);
    JsonWriter& value(const char16_t* v) { return value(String(v)); }
    JsonWriter& value(const char* v) { return value(String(v)); }
    JsonWriter& value(char16_t v);
    JsonWriter& value(bool v);
    JsonWriter& value(int32_t v);
    JsonWriter& value(int16_t v) { return value(static_cast<int32_t>(v)); }
    JsonWriter& value(int8_t v) { return value(static_cast<int32_t>(v)); }
    JsonWriter& value(int64_t v);
    JsonWriter& value(float v);
    JsonWriter& value(double v);
    // A value already rendered as JSON.
    JsonWriter& json(const String& json);
    JsonWriter& object(const String& n) { return name(n).object(); }
    JsonWriter& array(const String& n) { return name(n).array(); }
    template <class V>
    JsonWriter& set(const String& n, const V& v) { return name(n).value(v); }
    JsonWriter& json(const String& n, const String& json) { return name(n).json(json); }
    JsonWriter& pop();

    int32_t depth() const noexcept { return static_cast<int32_t>(stack_.size()); }

    // Appends num::toString's text of a number without a temporary String.
    static void appendNumber(std::u16string& out, int64_t v);
    static void appendNumber(std::u16string& out, double v);
    static void appendNumber(std::u16string& out, float v);
    static void appendNumber(String::Buffer& out, int64_t v);
    static void appendNumber(String::Buffer& out, double v);
    static void appendNumber(String::Buffer& out, float v);

private:
    void requireCommaOrName();
    void raw(std::u16string_view s) { writer_->write(s); }
    JsonWriter& open(bool isArray);
    // Writes a whole number whose double value equals its long value.
    JsonWriter& writeLongValue(int64_t v, bool wide);
    template <class N>
    JsonWriter& writeNumber(N v, bool quoted);
    JsonWriter& writeRendered(std::u16string_view text);
    JsonWriter& writeText(std::u16string_view text, bool isNull);

    Ref<Writer> writer_;
    std::vector<JsonObject> stack_;
    bool named_ = false;
    const OutputType* outputType_ = &OutputType::json;
    bool quoteLongValues_ = false;
    // The text of one call, reused: one write per call and no allocation per value.
    std::u16string scratch_;
};

}  // namespace ruv::data
