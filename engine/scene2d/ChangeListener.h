#pragma once
// Receives the change events widgets fire at themselves when their value or state
// changes. A listener that cancels the event vetoes the change.

#include "engine/scene2d/Event.h"
#include "engine/scene2d/EventListener.h"

namespace ruv::scene2d {

class ChangeListener : public EventListener {
public:
    // A distinct type, so change listeners recognise it.
    class ChangeEvent : public Event {};

    // Calls changed() for change events; never marks an event handled.
    bool handle(Event& event) override;
    // actor: the event's target.
    virtual void changed(ChangeEvent& event, Actor* actor) = 0;
};

}  // namespace ruv::scene2d
