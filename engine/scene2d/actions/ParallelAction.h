#pragma once
// Runs its children together; done when every child is done.

#include "engine/scene2d/Action.h"
#include "engine/utils/Array.h"

#include <type_traits>

namespace ruv::scene2d::actions {

class ParallelAction : public Action {
public:
    ParallelAction() : actions(4) {}
    // Adds the given actions in order.
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_convertible_v<const A&, Ref<Action>> && ...))
    explicit ParallelAction(const A&... children) : actions(4) {
        (ParallelAction::addAction(Ref<Action>(children)), ...);
    }

    // Appends the child; attaches it at once when this action is attached.
    virtual void addAction(const Ref<Action>& child);
    // The children array itself.
    virtual ruv::utils::Array<Ref<Action>>& getActions() { return actions; }

    bool act(float delta) override;
    void restart() override;
    void reset() override;
    // The children first, then this action; targeting a composite leaves its children alone.
    void setActor(Actor* actor) override;
    String toString() const override;

protected:
    ruv::utils::Array<Ref<Action>> actions;
    bool complete = false;
};

}  // namespace ruv::scene2d::actions
