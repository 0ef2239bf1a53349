#pragma once
// A compact UTF-8 JSON generator writing into a byte string, and the bounded value
// writer every part of a report goes through: long texts, lists and maps are cut,
// nesting stops at a fixed depth, and values without a JSON form fall back to their
// text form, so a report stays small and always ends.

#include "app/reporting/marshaller/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::reporting {

class JsonGenerator {
public:
    explicit JsonGenerator(std::string& out) : out_(out) {}
    void startObject();
    void endObject();
    void startArray();
    void endArray();
    void fieldName(const std::string& name);
    void string(const std::string& text);
    void string(const std::optional<std::string>& text);
    void number(int64_t v);
    // Non-finite numbers have no JSON form: written as the texts "NaN", "Infinity".
    void number(double v);
    void boolean(bool v);
    void null();

private:
    void beforeValue();
    void quote(const std::string& text);
    std::string& out_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool afterName_ = false;
};

class BeaconJsonGenerator {
public:
    static constexpr int32_t MAX_LENGTH_LIST = 10;
    static constexpr int32_t MAX_LENGTH_STRING = 400;
    static constexpr int32_t MAX_NESTING = 3;
    static constexpr int32_t MAX_SIZE_MAP = 50;
    static constexpr const char* ELIDED = "...";
    static constexpr const char* RECURSION_LIMIT_HIT = "<recursion limit hit>";

    explicit BeaconJsonGenerator(JsonGenerator& generator) : generator_(generator) {}
    void setMaxLengthList(int32_t n) { maxLengthList_ = n; }
    void setMaxLengthString(int32_t n) { maxLengthString_ = n; }
    void setMaxSizeMap(int32_t n) { maxSizeMap_ = n; }
    void setMaxNesting(int32_t n) { maxNesting_ = n; }

    // Any value with the limits, starting at nesting level 0.
    void writeObject(const Value& value) { writeObject(value, 0); }

    // Everything else passes straight through.
    JsonGenerator& raw() { return generator_; }
    void startObject() { generator_.startObject(); }
    void endObject() { generator_.endObject(); }
    void startArray() { generator_.startArray(); }
    void endArray() { generator_.endArray(); }
    void fieldName(const std::string& n) { generator_.fieldName(n); }
    void string(const std::optional<std::string>& s) { generator_.string(s); }
    void number(int64_t v) { generator_.number(v); }
    void boolean(bool v) { generator_.boolean(v); }
    void null() { generator_.null(); }
    void stringField(const std::string& n, const std::optional<std::string>& s) {
        generator_.fieldName(n);
        generator_.string(s);
    }
    void objectField(const std::string& n, const Value& v) {
        generator_.fieldName(n);
        writeObject(v);
    }

private:
    void writeObject(const Value& value, int32_t level);
    JsonGenerator& generator_;
    int32_t maxLengthList_ = MAX_LENGTH_LIST;
    int32_t maxLengthString_ = MAX_LENGTH_STRING;
    int32_t maxNesting_ = MAX_NESTING;
    int32_t maxSizeMap_ = MAX_SIZE_MAP;
};

}  // namespace velmoria::reporting
