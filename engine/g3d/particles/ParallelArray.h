#pragma once

#include "engine/utils/Array.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/reflect/Any.h"

#include <span>
#include <vector>

namespace ruv::g3d {

// Particles as a structure of arrays: channels of fixed-size runs of values, one run
// per element; elements 0 to size - 1 are live.
class ParallelArray : public Object {
public:
    using Any = utils::reflect::Any;

    enum class ComponentKind { Float, Int, Object };

    class ChannelDescriptor {
    public:
        int32_t id;
        ComponentKind kind;
        // The object type of an Object channel (null for the number kinds); a function,
        // so descriptors stay constants made before any type is looked up.
        const Class& (*componentType)();
        int32_t count;
        constexpr ChannelDescriptor(int32_t id, ComponentKind kind, int32_t count,
                                    const Class& (*componentType)() = nullptr)
            : id(id), kind(kind), componentType(componentType), count(count) {}
    };

    class Channel : public Object {
    public:
        const int32_t id;
        const int32_t strideSize;
        Channel(int32_t id, int32_t strideSize) : id(id), strideSize(strideSize) {}
        // Writes values[offset .. offset + strideSize - 1] at element `element`.
        virtual void add(int32_t element, int32_t offset, std::span<const Any> values) = 0;
        virtual void swap(int32_t i, int32_t k) = 0;
        virtual void setCapacity(int32_t requiredCapacity) = 0;
    };

    template <class T>
    class TypedChannel : public Channel {
    public:
        std::vector<T> data;
        TypedChannel(int32_t id, int32_t strideSize, int32_t capacity)
            : Channel(id, strideSize), data(static_cast<size_t>(strideSize) * static_cast<size_t>(capacity)) {}
        void add(int32_t element, int32_t offset, std::span<const Any> values) override;
        void swap(int32_t i, int32_t k) override {
            for (int32_t j = 0; j < strideSize; j++) std::swap(data[idx(i, j)], data[idx(k, j)]);
        }
        // Keeps the first values that fit.
        void setCapacity(int32_t requiredCapacity) override {
            data.resize(static_cast<size_t>(strideSize) * static_cast<size_t>(requiredCapacity));
        }

    private:
        size_t idx(int32_t element, int32_t j) const { return static_cast<size_t>(element * strideSize + j); }
    };
    using FloatChannel = TypedChannel<float>;
    using IntChannel = TypedChannel<int32_t>;
    using ObjectChannel = TypedChannel<Ref<Object>>;

    // Fills a newly allocated channel.
    class ChannelInitializer {
    public:
        virtual ~ChannelInitializer() = default;
        virtual void init(Channel& channel) = 0;
    };

    utils::Array<Ref<Channel>> arrays{false, 2};
    int32_t capacity;
    int32_t size = 0;

    explicit ParallelArray(int32_t capacity) : capacity(capacity) {}

    // The channel of the descriptor's id when there is one (no initializer call), else a
    // new one of the descriptor's kind.
    Ref<Channel> addChannel(const ChannelDescriptor& descriptor, ChannelInitializer* initializer = nullptr);
    template <class C>
    Ref<C> addChannel(const ChannelDescriptor& descriptor, ChannelInitializer* initializer = nullptr) {
        return Ref<C>(dynamic_cast<C*>(addChannel(descriptor, initializer).get()));
    }
    // Null when no channel has the id.
    Ref<Channel> getChannel(const ChannelDescriptor& descriptor) const;
    template <class C>
    Ref<C> getChannel(const ChannelDescriptor& descriptor) const {
        return Ref<C>(dynamic_cast<C*>(getChannel(descriptor).get()));
    }
    // The last channel takes the removed one's place; IndexError for an unknown id.
    void removeArray(int32_t id);
    // Deals the values out to the channels in order; RuvRuntimeException "Capacity
    // reached, cannot add other elements" when full, ArgumentError when the values do
    // not fill every channel.
    void addElement(std::span<const Any> values);
    void addElement(std::initializer_list<Any> values) { addElement(std::span<const Any>(values.begin(), values.size())); }
    // The last live element takes its place; IndexError outside the live elements.
    void removeElement(int32_t index);
    void clear();
    void setCapacity(int32_t requiredCapacity);
};

}  // namespace ruv::g3d
