#pragma once
// The ordered attributes of one vertex. Construction writes each attribute's byte
// offset (the attribute objects are shared with the caller, not copied) and the
// vertex size; the usage mask is computed on first request. Iteration hands out one
// of two cached iterators, so a nested loop over the same list makes the outer one
// fail ("#iterator() cannot be used nested.") unless Collections::allocateIterators.

#include "engine/graphics/VertexAttribute.h"
#include "engine/utils/Collections.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace ruv::graphics {

class VertexAttributes : public Object, public utils::Iterable<Ref<VertexAttribute>> {
public:
    using Usage = VertexUsage;
    class ReadonlyIterator;
    class ReadonlyIterable;

    // ArgumentError "attributes must be >= 1" for none.
    explicit VertexAttributes(std::span<const Ref<VertexAttribute>> attributes);
    VertexAttributes(std::initializer_list<Ref<VertexAttribute>> attributes);
    // make<VertexAttributes>(VertexAttribute::Position(), VertexAttribute::ColorPacked())
    template <class... A>
        requires(std::convertible_to<A, Ref<VertexAttribute>> && ...)
    explicit VertexAttributes(A&&... attributes)
        : VertexAttributes(std::initializer_list<Ref<VertexAttribute>>{Ref<VertexAttribute>(attributes)...}) {}
    ~VertexAttributes() override;

    // The offset of the attribute with that exact usage in floats (bytes / 4), or the
    // fallback when there is none.
    virtual int32_t getOffset(int32_t usage, int32_t defaultIfNotFound) const;
    virtual int32_t getOffset(int32_t usage) const;
    // The first attribute whose usage equals the argument, or null.
    virtual Ref<VertexAttribute> findByUsage(int32_t usage) const;
    virtual int32_t size() const;
    // IndexError outside [0, size).
    virtual const Ref<VertexAttribute>& get(int32_t index) const;
    // The OR of all usages, computed once.
    virtual int64_t getMask() const;
    // getMask() | (size << 32).
    virtual int64_t getMaskWithSizePacked() const;
    // By count, then mask, then the attributes pairwise from the last one down.
    virtual int32_t compareTo(const VertexAttributes& other) const;
    utils::IteratorRef<utils::Iterator<Ref<VertexAttribute>>> iterator() override;
    String toString() const override;
    bool equals(const Object* other) const override;
    int32_t hashCode() const override;

    // Range-for through iterator(): the same nesting rule.
    auto begin() { return iterator().begin(); }
    auto end() { return utils::IterCursor<utils::Iterator<Ref<VertexAttribute>>>(nullptr); }

    // In the caller's order, never sorted.
    const std::vector<Ref<VertexAttribute>> attributes;
    // Bytes per vertex.
    const int32_t vertexSize;

private:
    static int32_t calculateOffsets(const std::vector<Ref<VertexAttribute>>& attributes);

    mutable int64_t mask = -1;
    Ref<ReadonlyIterable> iterable;
};

class VertexAttributes::ReadonlyIterator : public utils::Iterator<Ref<VertexAttribute>> {
public:
    explicit ReadonlyIterator(const std::vector<Ref<VertexAttribute>>& array) : array(&array) {}

    // RuvRuntimeException "#iterator() cannot be used nested." when taken over.
    bool hasNext() override;
    // NoSuchElementError (the index) past the end, then the nesting check.
    Ref<VertexAttribute> next() override;
    // RuvRuntimeException "Remove not allowed.".
    void remove() override;
    virtual void reset() { index = 0; }
    virtual utils::IteratorRef<ReadonlyIterator> iterator() { return Ref<ReadonlyIterator>(this); }

    int32_t index = 0;
    bool valid = true;

private:
    const std::vector<Ref<VertexAttribute>>* array;  // owned by the list, which owns this
};

class VertexAttributes::ReadonlyIterable : public Object, public utils::Iterable<Ref<VertexAttribute>> {
public:
    explicit ReadonlyIterable(const std::vector<Ref<VertexAttribute>>& array) : array(&array) {}

    // Alternates between the two cached iterators, starting with the second; each call
    // invalidates the one handed out before.
    utils::IteratorRef<utils::Iterator<Ref<VertexAttribute>>> iterator() override;

private:
    const std::vector<Ref<VertexAttribute>>* array;
    Ref<ReadonlyIterator> iterator1;
    Ref<ReadonlyIterator> iterator2;
};

}  // namespace ruv::graphics
