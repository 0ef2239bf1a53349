/*
 * Keeps one shared map from names to colours and fills it on first access. Lookups and stores go
 * through filledTable(), which runs reset() once, while reset() itself works on the bare table().
 * Callers of get() and put() receive copies, but getColors() hands out the live map.
 */
#include "engine/graphics/Colors.h"

namespace ruv::graphics {

namespace {

utils::ObjectMap<String, Color>& table() {
    // Leaked on purpose: the table outlives static destruction under running threads.
    static auto* colors = [] {
        auto* map = new utils::ObjectMap<String, Color>();
        // The static pointer holds this reference for the life of the process.
        map->retain();
        return map;
    }();
    return *colors;
}

utils::ObjectMap<String, Color>& filledTable() {
    // A function-local static runs its initialiser once, so later calls do not wipe colours that
    // were added.
    static const bool filled = [] {
        Colors::reset();
        return true;
    }();
    (void)filled;
    return table();
}

}  // namespace

utils::ObjectMap<String, Color>& Colors::getColors() { return filledTable(); }

std::optional<Color> Colors::get(const String& name) {
    auto& map = filledTable();
    // The check tells an unknown name apart from a stored colour.
    if (!map.containsKey(name)) return std::nullopt;
    return map.get(name);
}

std::optional<Color> Colors::put(const String& name, const Color& color) {
    auto& map = filledTable();
    std::optional<Color> previous;
    // The old colour has to be copied out before put() replaces it.
    if (map.containsKey(name)) previous = map.get(name);
    map.put(name, color);
    return previous;
}

void Colors::reset() {
    // Must be table(), not filledTable(): the first fill calls reset() while the static there is
    // still being initialised, and entering it again would be undefined.
    auto& map = table();
    // Names added through put() are lost here too.
    map.clear();
    map.put(u"CLEAR", Color::CLEAR);
    map.put(u"BLACK", Color::BLACK);
    map.put(u"WHITE", Color::WHITE);
    map.put(u"LIGHT_GRAY", Color::LIGHT_GRAY);
    map.put(u"GRAY", Color::GRAY);
    map.put(u"DARK_GRAY", Color::DARK_GRAY);
    map.put(u"BLUE", Color::BLUE);
    map.put(u"NAVY", Color::NAVY);
    map.put(u"ROYAL", Color::ROYAL);
    map.put(u"SLATE", Color::SLATE);
    map.put(u"SKY", Color::SKY);
    map.put(u"CYAN", Color::CYAN);
    map.put(u"TEAL", Color::TEAL);
    map.put(u"GREEN", Color::GREEN);
    map.put(u"CHARTREUSE", Color::CHARTREUSE);
    map.put(u"LIME", Color::LIME);
    map.put(u"FOREST", Color::FOREST);
    map.put(u"OLIVE", Color::OLIVE);
    map.put(u"YELLOW", Color::YELLOW);
    map.put(u"GOLD", Color::GOLD);
    map.put(u"GOLDENROD", Color::GOLDENROD);
    map.put(u"ORANGE", Color::ORANGE);
    map.put(u"BROWN", Color::BROWN);
    map.put(u"TAN", Color::TAN);
    map.put(u"FIREBRICK", Color::FIREBRICK);
    map.put(u"RED", Color::RED);
    map.put(u"SCARLET", Color::SCARLET);
    map.put(u"CORAL", Color::CORAL);
    map.put(u"SALMON", Color::SALMON);
    map.put(u"PINK", Color::PINK);
    map.put(u"MAGENTA", Color::MAGENTA);
    map.put(u"PURPLE", Color::PURPLE);
    map.put(u"VIOLET", Color::VIOLET);
    map.put(u"MAROON", Color::MAROON);
}

}  // namespace ruv::graphics
