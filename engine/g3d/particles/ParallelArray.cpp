/*
 * Stores elements across parallel channels, where one index addresses the same element in every
 * channel. Channels are allocated at the array's capacity, adding deals one flat list of values
 * out to them, and removing swaps the last live element into the gap. All channels must therefore
 * be written, swapped and resized together.
 */
#include "engine/g3d/particles/ParallelArray.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

template <class T>
void ParallelArray::TypedChannel<T>::add(int32_t element, int32_t offset, std::span<const Any> values) {
    // Element e starts at e * strideSize: with a stride of 3, element 2 fills slots 6 to 8.
    for (int32_t j = 0; j < strideSize; j++) {
        const Any& v = values[static_cast<size_t>(offset + j)];
        if constexpr (std::is_same_v<T, Ref<Object>>)
            data[idx(element, j)] = v.isNull() ? Ref<Object>() : v.getObject();
        else
            data[idx(element, j)] = v.template as<T>();
    }
}

// The body of add is defined here and not in the header, so each element type needs an
// instantiation here.
template class ParallelArray::TypedChannel<float>;
template class ParallelArray::TypedChannel<int32_t>;
template class ParallelArray::TypedChannel<Ref<Object>>;

Ref<ParallelArray::Channel> ParallelArray::addChannel(const ChannelDescriptor& descriptor, ChannelInitializer* initializer) {
    // Matches by id alone; kind and count are not compared.
    if (Ref<Channel> existing = getChannel(descriptor)) return existing;
    Ref<Channel> channel;
    switch (descriptor.kind) {
        case ComponentKind::Float: channel = make<FloatChannel>(descriptor.id, descriptor.count, capacity); break;
        case ComponentKind::Int: channel = make<IntChannel>(descriptor.id, descriptor.count, capacity); break;
        case ComponentKind::Object: channel = make<ObjectChannel>(descriptor.id, descriptor.count, capacity); break;
    }
    // Runs before the channel joins the list, so an initializer that throws leaves the array
    // unchanged.
    if (initializer) initializer->init(*channel);
    arrays.add(channel);
    return channel;
}

Ref<ParallelArray::Channel> ParallelArray::getChannel(const ChannelDescriptor& descriptor) const {
    for (int32_t i = 0; i < arrays.size; i++)
        if (arrays.items[i]->id == descriptor.id) return arrays.items[i];
    return nullptr;
}

void ParallelArray::removeArray(int32_t id) {
    int32_t at = -1;
    for (int32_t i = 0; i < arrays.size && at < 0; i++)
        if (arrays.items[i]->id == id) at = i;
    arrays.removeIndex(at);
}

void ParallelArray::addElement(std::span<const Any> values) {
    if (size == capacity) throw RuvRuntimeException(u"Capacity reached, cannot add other elements");
    int64_t needed = 0;
    for (int32_t i = 0; i < arrays.size; i++) needed += arrays.items[i]->strideSize;
    // Surplus values are ignored; too few are refused before any channel is written.
    if (static_cast<int64_t>(values.size()) < needed)
        throw ArgumentError(String(u"Values for one element: ") + num::toString(needed) + u", given " +
                            num::toString(static_cast<int64_t>(values.size())));
    int32_t offset = 0;
    // With strides 3 and 1, the first channel takes values 0 to 2 and the second value 3. The
    // order is that of arrays, which removeArray can change.
    for (int32_t i = 0; i < arrays.size; i++) {
        Channel& channel = *arrays.items[i];
        channel.add(size, offset, values);
        offset += channel.strideSize;
    }
    ++size;
}

void ParallelArray::removeElement(int32_t index) {
    if (index < 0 || index >= size)
        throw IndexError(String(u"index can't be >= size: ") + num::toString(index) + u" >= " + num::toString(size));
    const int32_t last = size - 1;
    // Removing 1 of 5 moves element 4 to index 1, so order is not kept and a loop that removes
    // must look at the same index again.
    for (int32_t i = 0; i < arrays.size; i++) arrays.items[i]->swap(index, last);
    size = last;
}

void ParallelArray::clear() {
    // Drops the channels themselves, not just the elements; capacity stays.
    arrays.clear();
    size = 0;
}

void ParallelArray::setCapacity(int32_t requiredCapacity) {
    if (capacity == requiredCapacity) return;
    for (int32_t i = 0; i < arrays.size; i++) arrays.items[i]->setCapacity(requiredCapacity);
    capacity = requiredCapacity;
}

}  // namespace ruv::g3d
