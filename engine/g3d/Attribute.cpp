/*
 * Gives each attribute alias one bit of a 64-bit type through a process-wide list, where the alias
 * at position i owns bit i. Entries are appended and never moved or removed, so a type stays valid
 * once handed out. The static functions put the built-in aliases in first and then take the lock,
 * while attribute objects carry their type and its bit index for comparing and hashing.
 */
#include "engine/g3d/Attribute.h"

#include "engine/utils/lang/Throwable.h"

#include <bit>
#include <mutex>
#include <vector>

namespace ruv::g3d {

namespace {

// Leaked on purpose: read from any thread until the process ends.
struct Registry {
    std::mutex lock;
    std::vector<String> aliases;
};

// Made on first use, so a call from another file's static initialiser finds it ready.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

// Fixed order: the kinds' type constants are these bits.
constexpr const char16_t* kBuiltIn[] = {
    u"blended",
    u"diffuseColor", u"specularColor", u"ambientColor", u"emissiveColor", u"reflectionColor",
    u"ambientLightColor", u"fogColor",
    u"shininess", u"alphaTest",
    u"diffuseTexture", u"specularTexture", u"bumpTexture", u"normalTexture", u"ambientTexture",
    u"emissiveTexture", u"reflectionTexture",
    u"directionalLights", u"pointLights", u"spotLights",
};

std::once_flag builtInOnce;

// The registered type of an alias, 0 when none; the caller holds the lock.
int64_t typeLocked(const Registry& r, const String& alias) {
    // The position decides the bit: "shininess" is at index 8, so its type is 256.
    for (size_t i = 0; i < r.aliases.size(); i++)
        if (r.aliases[i] == alias) return int64_t(1) << i;
    return 0;
}

void ensureBuiltIn() {
    // Threads arriving during the first call wait until the list is filled. The callback takes the
    // registry lock, which is not recursive, so callers must run this before locking.
    std::call_once(builtInOnce, [] {
        auto& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        for (const char16_t* alias : kBuiltIn) r.aliases.emplace_back(alias);
    });
}

}  // namespace

void Attribute::registerBuiltInTypes() { ensureBuiltIn(); }

int64_t Attribute::getAttributeType(const String& alias) {
    ensureBuiltIn();
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return typeLocked(r, alias);
}

String Attribute::getAttributeAlias(int64_t type) {
    if (type == 0) return String();
    ensureBuiltIn();
    // With several bits set the lowest one decides: 6 has bits 1 and 2 and yields "diffuseColor".
    const int idx = std::countr_zero(static_cast<uint64_t>(type));
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return static_cast<size_t>(idx) < r.aliases.size() ? r.aliases[static_cast<size_t>(idx)] : String();
}

int32_t Attribute::registeredTypeCount() {
    ensureBuiltIn();
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return static_cast<int32_t>(r.aliases.size());
}

int64_t Attribute::registerAlias(const String& alias) {
    ensureBuiltIn();
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // Search and append share one lock, so two threads registering the same alias get the same
    // type. A known alias is still answered when the list is full.
    if (const int64_t known = typeLocked(r, alias)) return known;
    if (r.aliases.size() >= static_cast<size_t>(kMaxTypes))
        throw RuvRuntimeException(String(u"Too many attribute types, cannot register: ") + alias);
    r.aliases.push_back(alias);
    // The first alias after the 20 built-in ones gets bit 20, which is 1048576.
    return int64_t(1) << (r.aliases.size() - 1);
}

// A type of 0 has no bit set and gives a typeBit of 64.
Attribute::Attribute(int64_t type)
    : type(type), typeBit(std::countr_zero(static_cast<uint64_t>(type))) {}

bool Attribute::equals(const Object* other) const {
    if (other == nullptr) return false;
    if (other == this) return true;
    auto* a = dynamic_cast<const Attribute*>(other);
    if (a == nullptr || a->type != type) return false;
    return equals(*a);
}

// Field comparison, not hash comparison: two different values may share a hash.
bool Attribute::equals(const Attribute& other) const { return typeid(*this) == typeid(other); }

int32_t Attribute::hashCode() const { return static_cast<int32_t>(7489u * static_cast<uint32_t>(typeBit)); }

String Attribute::toString() const { return getAttributeAlias(type); }

int32_t Attribute::compareTypes(const Attribute& other) const {
    // Compared rather than subtracted, since a 64-bit difference could lose its sign when cut to
    // int32_t.
    return type < other.type ? -1 : (type > other.type ? 1 : 0);
}

}  // namespace ruv::g3d
