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
    ruv::WeakRef<ScreenDimmer> weak(this);
    bool d = event->isDim();
    int64_t id = event->getRequestId();
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak, d, id] {
        if (Ref<ScreenDimmer> self = weak.lock()) self->dim(d, id);
    }));
}

void ScreenDimmer::dim(bool dim, int64_t requestId) {
    clearActions();
    ruv::WeakRef<ScreenDimmer> weak(this);
    if (dim) {
        setTouchable(ruv::scene2d::Touchable::enabled);
        addAction(actions::Actions::sequence(
            actions::Actions::fadeIn(VelmoriaApplication::DIMMER_TRANSACTION_SPEED, &Interpolation::pow4Out),
            actions::Actions::run(ruv::backend::Runnable::of([requestId] {
                VelmoriaApplication::publishAsync(make<VelmoriaApplication::ScreenDimmerShownEvent>(requestId));
            }))));
    } else {
        addAction(actions::Actions::sequence(
            actions::Actions::fadeOut(VelmoriaApplication::DIMMER_TRANSACTION_SPEED, &Interpolation::pow4In),
            actions::Actions::run(ruv::backend::Runnable::of([weak, requestId] {
                if (Ref<ScreenDimmer> self = weak.lock()) self->setTouchable(ruv::scene2d::Touchable::disabled);
                VelmoriaApplication::publishAsync(make<VelmoriaApplication::ScreenDimmerHiddenEvent>(requestId));
            }))));
    }
}

}  // namespace velmoria::app
