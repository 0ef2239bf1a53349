#pragma once
// Draws that must not follow a game's seed (a game's own VelmoriaRandom does): one
// source per tag, entropy-seeded, fixed by tests. Any thread.

#include <cstdint>
#include <memory>
#include <optional>

namespace velmoria::framework {

class UnseededRandomSource {
public:
    UnseededRandomSource();
    ~UnseededRandomSource();
    // Uniform in [0, bound); ArgumentError unless bound > 0.
    int32_t nextInt(int32_t bound);
    // A fixed seed for the following draws, or none for a fresh entropy seed.
    void fix(std::optional<uint64_t> seed);

private:
    struct State;
    std::unique_ptr<State> state_;
};

template <class Tag>
struct UnseededRandom {
    static int32_t nextInt(int32_t bound) { return source().nextInt(bound); }
    static void fix(std::optional<uint64_t> seed) { source().fix(seed); }

private:
    static UnseededRandomSource& source() {
        // Leaked: draws may come while statics go.
        static auto* s = new UnseededRandomSource();
        return *s;
    }
};

}  // namespace velmoria::framework
