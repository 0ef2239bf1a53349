/*
 * Fills in class data for the registry and answers questions about it. The functions in detail
 * give classes their names, superclass and modifiers and keep member records alive. The functions
 * after them collect annotations, fields and methods along the superclasses and interfaces, mostly
 * by calling themselves on the parent types and merging the finished parent lists. What comes
 * first in a list, and which of two matching entries survives, follows from the order in which the
 * levels are merged.
 */
#include "engine/utils/reflect/Members.h"

#include "engine/utils/lang/Enum.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>
#include <memory>

namespace ruv::utils::reflect {

namespace detail {

// Takes ownership and returns a plain pointer that stays valid for the rest of the run. When the
// vector grows it moves the unique_ptrs, not the records they point to.
RecordBase* keepRecord(std::unique_ptr<RecordBase> r) {
    // Leaked with the registry; reachable, so leak checkers stay quiet.
    static auto* records = new std::vector<std::unique_ptr<RecordBase>>();
    records->push_back(std::move(r));
    return records->back().get();
}

// The root type: the superclass given to raw and array classes, and the point where allFields
// stops climbing.
const Class& objectClass() { return Class::of<Object>(); }

void defineType(const Class& c, const String& name, const Class* superclass, Modifiers modifiers) {
    ClassEditor::resetMembers(c);
    Class::registerType(c.typeInfo(), name, superclass, {});
    // A member class gets Static on top of the modifiers passed in: Public (0x1) is stored as 0x9.
    if (c.isMemberClass()) modifiers |= Modifier::Static;
    ClassEditor::setModifiers(c, modifiers);
}

// Registers the raw class under tag on first use. Later calls with the same tag return it
// unchanged, so the first instance seen decides its name.
const Class& rawClass(const Class& instance, const std::type_info& tag) {
    const Class& raw = Class::forType(tag);
    if (!raw.isRegistered()) {
        // "ruv.utils.Array<ruv::Ref<Foo> >" stands for the template "ruv.utils.Array".
        const String& n = instance.getName();
        // The first '<' is the cut, so nested arguments go as well: "A<B<C> >" gives "A". A name
        // without '<' is used whole.
        int32_t lt = n.indexOf(u'<');
        Class::registerType(tag, lt < 0 ? n : n.substring(0, lt), &objectClass(), {});
        ClassEditor::setModifiers(raw, Modifier::Public);
    }
    return raw;
}

namespace {
// Null for a name outside the table, such as "void"; nameArrayClass then returns without naming
// the array.
const char16_t* primitiveCode(const String& name) {
    static const struct {
        const char16_t* name;
        const char16_t* code;
    } codes[] = {{u"boolean", u"Z"}, {u"byte", u"B"}, {u"short", u"S"}, {u"char", u"C"},
                 {u"int", u"I"},     {u"long", u"J"}, {u"float", u"F"}, {u"double", u"D"}};
    for (const auto& c : codes)
        if (name == c.name) return c.code;
    return nullptr;
}
}  // namespace

// A component int gives "[I" and a component a.Foo gives "[La.Foo;". The component needs its own
// final name first, because that name is copied into the array's.
void nameArrayClass(const Class& array, const Class& component) {
    String name;
    if (component.isPrimitive()) {
        const char16_t* code = primitiveCode(component.getName());
        if (!code) return;
        name = String(u"[") + code;
    } else if (component.isArray()) {
        // An array component already has its name in this form, so one more bracket is enough:
        // "[I" becomes "[[I".
        name = String(u"[") + component.getName();
    } else {
        name = String(u"[L") + component.getName() + u";";
    }
    // A repeated call ends here and leaves simple name and modifiers as they are.
    if (array.isRegistered() && array.getName() == name) return;
    // The name follows the component's array type, away from a storage that had it before.
    const Class* previous = Class::forName(name);
    if (previous && previous != &array && previous->getComponentType() == &component)
        ClassEditor::forgetName(*previous);
    Class::registerType(array.typeInfo(), name, &objectClass(), {});
    ClassEditor::clearKind(array, ClassEditor::kMember);
    ClassEditor::setSimpleName(array, component.getSimpleName() + u"[]");
    // The bits add up to 0x411 for every array; the component's own access is not carried over.
    ClassEditor::setModifiers(array, Modifier::Public | Modifier::Final | Modifier::Abstract);
}

}  // namespace detail

void ContainerFace::forEach(const void*, const std::function<void(const Any&)>&) const {
    throw UnsupportedOperationError(String(u"forEach"));
}
void ContainerFace::add(void*, const Any&) const { throw UnsupportedOperationError(String(u"add")); }
void ContainerFace::forEachEntry(const void*, const std::function<void(const Any&, const Any&)>&) const {
    throw UnsupportedOperationError(String(u"forEachEntry"));
}
void ContainerFace::put(void*, const Any&, const Any&) const { throw UnsupportedOperationError(String(u"put")); }

// The result is a borrowed pointer, so the container must be kept alive by its owner while the
// pointer is used.
void* containerOf(const Any& value) {
    if (value.isHandle()) return value.handlePtr();
    // The face of the dynamic class works on the most-derived object.
    if (value.isObject()) return dynamic_cast<void*>(value.getObject().get());
    return nullptr;
}

std::vector<Ref<Object>> annotationsOf(const Class& type) {
    std::vector<Ref<Object>> out;
    if (const Class* s = type.getSuperclass()) {
        // The loop keeps this temporary list alive, so its references can be moved out instead of
        // copied.
        for (Ref<Object>& a : annotationsOf(*s))
            if (a->getClass().isInheritedAnnotation()) out.push_back(std::move(a));
    }
    // A declared annotation replaces an inherited one of the same type in its place.
    for (const Ref<Object>& a : type.getDeclaredAnnotationList()) {
        // Types match by the address of their Class. Inherited [A, B] with own [another B, C]
        // gives [A, the own B, C].
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const Ref<Object>& b) { return &b->getClass() == &a->getClass(); });
        if (same != out.end()) *same = a;
        else out.push_back(a);
    }
    return out;
}

