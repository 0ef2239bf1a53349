/*
 * Runs one fade at a time and keeps the numbers of the requests still waiting for it. A request
 * passes from the bus handler to dim() on the main thread, which settles the waiting list and
 * restarts the fade; the action at the fade's end answers whatever is left in the list. The list
 * and the actions are therefore touched on the main thread only, without a lock.
 */
#include "app/velmoria/ScreenDimmer.h"

#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"

namespace velmoria::app {

using ruv::make;
using ruv::Ref;
namespace actions = ruv::scene2d::actions;
using ruv::math::Interpolation;

ScreenDimmer::ScreenDimmer(const Ref<ruv::graphics::Texture>& black) : Image(black) {
    setTouchable(ruv::scene2d::Touchable::disabled);
    getColor().a = 0;
    // A touch on the shown dimmer is handled by the stage and goes no further.
    addCaptureListener(make<ruv::scene2d::utils::ClickListener>());
}

void ScreenDimmer::onDimmerControl(Ref<shell::bus::event::DimmerControlEvent> event) {
    // The posted change may run after the dimmer is gone, so it holds a weak reference and plain
    // copies of the event's values.
    ruv::WeakRef<ScreenDimmer> weak(this);
    bool d = event->isDim();
    int64_t id = event->getRequestId();
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak, d, id] {
        if (Ref<ScreenDimmer> self = weak.lock()) self->dim(d, id);
    }));
}

void ScreenDimmer::answer(bool dim, int64_t requestId) {
    if (dim)
        VelmoriaApplication::publishAsync(make<VelmoriaApplication::ScreenDimmerShownEvent>(requestId));
    else
        VelmoriaApplication::publishAsync(make<VelmoriaApplication::ScreenDimmerHiddenEvent>(requestId));
}

void ScreenDimmer::dim(bool dim, int64_t requestId) {
    // This also removes the old fade's closing action, so requests it would have answered must be
    // answered or carried over below. With (true, 1) waiting, dim(true, 2) leaves both for the new
    // fade's end; a following dim(false, 3) answers 1 and 2 as shown at once and leaves only 3.
    clearActions();
    std::vector<std::pair<bool, int64_t>> carried;
    for (auto& p : pending_) {
        if (p.first == dim)
            carried.push_back(p);
        else
            answer(p.first, p.second);
    }
    carried.emplace_back(dim, requestId);
    pending_ = std::move(carried);
    ruv::WeakRef<ScreenDimmer> weak(this);
    auto done = ruv::backend::Runnable::of([weak, dim] {
        Ref<ScreenDimmer> self = weak.lock();
        if (!self) return;
        // Touches stay swallowed until the fade-out has ended, not just begun.
        if (!dim) self->setTouchable(ruv::scene2d::Touchable::disabled);
        std::vector<std::pair<bool, int64_t>> answered;
        // The list is emptied before answering, so no request can be answered twice.
        answered.swap(self->pending_);
        for (auto& p : answered) answer(p.first, p.second);
    });
    if (dim) setTouchable(ruv::scene2d::Touchable::enabled);
    const float speed = VelmoriaApplication::DIMMER_TRANSACTION_SPEED;
    addAction(actions::Actions::sequence(dim ? Ref<ruv::scene2d::Action>(actions::Actions::fadeIn(speed, &Interpolation::pow4Out))
                                             : Ref<ruv::scene2d::Action>(actions::Actions::fadeOut(speed, &Interpolation::pow4In)),
                                         actions::Actions::run(done)));
}

}  // namespace velmoria::app
