#pragma once
// Type descriptors, compared by identity. Every C++ type has one, made on first
// request; registration (at start-up, from explicit functions next to each class)
// gives it its dotted name, supertypes and, at higher levels, its members.
// The members themselves (fields, methods, constructors) are described in
// engine/utils/reflect/Members.h; the registration DSL is engine/utils/reflect/Define.h.
// See docs/CONVENTIONS.md, "Reflection".

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <atomic>
#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace ruv {
namespace utils::reflect {
struct FieldInfo;
struct MethodInfo;
struct CtorInfo;
struct ArrayOps;
class ContainerFace;
namespace detail {
struct ClassEditor;
}
}  // namespace utils::reflect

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
            if (!c.instanceTest_.load(std::memory_order_acquire)) c.installInstanceTest(&testInstance<T>);
        }
        return c;
    }
    // A registered class by its qualified name, or null.
    static const Class* forName(const String& name);

    // Dotted qualified name ("ruv.utils.Array", "cz.pelnor.velmoria.util.Point");
    // unregistered types get their C++ name with "::" written as ".".
    const String& getName() const noexcept { return name_; }
    const String& getSimpleName() const noexcept { return simpleName_; }
    // "class <name>", "interface <name>", or the bare name of a primitive type.
    String toString() const;
    const Class* getSuperclass() const noexcept { return superclass_; }
    // The interfaces this type names itself, in the order it names them.
    const std::vector<const Class*>& getInterfaces() const noexcept { return interfaces_; }
    const std::type_info& typeInfo() const noexcept { return *type_; }
    bool isRegistered() const noexcept { return registered_; }

    // True when this is c or a registered supertype of c (the root object type is a
    // supertype of every non-primitive type).
    bool isAssignableFrom(const Class& c) const;
    // True when o is non-null and its dynamic type is this type or a subtype.
    bool isInstance(const Object* o) const;

    // Modifier bits (reflect::Modifier) and kind flags.
    uint32_t getModifiers() const noexcept { return modifiers_; }
    bool isInterface() const noexcept { return kind_ & kInterface; }
    bool isArray() const noexcept { return kind_ & kArray; }
    bool isPrimitive() const noexcept { return kind_ & kPrimitive; }
    bool isEnum() const noexcept { return kind_ & kEnum; }
    bool isAnnotation() const noexcept { return kind_ & kAnnotation; }
    // Declared inside another type (a '$' in the registered name).
    bool isMemberClass() const noexcept { return kind_ & kMember; }
    // An annotation type whose annotations are inherited by subclasses of the annotated type.
    bool isInheritedAnnotation() const noexcept { return kind_ & kInheritedAnnotation; }
    // An engine container with a ContainerFace (see reflect/Members.h).
    bool isContainer() const noexcept { return containerFace_ != nullptr; }

    // Element type of an array type; null otherwise.
    const Class* getComponentType() const noexcept { return componentType_; }
    // The array type whose elements are of this type, when one was registered.
    const Class* getArrayType() const noexcept { return arrayType_; }
    // For an instance of a class template (Array<Ref<Foo>>), the template itself; else null.
    const Class* getRawType() const noexcept { return rawType_; }
    // The type arguments of a class template instance, each resolved to a plain type
    // (a parameterised argument gives its raw type); null entries are not resolvable.
    const std::vector<const Class*>& getTypeArguments() const noexcept { return typeArguments_; }

    // Members declared by this type itself, in declaration order.
    const std::vector<const utils::reflect::FieldInfo*>& getDeclaredFieldInfos() const noexcept { return fields_; }
    const std::vector<const utils::reflect::MethodInfo*>& getDeclaredMethodInfos() const noexcept { return methods_; }
    const std::vector<const utils::reflect::CtorInfo*>& getDeclaredCtorInfos() const noexcept { return ctors_; }
    // Annotation instances this type declares (inherited ones: reflect::annotationsOf).
    const std::vector<Ref<Object>>& getDeclaredAnnotationList() const noexcept { return annotations_; }
    // Enumeration constants in declaration order; null for a type that is no enumeration.
    const std::vector<const Object*>* getEnumConstants() const noexcept {
        return isEnum() ? &enumConstants_ : nullptr;
    }
    const utils::reflect::ArrayOps* arrayOps() const noexcept { return arrayOps_; }
    const utils::reflect::ContainerFace* containerFace() const noexcept { return containerFace_; }

    // Registration, before the registry is read from several threads.
    static Class& registerType(const std::type_info& type, const String& qualifiedName, const Class* superclass,
                               std::vector<const Class*> interfaces = {});
    template <class T>
    static Class& registerType(const String& qualifiedName, const Class* superclass,
                               std::vector<const Class*> interfaces = {}) {
        of<T>();
        return registerType(typeid(T), qualifiedName, superclass, std::move(interfaces));
    }

private:
    friend struct utils::reflect::detail::ClassEditor;
    enum : uint32_t {
        kInterface = 1,
        kArray = 2,
        kPrimitive = 4,
        kEnum = 8,
        kAnnotation = 16,
        kMember = 32,
        kInheritedAnnotation = 64,
    };

    explicit Class(const std::type_info& type);
    using InstanceTest = bool (*)(const Object*);
    template <class T>
    static bool testInstance(const Object* o) {
        return dynamic_cast<const T*>(o) != nullptr;
    }
    void installInstanceTest(InstanceTest t) const;
    // Gives the registered name up (back to the C++ name), for a name that moves to another type.
    void forgetName();

    const std::type_info* type_;
    String name_;
    String simpleName_;
    const Class* superclass_ = nullptr;
    std::vector<const Class*> interfaces_;
    bool registered_ = false;
    mutable std::atomic<InstanceTest> instanceTest_{nullptr};

    uint32_t modifiers_ = 0;
    uint32_t kind_ = 0;
    const Class* componentType_ = nullptr;
    const Class* arrayType_ = nullptr;
    const Class* rawType_ = nullptr;
    std::vector<const Class*> typeArguments_;
    const utils::reflect::ArrayOps* arrayOps_ = nullptr;
    const utils::reflect::ContainerFace* containerFace_ = nullptr;
    std::vector<const utils::reflect::FieldInfo*> fields_;
    std::vector<const utils::reflect::MethodInfo*> methods_;
    std::vector<const utils::reflect::CtorInfo*> ctors_;
    std::vector<Ref<Object>> annotations_;
    std::vector<const Object*> enumConstants_;
};

// Readable C++ name of a type ("ruv::utils::Array<int>").
std::string demangle(const char* mangled);

}  // namespace ruv
