// The language's own types: the root object type, text, the primitive types, the
// boxed scalars (std::optional) and their arrays, under the platform's names, which
// data files and the server use.
#include "engine/utils/reflect/Define.h"

namespace ruv::utils::reflect::detail {

namespace {
template <class T>
void primitive(const char16_t* name) {
    ClassEditor::addKind(Class::of<T>(), ClassEditor::kPrimitive);
    define<T>(name).modifiers(Modifier::Public | Modifier::Final | Modifier::Abstract);
}
template <class T>
void boxedBuiltin(const char16_t* name) {
    define<std::optional<T>>(name).modifiers(Modifier::Public | Modifier::Final);
}
}  // namespace

void registerBuiltins() {
    define<Object>(u"java.lang.Object").ctor();
    define<String>(u"java.lang.String").modifiers(Modifier::Public | Modifier::Final);
    primitive<bool>(u"boolean");
    primitive<int8_t>(u"byte");
    primitive<int16_t>(u"short");
    primitive<char16_t>(u"char");
    primitive<int32_t>(u"int");
    primitive<int64_t>(u"long");
    primitive<float>(u"float");
    primitive<double>(u"double");
    primitive<void>(u"void");
    boxedBuiltin<bool>(u"java.lang.Boolean");
    boxedBuiltin<int8_t>(u"java.lang.Byte");
    boxedBuiltin<int16_t>(u"java.lang.Short");
    boxedBuiltin<char16_t>(u"java.lang.Character");
    boxedBuiltin<int32_t>(u"java.lang.Integer");
    boxedBuiltin<int64_t>(u"java.lang.Long");
    boxedBuiltin<float>(u"java.lang.Float");
    boxedBuiltin<double>(u"java.lang.Double");
    define<Deprecated>(u"java.lang.Deprecated").asAnnotation();
}

}  // namespace ruv::utils::reflect::detail
