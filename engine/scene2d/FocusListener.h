#pragma once
// Receives the events the stage fires when keyboard or scroll focus moves.

#include "engine/scene2d/Event.h"
#include "engine/scene2d/EventListener.h"

namespace ruv::scene2d {

class FocusListener : public EventListener {
public:
    class FocusEvent : public Event {
    public:
        enum class Type { keyboard, scroll };

        virtual bool isFocused() const { return focused; }
        virtual void setFocused(bool focused) { this->focused = focused; }
        virtual Type getType() const { return type; }
        virtual void setType(Type type) { this->type = type; }
        // The actor losing the focus when the target gains it, and the other way round.
        virtual Actor* getRelatedActor() const { return relatedActor; }
        virtual void setRelatedActor(Actor* relatedActor) { this->relatedActor = relatedActor; }
        // focused and type keep their values.
        void reset() override {
            Event::reset();
            relatedActor = nullptr;
        }

    private:
        bool focused = false;
        Type type = Type::keyboard;
        Actor* relatedActor = nullptr;
    };

    // Calls the handler of the focus event's type; never marks an event handled.
    bool handle(Event& event) override;
    virtual void keyboardFocusChanged(FocusEvent& event, Actor* actor, bool focused);
    virtual void scrollFocusChanged(FocusEvent& event, Actor* actor, bool focused);
};

}  // namespace ruv::scene2d
