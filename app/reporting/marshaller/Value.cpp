/*
 * Gives a Value its text form and compares two Values, both by switching on the kind, which
 * decides the storage field that may be read.
 */
#include "app/reporting/marshaller/Value.h"

#include <charconv>

namespace velmoria::reporting {

std::string Value::toString() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Bool: return asBool() ? "true" : "false";
        case Kind::Integer: return std::to_string(integer_);
        case Kind::Floating: {
            char buf[64];
            // Writes the shortest text that reads back to the same double: 0.1 gives "0.1", 1.0
            // gives "1". That always fits in 64 bytes.
            auto r = std::to_chars(buf, buf + sizeof buf, floating_);
            return std::string(buf, r.ptr);
        }
        case Kind::Text: return *text_;
        // Gives the size only, so a list that contains itself still ends.
        case Kind::List: return "[list of " + std::to_string(list_->size()) + "]";
        case Kind::Map: return "{map of " + std::to_string(map_->size()) + "}";
        case Kind::Object:
            try {
                return objectText();
            } catch (...) {
                return "<exception calling toString on object>";
            }
    }
    return "null";
}

bool Value::operator==(const Value& o) const {
    // Kinds are not converted: integer 1 and floating 1.0 differ.
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool:
        case Kind::Integer: return integer_ == o.integer_;
        case Kind::Floating: return floating_ == o.floating_;
        case Kind::Text: return *text_ == *o.text_;
        // The pointer test settles a shared list without walking its elements.
        case Kind::List: return list_ == o.list_ || *list_ == *o.list_;
        case Kind::Map: return map_ == o.map_ || *map_ == *o.map_;
        // Compared by identity: equal text is not enough.
        case Kind::Object: return object_ == o.object_;
    }
    return false;
}

}  // namespace velmoria::reporting
