#pragma once
// Type descriptors, compared by identity. Every C++ type has one, made on first
// request; registration (at start-up, from explicit functions next to each class)
// gives it its dotted name, supertypes and, at higher levels, its members.
// See docs/CONVENTIONS.md, "Reflection".

#include "engine/utils/lang/String.h"

#include <typeindex>
#include <typeinfo>
#include <vector>

namespace ruv {

class Object;

class Class {
public:
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    // The descriptor of a C++ type; made unregistered on first request.
    static const Class& forType(const std::type_info& type);
    template <class T>
    static const Class& of() {
        const Class& c = forType(typeid(T));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (!c.instanceTest_) c.installInstanceTest(&testInstance<T>);
        }
        return c;
    }
    // A registered class by its qualified name, or null.
    static const Class* forName(const String& name);

    // Dotted qualified name ("ruv.utils.Array", "cz.pelnor.velmoria.util.Point");
    // unregistered types get their C++ name with "::" written as ".".
    const String& getName() const noexcept { return name_; }
    const String& getSimpleName() const noexcept { return simpleName_; }
    const Class* getSuperclass() const noexcept { return superclass_; }
    const std::vector<const Class*>& getInterfaces() const noexcept { return interfaces_; }
    const std::type_info& typeInfo() const noexcept { return *type_; }
    bool isRegistered() const noexcept { return registered_; }

    // True when this is c or a registered supertype of c.
    bool isAssignableFrom(const Class& c) const;
    // True when o is non-null and its dynamic type is this type or a subtype.
    bool isInstance(const Object* o) const;

    // Registration, before the registry is read from several threads.
    static Class& registerType(const std::type_info& type, const String& qualifiedName, const Class* superclass,
                               std::vector<const Class*> interfaces = {});
    template <class T>
    static Class& registerType(const String& qualifiedName, const Class* superclass,
                               std::vector<const Class*> interfaces = {}) {
        of<T>();
        return registerType(typeid(T), qualifiedName, superclass, std::move(interfaces));
    }

    // Extension point for the reflection module (fields, methods, constructors...).
    struct Details {
        virtual ~Details() = default;
    };
    Details* details() const noexcept { return details_; }
    void setDetails(Details* d) noexcept { details_ = d; }

private:
    explicit Class(const std::type_info& type);
    using InstanceTest = bool (*)(const Object*);
    template <class T>
    static bool testInstance(const Object* o) {
        return dynamic_cast<const T*>(o) != nullptr;
    }
    void installInstanceTest(InstanceTest t) const;

    const std::type_info* type_;
    String name_;
    String simpleName_;
    const Class* superclass_ = nullptr;
    std::vector<const Class*> interfaces_;
    bool registered_ = false;
    mutable InstanceTest instanceTest_ = nullptr;
    Details* details_ = nullptr;
};

// Readable C++ name of a type ("ruv::utils::Array<int>").
std::string demangle(const char* mangled);

}  // namespace ruv
