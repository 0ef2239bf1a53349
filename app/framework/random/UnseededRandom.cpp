/*
 * Draws uniform numbers from one locked 64-bit Mersenne Twister kept behind a pointer, so a draw
 * and a reseed from two threads run one after the other.
 */
#include "app/framework/random/UnseededRandom.h"

#include "engine/utils/lang/Throwable.h"

#include <mutex>
#include <random>

namespace velmoria::framework {

struct UnseededRandomSource::State {
    std::mutex lock;
    std::mt19937_64 engine{std::random_device{}()};
};

UnseededRandomSource::UnseededRandomSource() : state_(std::make_unique<State>()) {}
UnseededRandomSource::~UnseededRandomSource() = default;

int32_t UnseededRandomSource::nextInt(int32_t bound) {
    if (bound <= 0) throw ruv::ArgumentError(u"bound must be positive");
    std::lock_guard guard(state_->lock);
    std::uniform_int_distribution<int32_t> pick(0, bound - 1);
    return pick(state_->engine);
}

void UnseededRandomSource::fix(std::optional<uint64_t> seed) {
    std::lock_guard guard(state_->lock);
    // Reseeding restarts the sequence, so the same seed followed by the same bounds gives the same
    // draws.
    state_->engine.seed(seed ? *seed : std::random_device{}());
}

}  // namespace velmoria::framework
