#pragma once
// A compact, type-revealing dump of a JSON tree for table-driven tests:
// objects {name=value,...}, arrays [..], longs 7L, doubles 1.5D, strings 'x',
// true/false, null; no tree at all is <none>.

#include "engine/data/JsonValue.h"

#include <string>

namespace ruv::data::test {

inline std::string describe(const JsonValue* v) {
    if (!v) return "<none>";
    std::string out;
    switch (v->type()) {
        case JsonValue::ValueType::object:
        case JsonValue::ValueType::array: {
            bool obj = v->isObject();
            out += obj ? "{" : "[";
            for (JsonValue* c = v->child.get(); c; c = c->next.get()) {
                if (obj) out += c->name.toUtf8() + "=";
                out += describe(c);
                if (c->next) out += ",";
            }
            out += obj ? "}" : "]";
            return out;
        }
        case JsonValue::ValueType::stringValue: return "'" + v->asString().toUtf8() + "'";
        case JsonValue::ValueType::doubleValue: return num::toStdString(v->asDouble()) + "D";
        case JsonValue::ValueType::longValue: return std::to_string(v->asLong()) + "L";
        case JsonValue::ValueType::booleanValue: return v->asBoolean() ? "true" : "false";
        case JsonValue::ValueType::nullValue: return "null";
    }
    return "?";
}

}  // namespace ruv::data::test
