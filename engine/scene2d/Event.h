#pragma once
// The record that travels through the actor tree: where it is in its delivery
// (stage, target, the actor whose listeners run now, capture phase) and what the
// listeners did (handled, stopped, cancelled). Events are pooled (Pools::obtain /
// Pools::free); a listener never keeps one after handle() returns.

#include "engine/utils/Poolable.h"
#include "engine/utils/lang/Object.h"

namespace ruv::scene2d {

class Actor;
class Stage;

class Event : public Object, public ruv::utils::Poolable {
public:
    // Some listener returned true.
    virtual void handle() { handled = true; }
    // Asks the firing code to undo or skip its default behaviour; also stops and handles.
    virtual void cancel() {
        cancelled = true;
        stopped = true;
        handled = true;
    }
    // Delivery ends after the current actor's listener list.
    virtual void stop() { stopped = true; }
    void reset() override {
        stage = nullptr;
        targetActor = nullptr;
        listenerActor = nullptr;
        capture = false;
        bubbles = true;
        handled = false;
        stopped = false;
        cancelled = false;
    }
    virtual Actor* getTarget() const { return targetActor; }
    virtual void setTarget(Actor* targetActor) { this->targetActor = targetActor; }
    virtual Actor* getListenerActor() const { return listenerActor; }
    virtual void setListenerActor(Actor* listenerActor) { this->listenerActor = listenerActor; }
    virtual bool getBubbles() const { return bubbles; }
    virtual void setBubbles(bool bubbles) { this->bubbles = bubbles; }
    virtual bool isHandled() const { return handled; }
    virtual bool isStopped() const { return stopped; }
    virtual bool isCancelled() const { return cancelled; }
    virtual void setCapture(bool capture) { this->capture = capture; }
    virtual bool isCapture() const { return capture; }
    virtual void setStage(Stage* stage) { this->stage = stage; }
    virtual Stage* getStage() const { return stage; }

private:
    // Plain links: an event lives for one delivery, inside the tree it names.
    Stage* stage = nullptr;
    Actor* targetActor = nullptr;
    Actor* listenerActor = nullptr;
    bool capture = false;
    bool bubbles = true;
    bool handled = false;
    bool stopped = false;
    bool cancelled = false;
};

}  // namespace ruv::scene2d
