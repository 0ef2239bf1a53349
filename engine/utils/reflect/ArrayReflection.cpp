#include "engine/utils/reflect/ArrayReflection.h"

#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Members.h"

namespace ruv::utils::reflect {

namespace {
const ArrayOps& opsOf(const Any& array) {
    const ValueOps* ops = array.handleOps();
    const ArrayOps* a = ops ? ops->type().arrayOps() : nullptr;
    if (!a) throw ArgumentError(String(u"Argument is not an array: ") + array.describe());
    return *a;
}
}  // namespace

Any ArrayReflection::newInstance(const Class& componentType, int32_t length) {
    const Class* array = componentType.getArrayType();
    if (!array || !array->arrayOps())
        throw ArgumentError(String(u"no array type registered for ") + componentType.getName());
    return array->arrayOps()->newInstance(length);
}

int32_t ArrayReflection::getLength(const Any& array) { return opsOf(array).length(array.handlePtr()); }

Any ArrayReflection::get(const Any& array, int32_t index) { return opsOf(array).get(array, index); }

void ArrayReflection::set(const Any& array, int32_t index, const Any& value) {
    opsOf(array).set(array.handlePtr(), index, value);
}

}  // namespace ruv::utils::reflect
