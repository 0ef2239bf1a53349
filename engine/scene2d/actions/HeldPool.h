#pragma once
// What running actions share. HeldPool keeps an action out of its pool while one of
// its calls runs: a detach inside the call finds no pool, so the action is not reset
// and handed out again under the caller's feet. The pool is put back when the call
// ends, also on an exception.

#include "engine/scene2d/Actor.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <type_traits>
#include <utility>

namespace ruv::scene2d::actions::detail {

template <class A>
class HeldPool {
public:
    explicit HeldPool(A& action) : action_(action), pool_(action.getPool()) { action_.setPool(nullptr); }
    ~HeldPool() { action_.setPool(std::move(pool_)); }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;

private:
    A& action_;
    std::remove_cvref_t<decltype(std::declval<A&>().getPool())> pool_;
};

}  // namespace ruv::scene2d::actions::detail
