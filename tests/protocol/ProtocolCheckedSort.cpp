/*
 * Sorts arrays of raw pointers in place with the caller's comparator, and refuses to compile
 * without the debug mode that checks it.
 */
#include "tests/protocol/ProtocolCheckedSort.h"

#ifndef _GLIBCXX_DEBUG
#error "the checked sorts need the standard library's debug mode"
#endif

#include <algorithm>

namespace velmoria::games::protocol::test {

void checkedSort(const void** first, const void** last, CheckedLess less) {
    std::sort(first, last, [less](const void* a, const void* b) { return less(a, b); });
}

// Elements that compare equal keep their input order.
void checkedStableSort(const void** first, const void** last, CheckedLess less) {
    std::stable_sort(first, last, [less](const void* a, const void* b) { return less(a, b); });
}

}  // namespace velmoria::games::protocol::test
