#pragma once
// Double-ended queue on a ring buffer: constant-time adds and removes at both ends,
// positional access from the front, removal from the middle, and iteration through
// reusable iterators. Null is a legal element.

#include "engine/utils/Collections.h"
#include "engine/utils/HashTable.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Traits.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ruv::utils {

template <class T>
class Queue : public Object {
public:
    class QueueIterator;
    class QueueIterable;

    // The ring; its length is the capacity. Slots outside the elements hold null.
    Storage<T> values;
    int32_t head = 0;  // slot of the first element
    int32_t tail = 0;  // slot after the last element
    int32_t size = 0;

    Queue() : Queue(16) {}
    explicit Queue(int32_t initialSize) : values(initialSize) {}
    // Elements are shared with the caller, never copied between queues implicitly.
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    virtual void addLast(const T& object) {
        if (size == values.length()) resize(grownLength());
        values[tail] = object;
        if (++tail == values.length()) tail = 0;
        size++;
    }

    virtual void addFirst(const T& object) {
        if (size == values.length()) resize(grownLength());
        int32_t h = head - 1;
        if (h == -1) h = values.length() - 1;
        values[h] = object;
        head = h;
        size++;
    }

    // Room for `additional` more elements without growing.
    virtual void ensureCapacity(int32_t additional) {
        const int64_t needed = static_cast<int64_t>(size) + additional;
        if (values.length() < needed) resize(static_cast<int32_t>(needed));
    }

    virtual T removeFirst() {
        if (size == 0) throw NoSuchElementError(String(u"Queue is empty."));
        T result = std::exchange(values[head], T{});
        if (++head == values.length()) head = 0;
        size--;
        return result;
    }

    virtual T removeLast() {
        if (size == 0) throw NoSuchElementError(String(u"Queue is empty."));
        int32_t t = tail - 1;
        if (t == -1) t = values.length() - 1;
        T result = std::exchange(values[t], T{});
        tail = t;
        size--;
        return result;
    }

    // Position from the front of the first match, or -1 (identity rule of the containers).
    virtual int32_t indexOf(const T& value, bool identity) const {
        for (int32_t i = 0; i < size; i++) {
            if (sameValue(value, values[slot(i)], identity)) return i;
        }
        return -1;
    }

    virtual bool removeValue(const T& value, bool identity) {
        const int32_t index = indexOf(value, identity);
        if (index == -1) return false;
        removeIndex(index);
        return true;
    }

    // Removes the element at a position from the front; the others keep their order.
    virtual T removeIndex(int32_t index) {
        checkIndex(index);
        const int32_t capacity = values.length();
        int32_t s = head + index;
        T result;
        if (head < tail || s >= capacity) {
            // In the run that ends at tail: close the gap from the back.
            if (s >= capacity) s -= capacity;
            result = std::move(values[s]);
            std::move(&values[s] + 1, &values[tail], &values[s]);
            tail--;
            values[tail] = T{};  // a full, wrapped ring would otherwise keep the first element twice
        } else {
            // Between head and the end of the ring: close the gap from the front.
            result = std::move(values[s]);
            std::move_backward(&values[head], &values[s], &values[s] + 1);
            values[head] = T{};
            if (++head == capacity) head = 0;
        }
        size--;
        return result;
    }

    virtual bool notEmpty() const { return size > 0; }
    virtual bool isEmpty() const { return size == 0; }

    virtual const T& first() const {
        if (size == 0) throw NoSuchElementError(String(u"Queue is empty."));
        return values[head];
    }

    virtual const T& last() const {
        if (size == 0) throw NoSuchElementError(String(u"Queue is empty."));
        return values[(tail == 0 ? values.length() : tail) - 1];
    }

    virtual const T& get(int32_t index) const {
        checkIndex(index);
        return values[slot(index)];
    }

    virtual void clear() {
        if (size == 0) return;
        for (int32_t i = 0; i < size; i++) values[slot(i)] = T{};
        head = tail = size = 0;
    }

    // A reusable iterator (see Collections::allocateIterators), removal allowed.
    virtual IteratorRef<QueueIterator> iterator() {
        if (Collections::allocateIterators) return IteratorRef<QueueIterator>(make<QueueIterator>(*this, true));
        if (!iterable) iterable = make<QueueIterable>(*this, true);
        return iterable->iterator();
    }
    HeldCursor<QueueIterator> begin() { return HeldCursor<QueueIterator>(iterator().ref()); }
    HeldCursor<QueueIterator> end() { return {}; }

    String toString() const override {
        if (size == 0) return String(u"[]");
        StringBuilder buffer(64);
        buffer.append(u'[');
        appendElements(buffer, String(u", "));
        buffer.append(u']');
        return buffer.toString();
    }

