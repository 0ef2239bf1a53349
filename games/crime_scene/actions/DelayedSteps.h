#pragma once
// Steps run on the main thread a short while later through the engine's timer, all
// cancelled at once: a step whose run was already posted when it was cancelled does
// nothing either. Main thread only.

#include "engine/data/Timer.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velmoria::crime_scene {

class DelayedSteps {
public:
    DelayedSteps() = default;
    DelayedSteps(const DelayedSteps&) = delete;
    DelayedSteps& operator=(const DelayedSteps&) = delete;
    ~DelayedSteps() { cancel(); }

    void later(float seconds, std::function<void()> step) {
        const uint64_t made = *generation;
        std::shared_ptr<uint64_t> current = generation;
        tasks.push_back(ruv::data::Timer::schedule(
            ruv::data::Timer::Task::of([current, made, step = std::move(step)] {
                if (*current == made) step();
            }),
            seconds));
    }

    void cancel() {
        ++*generation;
        for (const auto& task : tasks) task->cancel();
        tasks.clear();
    }

private:
    std::shared_ptr<uint64_t> generation = std::make_shared<uint64_t>(0);
    std::vector<ruv::Ref<ruv::data::Timer::Task>> tasks;
};

}  // namespace velmoria::crime_scene
