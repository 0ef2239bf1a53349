#pragma once
// Orders numbered definitions by ascending number. A strict weak order: equal numbers
// compare equal, so it is safe as a sort predicate.

#include "app/model/definitions/INumberedDefinition.h"

namespace velmoria::framework {

struct INumberComparator {
    // -1, 0 or 1.
    static int compare(const model::definitions::INumberedDefinition& a,
                       const model::definitions::INumberedDefinition& b) {
        return a.number() < b.number() ? -1 : (a.number() == b.number() ? 0 : 1);
    }
    bool operator()(const model::definitions::INumberedDefinition* a,
                    const model::definitions::INumberedDefinition* b) const {
        return a->number() < b->number();
    }
};

}  // namespace velmoria::framework
