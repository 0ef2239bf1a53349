#pragma once

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <mutex>
#include <utility>
#include <vector>

namespace ruv::g3d {

// What a loader parsed on the manager's worker, kept by file name until the driving
// thread takes it back.
template <class T>
class PendingLoads {
public:
    void put(const String& fileName, const Ref<T>& value) {
        std::lock_guard<std::mutex> guard(lock_);
        items_.emplace_back(fileName, value);
    }
    // The first entry of the name, taken out; null when there is none.
    Ref<T> take(const String& fileName) {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first.equals(fileName)) {
                Ref<T> value = std::move(it->second);
                items_.erase(it);
                return value;
            }
        return nullptr;
    }

private:
    std::mutex lock_;
    std::vector<std::pair<String, Ref<T>>> items_;
};

}  // namespace ruv::g3d
