#include "engine/utils/lang/Class.h"

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/Throwable.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace ruv {

namespace utils::reflect::detail {
// Registers the language's own types (primitives, boxed scalars, String, Object and
// their arrays); defined next to the registration DSL.
void registerBuiltins();
}  // namespace utils::reflect::detail

namespace {
struct Registry {
    std::shared_mutex lock;
    std::unordered_map<std::type_index, std::unique_ptr<Class>> byType;
    std::unordered_map<String, Class*> byName;
};

Registry& registry() {
    // Never destroyed: descriptors are read by threads that may outlive static destruction.
    static Registry* r = new Registry();
    return *r;
}

// The built-in types are registered on first use of the registry, so that their
// names are the same whatever is asked first. The registering thread itself goes
// through while it registers.
std::atomic<bool> booted{false};
thread_local bool booting = false;

void ensureBooted() {
    if (booted.load(std::memory_order_acquire) || booting) return;
    static std::once_flag once;
    std::call_once(once, [] {
        booting = true;
        utils::reflect::detail::registerBuiltins();
        booting = false;
        booted.store(true, std::memory_order_release);
    });
}

String dottedName(const std::type_info& type) {
    std::string s = demangle(type.name());
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return String::fromUtf8(out);
}

String simpleNameOf(const String& dotted) {
    // The part after the last '.' or '$' outside template arguments.
    int32_t depth = 0, start = 0;
    for (int32_t i = 0; i < dotted.length(); ++i) {
        char16_t c = dotted.data()[i];
        if (c == u'<') ++depth;
        else if (c == u'>') --depth;
        else if (depth == 0 && (c == u'.' || c == u'$')) start = i + 1;
    }
    return dotted.substring(start);
}
}  // namespace

std::string demangle(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : mangled;
    std::free(d);
    return s;
}

Class::Class(const std::type_info& type) : type_(&type), name_(dottedName(type)), simpleName_(simpleNameOf(name_)) {}

const Class& Class::forType(const std::type_info& type) {
    ensureBooted();
    Registry& r = registry();
    std::type_index key(type);
    {
        std::shared_lock lk(r.lock);
        auto it = r.byType.find(key);
        if (it != r.byType.end()) return *it->second;
    }
    std::unique_lock lk(r.lock);
    auto& slot = r.byType[key];
    if (!slot) slot.reset(new Class(type));
    return *slot;
}

const Class* Class::forName(const String& name) {
    ensureBooted();
    Registry& r = registry();
    std::shared_lock lk(r.lock);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

Class& Class::registerType(const std::type_info& type, const String& qualifiedName, const Class* superclass,
                           std::vector<const Class*> interfaces) {
    Class& c = const_cast<Class&>(forType(type));
    Registry& r = registry();
    std::unique_lock lk(r.lock);
    // Look-up by name must give one type: a second type under a taken name is refused.
    auto taken = r.byName.find(qualifiedName);
    if (taken != r.byName.end() && taken->second != &c)
        throw ArgumentError(String(u"class name already registered: ") + qualifiedName + u" (" +
                            String::fromUtf8(demangle(type.name())) + u")");
    if (c.registered_ && c.name_ != qualifiedName) {
        auto it = r.byName.find(c.name_);
        if (it != r.byName.end() && it->second == &c) r.byName.erase(it);
    }
    c.name_ = qualifiedName;
    c.simpleName_ = simpleNameOf(qualifiedName);
    c.superclass_ = superclass;
    c.interfaces_ = std::move(interfaces);
    c.registered_ = true;
    // A '$' after the last '.' marks a type declared inside another one.
    int32_t dot = qualifiedName.lastIndexOf(u'.');
    if (qualifiedName.indexOf(u'$', dot + 1) >= 0) c.kind_ |= kMember;
    else c.kind_ &= ~kMember;
    r.byName[qualifiedName] = &c;
    return c;
}

void Class::forgetName() {
    Registry& r = registry();
    std::unique_lock lk(r.lock);
    auto it = r.byName.find(name_);
    if (it != r.byName.end() && it->second == this) r.byName.erase(it);
    registered_ = false;
    name_ = dottedName(*type_);
    simpleName_ = simpleNameOf(name_);
}

void Class::installInstanceTest(InstanceTest t) const { instanceTest_.store(t, std::memory_order_release); }

String Class::toString() const {
    if (isPrimitive()) return name_;
    return (isInterface() ? String(u"interface ") : String(u"class ")) + name_;
}

bool Class::isAssignableFrom(const Class& c) const {
    if (this == &c) return true;
    // The root object type is above every reference type, interfaces included.
    if (!superclass_ && !isInterface() && !isPrimitive() && typeid(Object) == *type_) return !c.isPrimitive();
    if (c.superclass_ && isAssignableFrom(*c.superclass_)) return true;
    for (const Class* i : c.interfaces_)
        if (i && isAssignableFrom(*i)) return true;
    // An instance of a class template is an instance of the template.
    if (c.rawType_ && c.rawType_ != &c && isAssignableFrom(*c.rawType_)) return true;
    return false;
}

bool Class::isInstance(const Object* o) const {
    if (!o) return false;
    if (InstanceTest t = instanceTest_.load(std::memory_order_acquire)) return t(o);
    return isAssignableFrom(o->getClass());
}

}  // namespace ruv
