#pragma once
// Counts heap allocations made through operator new on the calling thread, so tests
// and benchmarks can assert "allocates nothing after warm-up".
// Not under clang's thread checker (it owns operator new there): threading tests do
// not count allocations.

#include <cstdint>

namespace ruv::test {

// Allocations by operator new on this thread since it started.
int64_t allocationCount() noexcept;

// Counts what a scope allocates: AllocScope s; ...; EXPECT_EQ(s.count(), 0);
class AllocScope {
public:
    AllocScope() noexcept : start_(allocationCount()) {}
    int64_t count() const noexcept { return allocationCount() - start_; }

private:
    int64_t start_;
};

}  // namespace ruv::test
