#pragma once
// Listener sets of the event bus: changes take the set's write lock, walks take no
// lock at all and stay correct while other threads (or the handlers being called)
// add and remove elements. Elements are objects, compared by identity; the newest
// element is always first.

#include "engine/utils/lang/Object.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <shared_mutex>
#include <span>
#include <unordered_map>

namespace velmoria::shell::bus {

class AbstractConcurrentSet;

// One element's link in the chain. Links are atomic (read without the lock) and
// entries are shared, so an unlinked entry stays valid while an iterator stands on it.
class ISetEntry {
public:
    virtual ~ISetEntry() = default;
    // The element, or null once a weakly held element has gone.
    virtual ruv::Ref<ruv::Object> getValue() const = 0;
};

class IConcurrentSet {
public:
    virtual ~IConcurrentSet() = default;
    virtual void add(const ruv::Ref<ruv::Object>& element) = 0;
    virtual bool contains(const ruv::Object* element) const = 0;
    virtual int32_t size() const = 0;
    virtual void addAll(std::span<const ruv::Ref<ruv::Object>> elements) = 0;
    virtual bool remove(const ruv::Object* element) = 0;
};

// A shared link read and written whole from any thread. Its tiny lock guards only the
// copy of the pointer, never a walk.
template <class T>
class SharedLink {
public:
    std::shared_ptr<T> load() const {
        Guard g(*this);
        return value_;
    }
    void store(std::shared_ptr<T> v) {
        {
            Guard g(*this);
            value_.swap(v);
        }
        // the old value is released outside the lock (it may free a chain)
    }
    std::shared_ptr<T> exchange(std::shared_ptr<T> v) {
        Guard g(*this);
        value_.swap(v);
        return v;
    }

private:
    struct Guard {
        explicit Guard(const SharedLink& l) : l_(l) {
            while (l_.busy_.test_and_set(std::memory_order_acquire)) {
            }
        }
        ~Guard() { l_.busy_.clear(std::memory_order_release); }
        const SharedLink& l_;
    };
    mutable std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
    std::shared_ptr<T> value_;
};

class AbstractConcurrentSet : public IConcurrentSet {
public:
    struct Entry : ISetEntry {
        SharedLink<Entry> next;
        Entry* predecessor = nullptr;  // under the write lock; a linked entry's predecessor is linked
        bool linked = true;            // under the write lock
        const ruv::Object* key = nullptr;
        // The element itself, without taking a count (null once a weak element has gone).
        virtual bool alive() const = 0;
    };

    // Walks from the head of the moment it was made; allocates nothing, locks nothing
    // unless it has to unlink entries whose element has gone.
    class Iterator {
    public:
        bool hasNext();
        // The element the iterator stands on (kept alive by the result); moves past it.
        ruv::Ref<ruv::Object> next();

    private:
        friend class AbstractConcurrentSet;
        Iterator(AbstractConcurrentSet* set, std::shared_ptr<Entry> start) : set_(set), current_(std::move(start)) {}
        AbstractConcurrentSet* set_;
        std::shared_ptr<Entry> current_;
    };

    ~AbstractConcurrentSet() override;

    void add(const ruv::Ref<ruv::Object>& element) override;
    bool contains(const ruv::Object* element) const override;
    int32_t size() const override;
    void addAll(std::span<const ruv::Ref<ruv::Object>> elements) override;
    void addAll(std::initializer_list<ruv::Ref<ruv::Object>> elements) {
        addAll(std::span<const ruv::Ref<ruv::Object>>(elements.begin(), elements.size()));
    }
    bool remove(const ruv::Object* element) override;

    Iterator iterator() { return Iterator(this, head_.load()); }
    // True when a walk would return at least one element.
    bool hasElements() { return iterator().hasNext(); }
    // Whether the elements are held weakly (their owners keep them).
    virtual bool weak() const noexcept = 0;

protected:
    virtual std::shared_ptr<Entry> createEntry(const ruv::Ref<ruv::Object>& value, std::shared_ptr<Entry> next) = 0;

private:
    // Under the write lock.
    void insert(const ruv::Ref<ruv::Object>& element);
    void unlink(Entry& e);
    // Unlinks the orphan the iterator stands on and every orphan after it.
    void removeOrphans(Iterator& it);
    // The live entry of an element, or null (a weak entry whose element went is stale).
    std::shared_ptr<Entry> find(const ruv::Object* element) const;

    std::unordered_map<const ruv::Object*, std::shared_ptr<Entry>> entries_;
    SharedLink<Entry> head_;
    std::atomic<int32_t> count_{0};
    mutable std::shared_mutex lock_;
};

// Keeps its elements alive.
class StrongConcurrentSet final : public AbstractConcurrentSet {
protected:
    std::shared_ptr<Entry> createEntry(const ruv::Ref<ruv::Object>& value, std::shared_ptr<Entry> next) override;
    bool weak() const noexcept override { return false; }
};

// Holds its elements weakly: an element whose owner lets it go stops counting and
// is skipped (and unlinked) by the next walk that reaches it.
class WeakConcurrentSet final : public AbstractConcurrentSet {
protected:
    std::shared_ptr<Entry> createEntry(const ruv::Ref<ruv::Object>& value, std::shared_ptr<Entry> next) override;
    bool weak() const noexcept override { return true; }
};

}  // namespace velmoria::shell::bus
