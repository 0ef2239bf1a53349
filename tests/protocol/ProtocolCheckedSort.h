#pragma once
// Sorts through the standard library's checked algorithms: their source is built with
// _GLIBCXX_DEBUG, so a comparator that is not a strict weak order (one that puts an
// element before itself) aborts the program. Only raw pointers cross, so the checked
// source shares no container layout with the rest of the program.

namespace velmoria::games::protocol::test {

using CheckedLess = bool (*)(const void*, const void*);

void checkedSort(const void** first, const void** last, CheckedLess less);
void checkedStableSort(const void** first, const void** last, CheckedLess less);

}  // namespace velmoria::games::protocol::test