// Matches the exact class only, not a derived one, and skips null entries.
Ref<Object> findAnnotation(const std::vector<Ref<Object>>& list, const Class& annotationType) {
    for (const Ref<Object>& a : list)
        if (a && &a->getClass() == &annotationType) return a;
    return nullptr;
}

// For C derived from B derived from A the chain is C, B, A; walking it backwards emits the fields
// of A, B, C. Fields of the same name at several levels all stay in the list.
std::vector<const FieldInfo*> allFields(const Class& type) {
    std::vector<const Class*> chain;
    const Class& root = detail::objectClass();
    for (const Class* c = &type; c && c != &root; c = c->getSuperclass()) chain.push_back(c);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo* f : (*it)->getDeclaredFieldInfos()) out.push_back(f);
    return out;
}

// Duplicates are dropped by record address, not by name. An interface reached by two paths adds
// its fields once, while a field hidden by an own field of the same name still follows it.
std::vector<const FieldInfo*> publicFields(const Class& type) {
    std::vector<const FieldInfo*> out;
    auto addAll = [&](const std::vector<const FieldInfo*>& list) {
        for (const FieldInfo* f : list)
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    };
    std::vector<const FieldInfo*> own;
    for (const FieldInfo* f : type.getDeclaredFieldInfos())
        if (f->modifiers & Modifier::Public) own.push_back(f);
    addAll(own);
    for (const Class* i : type.getInterfaces()) addAll(publicFields(*i));
    if (const Class* s = type.getSuperclass()) addAll(publicFields(*s));
    return out;
}

// The first record added wins, so the order of the three loops matters: a superclass's method
// beats an interface's declaration of it. Return types are not compared, so an override with a
// narrower result still replaces the base method.
std::vector<const MethodInfo*> publicMethods(const Class& type) {
    std::vector<const MethodInfo*> out;
    auto add = [&](const MethodInfo* m) {
        for (const MethodInfo* o : out)
            if (o == m || (o->name == m->name && o->parameterTypes == m->parameterTypes)) return;
        out.push_back(m);
    };
    for (const MethodInfo* m : type.getDeclaredMethodInfos())
        if (m->modifiers & Modifier::Public) add(m);
    if (const Class* s = type.getSuperclass())
        for (const MethodInfo* m : publicMethods(*s)) add(m);
    for (const Class* i : type.getInterfaces())
        for (const MethodInfo* m : publicMethods(*i)) add(m);
    return out;
}

Any newInstance(const Class& type) {
    for (const CtorInfo* c : type.getDeclaredCtorInfos()) {
        if (!c->parameterTypes.empty()) continue;
        if (!(c->modifiers & Modifier::Public)) throw IllegalAccessError(type.getName());
        try {
            return c->newInstance({});
        } catch (const InvocationTargetError& e) {
            // As the platform's own newInstance: the constructor's failure passes unchanged.
            std::rethrow_exception(e.getCause());
        }
    }
    // Reached when no constructor is registered or each one takes parameters.
    throw InstantiationError(type.getName());
}

// The type is checked before the name, so a null name on a type that is no enum reports the type.
const Object* enumValueOf(const Class& type, const String& name) {
    const std::vector<const Object*>* constants = type.getEnumConstants();
    if (!constants) throw ArgumentError(type.getName() + u" is not an enum type");
    if (name.isNull()) throw NullPointerError(String(u"Name is null"));
    for (const Object* c : *constants)
        if (static_cast<const EnumBase*>(c)->name() == name) return c;
    throw ArgumentError(String(u"No enum constant ") + type.getName() + u"." + name);
}

}  // namespace ruv::utils::reflect
