#pragma once
// The root of every class whose instances have identity, with an intrusive,
// thread-safe reference count. See docs/CONVENTIONS.md, "Objects and references".

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace ruv {

class Class;
class String;
class Object;
template <class T> class Ref;
template <class T> class WeakRef;

namespace detail {
// Control block for weak references, made on the first WeakRef to an object.
// It outlives the object while weak references remain.
struct WeakBlock {
    std::atomic<int32_t> weakCount{1};  // the object itself holds one
    std::atomic_flag lock = ATOMIC_FLAG_INIT;
    Object* object = nullptr;           // cleared, under lock, before the object is deleted

    void acquire() noexcept {
        while (lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    void releaseLock() noexcept { lock.clear(std::memory_order_release); }
    void dropWeak() noexcept {
        if (weakCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
};
}  // namespace detail

class Object {
public:
    Object() noexcept = default;
    // A copy is a new object: it gets its own count and no weak references.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object();

    // The dynamic type's descriptor (see lang/Class.h).
    const Class& getClass() const;
    // Identity unless overridden.
    virtual bool equals(const Object* other) const { return this == other; }
    virtual int32_t hashCode() const;
    virtual String toString() const;

    void retain() const noexcept { strong_.fetch_add(1, std::memory_order_relaxed); }
    void release() const noexcept;
    int32_t refCount() const noexcept { return strong_.load(std::memory_order_relaxed); }

protected:
    // For a type that frees a graph of its own objects without recursion: whether the
    // caller's one reference is the only way to `o` (no other strong or weak one) and
    // `o` came from make<T>(), so that the caller may destroy it in release()'s place.
    static bool soleOwned(const Object& o) noexcept {
        return o.strong_.load(std::memory_order_acquire) == 1 && !o.weak_.load(std::memory_order_acquire) && o.heap_;
    }

private:
    template <class T, class... A> friend Ref<T> make(A&&... args);
    template <class T> friend class WeakRef;

    // Takes a strong reference only while the count is above zero (for WeakRef::lock).
    bool tryRetain() const noexcept;
    detail::WeakBlock* weakBlock() const;

    mutable std::atomic<int32_t> strong_{0};
    mutable std::atomic<detail::WeakBlock*> weak_{nullptr};
    // Only objects made by make<T>() are deleted when their count reaches zero;
    // objects on the stack or inside other objects may be referenced but not owned.
    bool heap_ = false;
};

// Strong reference. Null by default; compares by identity.
template <class T>
class Ref {
public:
    using element_type = T;

    constexpr Ref() noexcept = default;
    constexpr Ref(std::nullptr_t) noexcept {}
    // Adopts a raw pointer to an object that is already owned elsewhere or was made by make<T>().
    Ref(T* p) noexcept : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) noexcept : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) noexcept : Ref(static_cast<T*>(o.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : p_(static_cast<T*>(o.detach())) {}
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(const Ref& o) noexcept {
        Ref(o).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        Ref(std::move(o)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    bool isNull() const noexcept { return p_ == nullptr; }

    void reset() noexcept { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
    // Gives up ownership without releasing; the caller takes the count.
    T* detach() noexcept { return std::exchange(p_, nullptr); }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
        return static_cast<const Object*>(a.get()) == static_cast<const Object*>(b.get());
    }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.p_ == b; }

private:
    template <class U, class... A> friend Ref<U> make(A&&... args);
    struct Adopt {};
    // Takes over a count already held (make's first one).
    Ref(T* p, Adopt) noexcept : p_(p) {}

    T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> make(A&&... args) {
    T* p = new T(std::forward<A>(args)...);
    Object* o = static_cast<Object*>(p);
    o->heap_ = true;
    // No other thread sees the new object yet: its first count is a plain store, not a
    // locked step (a constructor that kept a reference to itself has counted it).
    if (o->strong_.load(std::memory_order_relaxed) == 0) {
        o->strong_.store(1, std::memory_order_relaxed);
        return Ref<T>(p, typename Ref<T>::Adopt{});
    }
    return Ref<T>(p);
}

// Checked downcast of a reference: null when the object is not a T.
template <class T, class U>
Ref<T> dynamicRef(const Ref<U>& r) noexcept {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}
template <class T, class U>
Ref<T> staticRef(const Ref<U>& r) noexcept {
    return Ref<T>(static_cast<T*>(r.get()));
}

// Weak reference: does not keep the object alive; lock() gives a strong one or null.
template <class T>
class WeakRef {
public:
    WeakRef() noexcept = default;
    WeakRef(std::nullptr_t) noexcept {}
    WeakRef(const T* p) : block_(p ? static_cast<const Object*>(p)->weakBlock() : nullptr) {
        if (block_) block_->weakCount.fetch_add(1, std::memory_order_relaxed);
    }
    WeakRef(const Ref<T>& r) : WeakRef(r.get()) {}
    WeakRef(const WeakRef& o) noexcept : block_(o.block_) {
        if (block_) block_->weakCount.fetch_add(1, std::memory_order_relaxed);
    }
    WeakRef(WeakRef&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
    ~WeakRef() {
        if (block_) block_->dropWeak();
    }
    WeakRef& operator=(WeakRef o) noexcept {
        std::swap(block_, o.block_);
        return *this;
    }

    Ref<T> lock() const noexcept {
        if (!block_) return {};
        block_->acquire();
        Object* o = block_->object;
        bool alive = o && o->tryRetain();
        block_->releaseLock();
        if (!alive) return {};
        Ref<T> r(static_cast<T*>(o));
        o->release();  // drop the count taken by tryRetain; r holds its own
        return r;
    }
    bool expired() const noexcept { return lock().isNull(); }
    void reset() noexcept { WeakRef().swap(*this); }
    void swap(WeakRef& o) noexcept { std::swap(block_, o.block_); }

private:
    detail::WeakBlock* block_ = nullptr;
};

}  // namespace ruv

template <class T>
struct std::hash<ruv::Ref<T>> {
    size_t operator()(const ruv::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.get()); }
};
