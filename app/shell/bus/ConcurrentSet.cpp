/*
 * Keeps a set of objects, compared by address, in a map for lookup and a chain, newest first, for
 * walking. Adding and removing update both under the exclusive lock, while iterators follow the
 * atomic next links without it and take it only to drop dead entries. Weak entries may outlive
 * their element; a walk that meets them, or a new object at the same address, clears them.
 */
#include "app/shell/bus/ConcurrentSet.h"

#include "engine/utils/lang/Throwable.h"

#include <mutex>

namespace velmoria::shell::bus {

using ruv::Object;
using ruv::Ref;

namespace {

struct StrongEntry final : AbstractConcurrentSet::Entry {
    Ref<Object> value;
    Ref<Object> getValue() const override { return value; }
    bool alive() const override { return true; }
};

struct WeakEntry final : AbstractConcurrentSet::Entry {
    ruv::WeakRef<Object> value;
    Ref<Object> getValue() const override { return value.lock(); }
    bool alive() const override { return !value.expired(); }
};

template <class E, class V>
std::shared_ptr<AbstractConcurrentSet::Entry> linkedEntry(const Ref<Object>& value, V held,
                                                          std::shared_ptr<AbstractConcurrentSet::Entry> next) {
    auto e = std::make_shared<E>();
    e->value = std::move(held);
    e->key = value.get();
    // Must come before next is moved away below. The back link is a raw pointer, so neighbours do
    // not own each other in a cycle.
    if (next) next->predecessor = e.get();
    e->next.store(std::move(next));
    return e;
}

}  // namespace

std::shared_ptr<AbstractConcurrentSet::Entry> StrongConcurrentSet::createEntry(const Ref<Object>& value,
                                                                               std::shared_ptr<Entry> next) {
    return linkedEntry<StrongEntry>(value, value, std::move(next));
}

std::shared_ptr<AbstractConcurrentSet::Entry> WeakConcurrentSet::createEntry(const Ref<Object>& value,
                                                                             std::shared_ptr<Entry> next) {
    return linkedEntry<WeakEntry>(value, ruv::WeakRef<Object>(value), std::move(next));
}

AbstractConcurrentSet::~AbstractConcurrentSet() {
    // Break the chain link by link: a long chain would otherwise be freed recursively.
    auto e = head_.exchange(nullptr);
    while (e) e = e->next.exchange(nullptr);
}

std::shared_ptr<AbstractConcurrentSet::Entry> AbstractConcurrentSet::find(const Object* element) const {
    auto it = entries_.find(element);
    if (it == entries_.end() || !it->second->alive()) return nullptr;
    return it->second;
}

// The caller holds the exclusive lock. A live duplicate keeps its place in the chain.
void AbstractConcurrentSet::insert(const Ref<Object>& element) {
    if (!element) return;
    auto it = entries_.find(element.get());
    if (it != entries_.end()) {
        if (it->second->alive()) return;
        // A weak entry whose element went: the address now belongs to a new object.
        unlink(*it->second);
        entries_.erase(it);
    }
    auto e = createEntry(element, head_.load());
    // The entry is complete before unlocked walks can reach it through the head, and e is moved
    // into the map only afterwards. Adding A, then B gives the chain B, A.
    head_.store(e);
    entries_.emplace(element.get(), std::move(e));
    count_.fetch_add(1, std::memory_order_relaxed);
}

// Needs the exclusive lock. The entry keeps its own next, so an iterator standing on it can go on:
// taking B out of C, B, A links C to A while B still leads to A.
void AbstractConcurrentSet::unlink(Entry& e) {
    if (!e.linked) return;
    auto succ = e.next.load();
    if (e.predecessor == nullptr) {
        head_.store(succ);
    } else {
        e.predecessor->next.store(succ);
    }
    if (succ) succ->predecessor = e.predecessor;
    e.predecessor = nullptr;
    e.linked = false;
    count_.fetch_sub(1, std::memory_order_relaxed);
}

void AbstractConcurrentSet::add(const Ref<Object>& element) {
    if (!element) return;
    std::unique_lock lock(lock_);
    insert(element);
}

void AbstractConcurrentSet::addAll(std::span<const Ref<Object>> elements) {
    std::unique_lock lock(lock_);
    for (const auto& e : elements) insert(e);
}

bool AbstractConcurrentSet::contains(const Object* element) const {
    if (!element) return false;
    std::shared_lock lock(lock_);
    return find(element) != nullptr;
}

int32_t AbstractConcurrentSet::size() const {
    if (!weak()) return count_.load();
    // Elements that went no longer count, whether or not a walk unlinked them yet.
    std::shared_lock lock(lock_);
    // With three weak elements added and one gone, count_ may still be 3 while this gives 2.
    int32_t n = 0;
    for (const auto& [key, e] : entries_) n += e->alive() ? 1 : 0;
    return n;
}

bool AbstractConcurrentSet::remove(const Object* element) {
    if (!contains(element)) return false;
    std::unique_lock lock(lock_);
    // Looked up again, because contains released its lock and another thread may have removed the
    // element since.
    auto e = find(element);
    if (!e) return false;
    unlink(*e);
    entries_.erase(element);
    return true;
}

void AbstractConcurrentSet::removeOrphans(Iterator& it) {
    std::unique_lock lock(lock_);
    while (it.current_ && !it.current_->alive()) {
        Entry& e = *it.current_;
        if (e.linked) {
            unlink(e);
            // The map may already hold a newer entry for a reused address, and that one must stay.
            auto m = entries_.find(e.key);
            if (m != entries_.end() && m->second.get() == &e) entries_.erase(m);
        }
        it.current_ = e.next.load();
    }
}

bool AbstractConcurrentSet::Iterator::hasNext() {
    if (!current_) return false;
    if (current_->alive()) return true;
    set_->removeOrphans(*this);
    return current_ != nullptr;
}

// Takes a reference first and tests that, since a weak element could go between a check and its
// use. For the same reason this can throw even after hasNext() answered true.
Ref<Object> AbstractConcurrentSet::Iterator::next() {
    for (;;) {
        if (!current_) throw ruv::NoSuchElementError(u"no more elements");
        Ref<Object> v = current_->getValue();
        if (v) {
            current_ = current_->next.load();
            return v;
        }
        set_->removeOrphans(*this);
    }
}

}  // namespace velmoria::shell::bus
