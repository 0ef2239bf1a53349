#pragma once
// The stored form of an event (unsent report files, disk buffer): our own versioned
// JSON with a fixed schema, at most 1 MiB. Reading refuses anything else.

#include "app/reporting/event/Event.h"

#include <optional>
#include <string>

namespace velmoria::reporting {

class PersistedEvent {
public:
    static constexpr int32_t VERSION = 1;
    static constexpr size_t MAX_BYTES = 1 << 20;
    // Extra values without a stored form (objects) are stored as their text form.
    static std::string write(const Event& event);
    // Null (and why, in error) for text that is not a stored event of this version.
    static EventPtr read(const std::string& text, std::string* error = nullptr);
};

// A minimal strict JSON reader into Value (objects keep their order).
class JsonReader {
public:
    // ruv::ArgumentError on malformed input or nesting deeper than 64.
    static Value parse(const std::string& text);
};

}  // namespace velmoria::reporting
