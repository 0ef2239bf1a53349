#pragma once
// Colors: the process-wide table of named colours. Filled with the 34 constants of
// Color under their upper-case names on first use; names are case-sensitive. The
// table holds copies: changing an entry never changes a Color constant. Main thread
// only (no lock).

#include "engine/graphics/Color.h"
#include "engine/utils/ObjectMap.h"

#include <optional>

namespace ruv::graphics {

class Colors {
public:
    Colors() = delete;

    // The table itself.
    static utils::ObjectMap<String, Color>& getColors();
    // The colour stored under the name, or none.
    static std::optional<Color> get(const String& name);
    // Stores the colour and returns the one stored under the name before, or none.
    static std::optional<Color> put(const String& name, const Color& color);
    // Empties the table and stores the constants again.
    static void reset();
};

}  // namespace ruv::graphics
