#pragma once
// Receives events delivered to the actor it is attached to. Returning true marks
// the event handled; delivery still goes on to the next listener.

#include "engine/utils/lang/Object.h"

namespace ruv::scene2d {

class Event;

class EventListener : public Object {
public:
    virtual bool handle(Event& event) = 0;
};

}  // namespace ruv::scene2d
