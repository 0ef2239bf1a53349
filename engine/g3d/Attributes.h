#pragma once

#include "engine/g3d/Attribute.h"
#include "engine/utils/Array.h"

#include <initializer_list>

namespace ruv::g3d {

// A set of attributes, at most one per type, kept sorted by type so that two sets
// compare and hash position by position.
class Attributes : public Object, public utils::Iterable<Ref<Attribute>> {
public:
    Attributes() = default;

    void sort();
    int64_t getMask() const noexcept { return mask; }
    // The attribute of exactly this type; null when absent (also for a mask of several).
    Attribute* get(int64_t type) const;
    template <class T>
    T* get(int64_t type) const {
        return dynamic_cast<T*>(get(type));
    }
    // Appends every attribute sharing a bit with mask, in set order.
    utils::Array<Ref<Attribute>>& get(utils::Array<Ref<Attribute>>& out, int64_t mask) const;

    void set(const Ref<Attribute>& attribute);
    void set(const Ref<Attribute>& a1, const Ref<Attribute>& a2);
    void set(const Ref<Attribute>& a1, const Ref<Attribute>& a2, const Ref<Attribute>& a3);
    void set(const Ref<Attribute>& a1, const Ref<Attribute>& a2, const Ref<Attribute>& a3,
             const Ref<Attribute>& a4);
    void set(std::initializer_list<Ref<Attribute>> attributes);
    void set(const utils::Array<Ref<Attribute>>& attributes);

    void remove(int64_t mask);
    bool has(int64_t type) const noexcept { return type != 0 && (mask & type) == type; }
    // Same masks and, with compareValues, equal attributes position by position.
    bool same(const Attributes* other, bool compareValues);
    bool same(const Attributes* other) { return same(other, false); }
    // The set's order: ascending type.
    static int32_t compare(const Ref<Attribute>& a, const Ref<Attribute>& b);
    utils::IteratorRef<utils::Iterator<Ref<Attribute>>> iterator() override;

    virtual void clear();
    virtual int32_t size() const { return attributes.size; }
    virtual int32_t attributesHash();
    virtual int32_t compareTo(Attributes& other);

    int32_t hashCode() const override;
    bool equals(const Object* other) const override;

    // The attributes, in current order (sorted unless changed since the last sort).
    const utils::Array<Ref<Attribute>>& list() const noexcept { return attributes; }

protected:
    virtual int32_t indexOf(int64_t type) const;

    int64_t mask = 0;
    utils::Array<Ref<Attribute>> attributes;
    bool sorted = true;

private:
    void enable(int64_t type) noexcept { mask |= type; }
    void disable(int64_t type) noexcept { mask &= ~type; }
};

}  // namespace ruv::g3d
