#pragma once
// The protocol game's one shuffle: from the last index down to 1, swap each entry with
// the one at nextInt(i + 1).

#include "app/framework/random/VelmoriaRandom.h"

#include <utility>
#include <vector>

namespace velmoria::games::protocol {

template <class T>
void shuffleList(std::vector<T>& list, framework::VelmoriaRandom& random) {
    for (size_t i = list.size(); i-- > 1;) {
        const auto j = static_cast<size_t>(random.nextInt(static_cast<int32_t>(i + 1)));
        std::swap(list[i], list[j]);
    }
}

}  // namespace velmoria::games::protocol
