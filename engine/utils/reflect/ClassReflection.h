#pragma once
// Static operations on a type known at run time: look-up by name, tests, creation of
// instances, and look-up of constructors, methods, fields and annotations. Every
// look-up makes new wrappers; callers that need a member repeatedly keep the wrapper.
// Failures of the type information become ReflectionException with the failure as cause.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/reflect/Annotation.h"
#include "engine/utils/reflect/Any.h"
#include "engine/utils/reflect/Constructor.h"
#include "engine/utils/reflect/Field.h"
#include "engine/utils/reflect/Method.h"

#include <vector>

namespace ruv::utils::reflect {

class ClassReflection {
public:
    ClassReflection() = delete;

    // The type registered under that qualified name; "Class not found: <name>".
    static const Class& forName(const String& name);
    static const String& getSimpleName(const Class& type) { return type.getSimpleName(); }
    // Whether the value is an instance of the type or of a subtype (false for null).
    static bool isInstance(const Class& type, const Any& value);
    static bool isAssignableFrom(const Class& type, const Class& other) { return type.isAssignableFrom(other); }
    static bool isMemberClass(const Class& type) { return type.isMemberClass(); }
    static bool isStaticClass(const Class& type) { return (type.getModifiers() & Modifier::Static) != 0; }
    static bool isArray(const Class& type) { return type.isArray(); }
    static bool isPrimitive(const Class& type) { return type.isPrimitive(); }
    static bool isEnum(const Class& type) { return type.isEnum(); }
    static bool isAnnotation(const Class& type) { return type.isAnnotation(); }
    static bool isInterface(const Class& type) { return type.isInterface(); }
    static bool isAbstract(const Class& type) { return (type.getModifiers() & Modifier::Abstract) != 0; }

    // A new instance through the public constructor without parameters: an object, or a
    // boxed value for value types. "Could not instantiate instance of class: <name>";
    // a failure of the constructor itself passes unchanged.
    static Any newInstance(const Class& type);
    template <class T = Object>
    static Ref<T> newObject(const Class& type) {
        return newInstance(type).template as<Ref<T>>();
    }

    static const Class* getComponentType(const Class& type) { return type.getComponentType(); }

    static std::vector<Ref<Constructor>> getConstructors(const Class& type);
    static Ref<Constructor> getConstructor(const Class& type, const std::vector<const Class*>& parameterTypes = {});
    static Ref<Constructor> getDeclaredConstructor(const Class& type,
                                                   const std::vector<const Class*>& parameterTypes = {});

    // The constants in declaration order; null for a type that is no enumeration.
    static const std::vector<const Object*>* getEnumConstants(const Class& type) { return type.getEnumConstants(); }

    static std::vector<Ref<Method>> getMethods(const Class& type);
    static Ref<Method> getMethod(const Class& type, const String& name,
                                 const std::vector<const Class*>& parameterTypes = {});
    static std::vector<Ref<Method>> getDeclaredMethods(const Class& type);
    static Ref<Method> getDeclaredMethod(const Class& type, const String& name,
                                         const std::vector<const Class*>& parameterTypes = {});

    static std::vector<Ref<Field>> getFields(const Class& type);
    static Ref<Field> getField(const Class& type, const String& name);
    static std::vector<Ref<Field>> getDeclaredFields(const Class& type);
    static Ref<Field> getDeclaredField(const Class& type, const String& name);

    static bool isAnnotationPresent(const Class& type, const Class& annotationType);
    static std::vector<Ref<Annotation>> getAnnotations(const Class& type);
    static Ref<Annotation> getAnnotation(const Class& type, const Class& annotationType);
    static std::vector<Ref<Annotation>> getDeclaredAnnotations(const Class& type);
    static Ref<Annotation> getDeclaredAnnotation(const Class& type, const Class& annotationType);

    static const std::vector<const Class*>& getInterfaces(const Class& type) { return type.getInterfaces(); }
};

}  // namespace ruv::utils::reflect