    virtual String toString(const String& separator) const {
        if (size == 0) return String(u"");
        StringBuilder buffer(64);
        appendElements(buffer, separator);
        return buffer.toString();
    }

    int32_t hashCode() const override {
        int32_t hash = size + 1;
        for (int32_t i = 0; i < size; i++) {
            hash = num::wmul(hash, 31);
            const T& element = values[slot(i)];
            if (!isNullValue(element)) hash = num::wadd(hash, hashValue(element));
        }
        return hash;
    }

    // Same size and equal elements from each front; capacity and layout do not count.
    bool equals(const Object* other) const override { return sameElements(other, false); }
    virtual bool equalsIdentity(const Object* other) const { return sameElements(other, true); }

    // Walks a queue from the front; remove() takes out the element returned last.
    class QueueIterator : public Iterator<T> {
    public:
        Queue* queue;
        int32_t index = 0;  // position of the next element
        const bool allowRemove;
        bool valid = true;

        explicit QueueIterator(Queue& queue, bool allowRemove = true) : queue(&queue), allowRemove(allowRemove) {}

        bool hasNext() override {
            if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
            return index < queue->size;
        }
        T next() override {
            if (index >= queue->size) throw NoSuchElementError(num::toString(index));
            if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
            return queue->get(index++);
        }
        void remove() override {
            if (!allowRemove) throw RuvRuntimeException(String(u"Remove not allowed."));
            queue->removeIndex(index - 1);
            index--;
        }
        virtual void reset() { index = 0; }
        IteratorRef<QueueIterator> iterator() { return IteratorRef<QueueIterator>(Ref<QueueIterator>(this)); }
    };

    // Hands out two cached iterators alternately (one new one each time with
    // Collections::allocateIterators).
    class QueueIterable : public Object {
    public:
        Queue* queue;
        const bool allowRemove;

        explicit QueueIterable(Queue& queue, bool allowRemove = true) : queue(&queue), allowRemove(allowRemove) {}

        virtual IteratorRef<QueueIterator> iterator() {
            return obtainIterator(iterator1, iterator2, [this] { return make<QueueIterator>(*queue, allowRemove); });
        }
        HeldCursor<QueueIterator> begin() { return HeldCursor<QueueIterator>(iterator().ref()); }
        HeldCursor<QueueIterator> end() { return {}; }

    private:
        Ref<QueueIterator> iterator1, iterator2;
    };

protected:
    // A new ring of `newSize` slots with the elements from slot 0 on.
    virtual void resize(int32_t newSize) {
        if (newSize < size) throw ArgumentError(msg(u"newSize can't be < size: ", newSize));
        Storage<T> fresh(newSize);
        for (int32_t i = 0; i < size; i++) fresh[i] = std::move(values[slot(i)]);
        values = std::move(fresh);
        head = 0;
        tail = size == newSize ? 0 : size;
    }

private:
    int32_t slot(int32_t index) const {
        const int32_t s = head + index;
        return s >= values.length() ? s - values.length() : s;
    }

    // Doubling; a queue made with no room gets one slot.
    int32_t grownLength() const { return std::max(1, num::wmul(values.length(), 2)); }

    void checkIndex(int32_t index) const {
        if (index < 0) throw IndexError(msg(u"index can't be < 0: ", index));
        if (index >= size)
            throw IndexError(String(u"index can't be >= size: ") + num::toString(index) + u" >= " +
                             num::toString(size));
    }

    void appendElements(StringBuilder& buffer, const String& separator) const {
        for (int32_t i = 0; i < size; i++) {
            if (i > 0) buffer.append(separator);
            appendElement(buffer, values[slot(i)]);
        }
    }
    static void appendElement(StringBuilder& buffer, const T& element) {
        if constexpr (isRefV<T>) buffer.append(static_cast<const Object*>(element.get()));
        else if constexpr (std::is_same_v<T, String>) buffer.append(element);
        else buffer.append(valueToString(element));
    }

    bool sameElements(const Object* other, bool identity) const {
        if (other == this) return true;
        const auto* q = dynamic_cast<const Queue*>(other);
        if (!q || q->size != size) return false;
        for (int32_t i = 0; i < size; i++) {
            const T& mine = values[slot(i)];
            const T& theirs = q->values[q->slot(i)];
            if (isNullValue(mine) && isNullValue(theirs)) continue;
            if (identity ? !identicalValues(mine, theirs) : isNullValue(mine) || !equalValues(mine, theirs))
                return false;
        }
        return true;
    }

    Ref<QueueIterable> iterable;
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class T>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::Queue<T>>
    : ruv::utils::faces::SequenceTraits<ruv::utils::Queue<T>, T, ruv::utils::reflect::ContainerKind::Queue> {};
