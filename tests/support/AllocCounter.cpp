/*
 * Routes the program's operator new and delete through malloc and free, with each new first
 * raising a per-thread counter that allocationCount() reads.
 */
#include "tests/support/AllocCounter.h"

#include <cstdlib>
#include <new>

// clang's thread checker brings its own operator new and delete, which cannot be
// replaced beside it; its builds hold only threading tests, none of which counts.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMORIA_NO_NEW_REPLACEMENT 1
#endif
#endif

namespace {
// One counter per thread needs no locking; deletes leave it alone, so it counts allocations made,
// not blocks still live.
thread_local int64_t allocations = 0;
#ifndef VELMORIA_NO_NEW_REPLACEMENT

void* allocate(std::size_t n) {
    ++allocations;
    // malloc(0) may return null, which would be thrown as bad_alloc although memory is left.
    if (n == 0) n = 1;
    if (void* p = std::malloc(n)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t n, std::align_val_t a) {
    ++allocations;
    std::size_t al = static_cast<std::size_t>(a);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 32. Zero stays 0, so
    // the next line asks for one whole unit.
    std::size_t size = (n + al - 1) / al * al;
    if (void* p = std::aligned_alloc(al, size ? size : al)) return p;
    throw std::bad_alloc();
}
#endif
}  // namespace

namespace ruv::test {
// Stays 0 where the replacements are compiled out.
int64_t allocationCount() noexcept { return allocations; }
}  // namespace ruv::test

#ifndef VELMORIA_NO_NEW_REPLACEMENT
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would terminate, so failure becomes null here.
    try { return allocate(n); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try { return allocate(n); } catch (...) { return nullptr; }
}
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Memory from aligned_alloc is released by plain free, so the alignment is ignored.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif
