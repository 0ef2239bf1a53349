/*
 * Turns a list of attributes into a vertex layout. Construction checks the list, keeps references
 * to the caller's attribute objects, writes a byte offset into each and stores the sum as the
 * vertex size. Lookup, mask, ordering, equality and hash all work from that list. Iteration is
 * read-only and normally reuses two cached iterators in turn, of which one is usable at a time.
 */
#include "engine/graphics/VertexAttributes.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <string>

namespace ruv::graphics {

namespace {
// The whole list is checked before any offset is written, so a rejected list leaves the caller's
// attributes untouched.
std::vector<Ref<VertexAttribute>> checkedCopy(std::span<const Ref<VertexAttribute>> attributes) {
    if (attributes.empty()) throw ArgumentError(String(u"attributes must be >= 1"));
    for (const auto& a : attributes)
        if (!a) throw NullPointerError(String(u"attribute must not be null"));
    return {attributes.begin(), attributes.end()};
}
}  // namespace

// The size is computed from the stored list, so attributes must stay declared before vertexSize:
// members are initialised in declaration order.
VertexAttributes::VertexAttributes(std::span<const Ref<VertexAttribute>> list)
    : attributes(checkedCopy(list)), vertexSize(calculateOffsets(attributes)) {}

VertexAttributes::VertexAttributes(std::initializer_list<Ref<VertexAttribute>> list)
    : VertexAttributes(std::span<const Ref<VertexAttribute>>(list.begin(), list.size())) {}

VertexAttributes::~VertexAttributes() = default;

// Three position floats, a packed colour and two texture coordinate floats get offsets 0, 12 and
// 16, and the vertex size is 24. Putting the same attribute object into another layout overwrites
// the offset this one gave it.
int32_t VertexAttributes::calculateOffsets(const std::vector<Ref<VertexAttribute>>& list) {
    int32_t count = 0;
    for (const auto& attribute : list) {
        attribute->offset = count;
        count = num::wadd(count, attribute->getSizeInBytes());
    }
    return count;
}

// Counts in floats, not bytes: byte offset 12 is returned as 3.
int32_t VertexAttributes::getOffset(int32_t usage, int32_t defaultIfNotFound) const {
    Ref<VertexAttribute> attribute = findByUsage(usage);
    if (!attribute) return defaultIfNotFound;
    return attribute->offset / 4;
}

// A missing usage gives 0, the same as an attribute at the start of the vertex; pass a default
// such as -1 to the other overload to tell them apart.
int32_t VertexAttributes::getOffset(int32_t usage) const { return getOffset(usage, 0); }

// Compares the whole usage value rather than testing bits. With several texture coordinate sets,
// the first one listed wins.
Ref<VertexAttribute> VertexAttributes::findByUsage(int32_t usage) const {
    for (const auto& attribute : attributes)
        if (attribute->usage == usage) return attribute;
    return nullptr;
}

int32_t VertexAttributes::size() const { return static_cast<int32_t>(attributes.size()); }

const Ref<VertexAttribute>& VertexAttributes::get(int32_t index) const {
    if (index < 0 || index >= size()) utils::throwOutOfBounds(index, size());
    return attributes[static_cast<size_t>(index)];
}

int64_t VertexAttributes::getMask() const {
    // -1 means not computed yet. The cached value cannot go stale through a usage, which is const
    // in each attribute.
    if (mask == -1) {
        int64_t result = 0;
        for (const auto& attribute : attributes) result |= attribute->usage;
        mask = result;
    }
    return mask;
}

// The count in the upper half separates lists with the same mask: position with one texture
// coordinate set and position with two both have mask 17, but counts of 2 and 3.
int64_t VertexAttributes::getMaskWithSizePacked() const {
    return getMask() | (static_cast<int64_t>(size()) << 32);
}

// Orders by count, then mask, then attribute by attribute from the last to the first, which
// separates lists holding the same usages in another order. Alias and offset take no part, so 0
// does not imply that equals() is true.
int32_t VertexAttributes::compareTo(const VertexAttributes& other) const {
    if (size() != other.size()) return size() - other.size();
    const int64_t m1 = getMask();
    const int64_t m2 = other.getMask();
    if (m1 != m2) return m1 < m2 ? -1 : 1;
    for (int32_t i = size() - 1; i >= 0; i--) {
        const VertexAttribute& a = *attributes[static_cast<size_t>(i)];
        const VertexAttribute& b = *other.attributes[static_cast<size_t>(i)];
        if (a.usage != b.usage) return num::wsub(a.usage, b.usage);
        if (a.unit != b.unit) return num::wsub(a.unit, b.unit);
        if (a.numComponents != b.numComponents) return num::wsub(a.numComponents, b.numComponents);
        if (a.normalized != b.normalized) return a.normalized ? 1 : -1;
        if (a.type != b.type) return num::wsub(a.type, b.type);
    }
    return 0;
}

utils::IteratorRef<utils::Iterator<Ref<VertexAttribute>>> VertexAttributes::iterator() {
    if (!iterable) iterable = make<ReadonlyIterable>(attributes);
    return iterable->iterator();
}

String VertexAttributes::toString() const {
    std::u16string text = u"[";
    for (const auto& attribute : attributes) {
        text += u'(';
        text += attribute->alias.view();
        text += u", ";
        text += num::toString(attribute->usage).view();
        text += u", ";
        text += num::toString(attribute->numComponents).view();
        text += u", ";
        text += num::toString(attribute->offset).view();
        text += u")\n";
    }
    text += u']';
    return String(std::u16string_view(text));
}

bool VertexAttributes::equals(const Object* other) const {
    if (other == this) return true;
    const auto* list = dynamic_cast<const VertexAttributes*>(other);
    if (!list || size() != list->size()) return false;
    for (int32_t i = 0; i < size(); i++) {
        const auto index = static_cast<size_t>(i);
        if (!attributes[index]->equals(list->attributes[index].get())) return false;
    }
    return true;
}

// Multiplying by 61 at each step makes the order of attributes matter, as it does in equals(). The
// final xor folds the upper 32 bits into the lower ones before the cut to 32 bits.
int32_t VertexAttributes::hashCode() const {
    int64_t result = num::wmul(int64_t{61}, static_cast<int64_t>(size()));
    for (const auto& attribute : attributes)
        result = num::wadd(num::wmul(result, int64_t{61}), static_cast<int64_t>(attribute->hashCode()));
    return static_cast<int32_t>(result ^ (result >> 32));
}

bool VertexAttributes::ReadonlyIterator::hasNext() {
    if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
    return index < static_cast<int32_t>(array->size());
}

Ref<VertexAttribute> VertexAttributes::ReadonlyIterator::next() {
    // The end check comes first, so an exhausted iterator reports NoSuchElementError even when it
    // has also been invalidated.
    if (index >= static_cast<int32_t>(array->size())) throw NoSuchElementError(num::toString(index));
    if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
    return (*array)[static_cast<size_t>(index++)];
}

void VertexAttributes::ReadonlyIterator::remove() { throw RuvRuntimeException(String(u"Remove not allowed.")); }

// Handing out one cached iterator rewinds it and invalidates the other. In a nested loop the inner
// call therefore disables the outer iterator, whose next hasNext() throws. A third call returns
// the first object again, rewound to 0, so don't keep an iterator beyond its loop. With
// allocateIterators set, each call makes an independent iterator and nesting works.
utils::IteratorRef<utils::Iterator<Ref<VertexAttribute>>> VertexAttributes::ReadonlyIterable::iterator() {
    using Result = Ref<utils::Iterator<Ref<VertexAttribute>>>;
    if (utils::Collections::allocateIterators) return Result(make<ReadonlyIterator>(*array));
    if (!iterator1) {
        iterator1 = make<ReadonlyIterator>(*array);
        iterator2 = make<ReadonlyIterator>(*array);
    }
    if (!iterator1->valid) {
        iterator1->index = 0;
        iterator1->valid = true;
        iterator2->valid = false;
        return Result(iterator1);
    }
    iterator2->index = 0;
    iterator2->valid = true;
    iterator1->valid = false;
    return Result(iterator2);
}

}  // namespace ruv::graphics
