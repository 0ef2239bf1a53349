#pragma once

#include "engine/utils/Array.h"
#include "engine/utils/lang/String.h"

namespace ruv::g3d {

// The first element whose id matches, in list order; null when none does.
template <class T>
Ref<T> findById(const utils::Array<Ref<T>>& list, const String& id, bool ignoreCase) {
    for (int32_t i = 0; i < list.size; i++) {
        const Ref<T>& item = list.items[i];
        if (ignoreCase ? item->id.equalsIgnoreCase(id) : item->id.equals(id)) return item;
    }
    return nullptr;
}

}  // namespace ruv::g3d
