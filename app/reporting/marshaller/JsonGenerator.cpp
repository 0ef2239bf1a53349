#include "app/reporting/marshaller/JsonGenerator.h"

#include "app/reporting/util/Util.h"

#include <charconv>
#include <cmath>

namespace velmoria::reporting {

void JsonGenerator::beforeValue() {
    if (afterName_) {
        afterName_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_.push_back(',');
        first_.back() = false;
    }
}

void JsonGenerator::startObject() {
    beforeValue();
    out_.push_back('{');
    first_.push_back(true);
}

void JsonGenerator::endObject() {
    out_.push_back('}');
    if (!first_.empty()) first_.pop_back();
}

void JsonGenerator::startArray() {
    beforeValue();
    out_.push_back('[');
    first_.push_back(true);
}

void JsonGenerator::endArray() {
    out_.push_back(']');
    if (!first_.empty()) first_.pop_back();
}

void JsonGenerator::fieldName(const std::string& name) {
    beforeValue();
    quote(name);
    out_.push_back(':');
    afterName_ = true;
}

void JsonGenerator::string(const std::string& raw) {
    beforeValue();
    quote(raw);
}

void JsonGenerator::quote(const std::string& raw) {
    std::string text = Util::sanitizeUtf8(raw);
    out_.push_back('"');
    static const char hex[] = "0123456789abcdef";
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            default:
                if (c < 0x20) {
                    out_ += "\\u00";
                    out_.push_back(hex[c >> 4]);
                    out_.push_back(hex[c & 15]);
                } else {
                    out_.push_back(ch);
                }
        }
    }
    out_.push_back('"');
}

void JsonGenerator::string(const std::optional<std::string>& text) {
    if (text)
        string(*text);
    else
        null();
}

void JsonGenerator::number(int64_t v) {
    beforeValue();
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void JsonGenerator::number(double v) {
    if (!std::isfinite(v)) {
        string(std::string(std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity"));
        return;
    }
    beforeValue();
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, r.ptr);
    // Keep a floating value recognisable as one.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    out_ += text;
}

void JsonGenerator::boolean(bool v) {
    beforeValue();
    out_ += v ? "true" : "false";
}

void JsonGenerator::null() {
    beforeValue();
    out_ += "null";
}

void BeaconJsonGenerator::writeObject(const Value& value, int32_t level) {
    if (level >= maxNesting_) {
        generator_.string(std::string(RECURSION_LIMIT_HIT));
        return;
    }
    switch (value.kind()) {
        case Value::Kind::Null: generator_.null(); return;
        case Value::Kind::Map: {
            generator_.startObject();
            int32_t n = 0;
            for (const auto& [key, v] : *value.asMap()) {
                if (n++ >= maxSizeMap_) break;
                generator_.fieldName(key ? Util::trimString(*key, static_cast<size_t>(maxLengthString_)) : "null");
                writeObject(v, level + 1);
            }
            generator_.endObject();
            return;
        }
        case Value::Kind::List: {
            generator_.startArray();
            int32_t n = 0;
            for (const Value& v : *value.asList()) {
                if (n++ >= maxLengthList_) {
                    generator_.string(std::string(ELIDED));
                    break;
                }
                writeObject(v, level + 1);
            }
            generator_.endArray();
            return;
        }
        case Value::Kind::Text:
            generator_.string(Util::trimString(value.asText(), static_cast<size_t>(maxLengthString_)));
            return;
        case Value::Kind::Bool: generator_.boolean(value.asBool()); return;
        case Value::Kind::Integer: generator_.number(value.asInteger()); return;
        case Value::Kind::Floating: generator_.number(value.asFloating()); return;
        case Value::Kind::Object: {
            std::string text;
            try {
                text = Util::trimString(value.objectText(), static_cast<size_t>(maxLengthString_));
            } catch (...) {
                text = "<exception calling toString on object>";
            }
            generator_.string(text);
            return;
        }
    }
}

}  // namespace velmoria::reporting
