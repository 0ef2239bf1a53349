/*
 * Keeps a process-wide table from screen class to constructor factories and builds screens from
 * it, turning failures into an error line and a null result. Registration and lookup share one
 * mutex, and a screen can be built only after its constructor has been registered. Apart from
 * that, stateless helpers parse checksum text, rewrite asset paths and copy the pixels of a
 * texture region into a table indexed by column first.
 */
#include "app/shell/Utility.h"

#include "app/shell/Log.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureData.h"

#include <map>
#include <mutex>

namespace velmoria::shell {

using ruv::Class;
using ruv::make;
using ruv::Ref;
using ruv::String;

namespace {

struct ScreenConstructor {
    std::vector<const Class*> parameterTypes;
    Utility::Factory factory;
};

std::mutex registryLock;
// The map is created on first use, so a registration from another file's static initializer finds
// it ready. Callers hold registryLock for as long as they use the reference.
std::map<const Class*, std::vector<ScreenConstructor>>& registry() {
    static std::map<const Class*, std::vector<ScreenConstructor>> r;
    return r;
}

String classText(const Class* cls) { return cls ? String(u"class ") + cls->getName() : String(u"null"); }

}  // namespace

void Utility::registerScreenConstructor(const Class& cls, std::vector<const Class*> parameterTypes, Factory factory) {
    std::lock_guard lock(registryLock);
    auto& list = registry()[&cls];
    // Registering the same parameter list again replaces the factory, so a class has at most one
    // entry per list and the lookup below at most one match.
    for (ScreenConstructor& c : list)
        if (c.parameterTypes == parameterTypes) {
            c.factory = std::move(factory);
            return;
        }
    list.push_back({std::move(parameterTypes), std::move(factory)});
}

const Class* Utility::findScreenClass(const String& name) {
    std::lock_guard lock(registryLock);
    for (auto& [cls, list] : registry())
        if (cls->getName() == name) return cls;
    return nullptr;
}

Ref<IVelmoriaScreen> Utility::getScreenForScreenClass(const Class* screenClass, const Ref<ScreenState>& initialState,
                                                      const Parameters& parameters) {
    std::vector<const Class*> types;
    types.reserve(parameters.size());
    // A null parameter has no run-time type and is recorded as null, which matches no constructor
    // added through registerScreen, because those lists hold addresses of real classes.
    for (const Ref<ruv::Object>& p : parameters) types.push_back(p ? &p->getClass() : nullptr);
    // The factory is copied under the lock and called after its release, so a screen constructor
    // may use the registry itself; the mutex is not recursive and would deadlock.
    Factory factory;
    {
        std::lock_guard lock(registryLock);
        auto it = screenClass ? registry().find(screenClass) : registry().end();
        if (it != registry().end())
            for (const ScreenConstructor& c : it->second)
                if (c.parameterTypes == types) factory = c.factory;
    }
    std::exception_ptr failure;
    try {
        if (!factory)
            throw ruv::ReflectionException(String(u"Constructor not found for class: ") + classText(screenClass));
        Ref<IVelmoriaScreen> screen = factory(parameters);
        if (initialState) screen->setInitialState(initialState);
        return screen;
    } catch (const ruv::ReflectionException&) {
        // A ReflectionException thrown by the factory itself also lands here and is logged
        // unchanged.
        failure = std::current_exception();
    } catch (...) {
        // A failure inside the constructor comes back as a reflection failure.
        failure = std::make_exception_ptr(
            ruv::ReflectionException(String(u"Could not instantiate instance of class: ") + classText(screenClass)));
    }
    String list(u"[");
    for (size_t i = 0; i < types.size(); i++) {
        if (i) list = list + u", ";
        list = list + classText(types[i]);
    }
    list = list + u"]";
    Log::err(String(u"Utility"),
             String(u"Cannot instantiate screen class: ") + classText(screenClass) + u" for parameters: " + list,
             failure);
    return nullptr;
}

Ref<Utility::ChecksumMap> Utility::createChecksumMapFromString(const String& text) {
    if (text.isNull()) return nullptr;
    if (text.isEmpty()) throw ruv::ArgumentError(String(u"Empty checksum text"));
    auto map = make<ChecksumMap>();
    std::u16string s = text.toU16();
    size_t start = 0;
    while (true) {
        size_t comma = s.find(u',', start);
        // Trimming removes the space after a comma, but spaces next to the colon stay in the key
        // or value. "a:1, b:2" gives a=1 and b=2; a trailing comma leaves an empty piece, which is
        // refused for having no colon.
        String piece = String(s.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start)).trim();
        std::u16string p = piece.toU16();
        size_t colon = p.find(u':');
        if (colon == std::u16string::npos || p.find(u':', colon + 1) != std::u16string::npos)
            throw ruv::ArgumentError(String(u"Invalid checksum entry: ") + piece);
        String key(p.substr(0, colon));
        if (map->containsKey(key)) throw ruv::ArgumentError(String(u"Duplicate checksum key: ") + key);
        map->put(key, String(p.substr(colon + 1)));
        if (comma == std::u16string::npos) break;
        start = comma + 1;
    }
    return map;
}

String Utility::transformLocalAssetsPath(const String& path) { return path.replace(u'/', u'.'); }

Utility::ColorMap Utility::createColorMap(ruv::g2d::TextureRegion& region) {
    int32_t width = region.getRegionWidth(), height = region.getRegionHeight();
    const Ref<ruv::graphics::TextureData>& data = region.getTexture()->getTextureData();
    Ref<ruv::graphics::Pixmap> pixmap = data->consumePixmap();
    ColorMap map(static_cast<size_t>(width), std::vector<int32_t>(static_cast<size_t>(height)));
    // The region's corner is added to each index, so map[0][0] is the region's first pixel; with
    // x0 = 64, map[3][0] reads texture column 67.
    int32_t x0 = region.getRegionX(), y0 = region.getRegionY();
    for (int32_t i = 0; i < width; i++)
        for (int32_t j = 0; j < height; j++) map[i][j] = pixmap->getPixel(x0 + i, y0 + j);
    // The pixmap is released only when the texture data asks for it, and only after the last pixel
    // has been copied.
    if (data->disposePixmap()) pixmap->dispose();
    return map;
}

Utility::ColorMap Utility::createColorMap(const Ref<ruv::graphics::Texture>& texture) {
    ruv::g2d::TextureRegion region(texture);
    return createColorMap(region);
}

}  // namespace velmoria::shell
