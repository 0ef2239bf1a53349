#pragma once
// Records bus events of one type as the dispatcher threads deliver them, and lets a
// test step frames of the headless harness until an event arrived, within a frame
// budget. ScenarioRecorder records the screens' and games' scenario steps by name.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "tests/support/WaitBudget.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/utils/reflect/Define.h"
#include "tests/support/ScreenHost.h"

#include <functional>
#include <mutex>
#include <vector>

namespace velmoria::test {

template <class E>
class EventRecorder : public ruv::Object {
public:
    // A recorder subscribed to the bus (which holds it weakly: keep the reference).
    template <class R = EventRecorder>
    static ruv::Ref<R> start() {
        auto r = ruv::make<R>();
        shell::bus::ApplicationBus::getInstance().subscribe(r);
        return r;
    }
    EventRecorder() {
        static std::once_flag once;
        std::call_once(once, [] {
            namespace reflect = ruv::utils::reflect;
            reflect::define<EventRecorder<E>>(u"test.EventRecorder<" + ruv::Class::of<E>().getName() + u">")
                .method(u"onEvent", &EventRecorder<E>::onEvent, reflect::Modifier::Public,
                        {shell::bus::handler()->withPriority(-100)});
        });
    }
    ~EventRecorder() override = default;
    void stop() { shell::bus::ApplicationBus::getInstance().unsubscribe(ruv::Ref<ruv::Object>(this)); }

    void onEvent(ruv::Ref<E> event) {
        std::lock_guard lk(lock_);
        events_.push_back(event);
    }
    std::vector<ruv::Ref<E>> events() {
        std::lock_guard lk(lock_);
        return events_;
    }
    size_t count() {
        std::lock_guard lk(lock_);
        return events_.size();
    }
    void clear() {
        std::lock_guard lk(lock_);
        events_.clear();
    }
    // Steps frames until `count()` reaches n; false when the budget ran out.
    bool waitForCount(ruv::backend::HeadlessHarness& harness, size_t n, int32_t frameBudget) {
        for (int32_t i = 0; i < frameBudget; ++i) {
            if (count() >= n) {
                ScreenHost::endWait(harness);
                return true;
            }
            ScreenHost::waitStep(harness, i);
        }
        ScreenHost::endWait(harness);
        return count() >= n;
    }

private:
    std::mutex lock_;
    std::vector<ruv::Ref<E>> events_;
};

class ScenarioRecorder : public EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> {
public:
    static ruv::Ref<ScenarioRecorder> start() {
        using Base = EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>;
        static std::once_flag once;
        std::call_once(once, [] {
            Base registerBase;  // the base's handler first
            ruv::utils::reflect::define<ScenarioRecorder>(u"test.ScenarioRecorder").base<Base>();
        });
        return Base::start<ScenarioRecorder>();
    }
    std::vector<ruv::String> steps() {
        std::vector<ruv::String> out;
        for (auto& e : events()) out.push_back(e->getStep());
        return out;
    }
    bool has(const ruv::String& step) {
        for (auto& s : steps())
            if (s == step) return true;
        return false;
    }
    // Steps frames until the step was announced; false when the budget (frames and
    // WaitBudget's real time) ran out.
    bool waitFor(ruv::backend::HeadlessHarness& harness, const ruv::String& step, int32_t frameBudget) {
        const WaitBudget budget(frameBudget);
        for (int32_t i = 0; budget.allows(i); ++i) {
            if (has(step)) {
                ScreenHost::endWait(harness);
                return true;
            }
            ScreenHost::waitStep(harness, i);
        }
        ScreenHost::endWait(harness);
        return has(step);
    }
};

}  // namespace velmoria::test
