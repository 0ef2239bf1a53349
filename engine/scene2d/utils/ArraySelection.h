#pragma once
// A selection over an array of items in a fixed order, which adds range selection
// with the shift key. The array is the caller's, kept by reference.

#include "engine/scene2d/utils/Selection.h"

#include <utility>

namespace ruv::scene2d::utils {

template <class T>
class ArraySelection : public Selection<T> {
    using Base = Selection<T>;

public:
    explicit ArraySelection(ruv::utils::Array<T>& array) : array(&array) {}

    void choose(const T& item) override {
        Base::checkItem(item);
        if (this->disabled) return;
        if (!rangeSelect || !this->multiple) {
            Base::choose(item);
            return;
        }
        if (this->selected.size > 0 && UIUtils::shift() && rangeStart) {
            const int32_t anchorIndex = array->indexOf(*rangeStart, false);
            // An item outside the array has no range: it is chosen as a plain item.
            const int32_t itemIndex = anchorIndex == -1 ? -1 : array->indexOf(item, false);
            if (itemIndex != -1) {
                T anchor = *rangeStart;
                this->snapshot();
                detail::OnExit guard([this] { this->cleanup(); });
                int32_t start = anchorIndex, end = itemIndex;
                if (start > end) std::swap(start, end);
                if (!UIUtils::ctrl()) this->selected.clear(8);
                for (int32_t i = start; i <= end; i++) this->selected.add(array->get(i));
                if (this->fireChangeEvent()) {
                    this->revert();
                } else {
                    changed();
                }
                rangeStart = anchor;
                return;
            }
        }
        Base::choose(item);
        rangeStart = item;
    }

    virtual bool getRangeSelect() const { return rangeSelect; }
    virtual void setRangeSelect(bool value) { rangeSelect = value; }

    // Brings the selection in line with the array after the array changed: items no
    // longer in it leave without an event; a required selection left empty gets the
    // array's first item.
    virtual void validate() {
        if (array->size == 0) {
            this->clear();
            return;
        }
        bool removed = false;
        for (auto iter = this->selected.iterator(); iter->hasNext();) {
            T item = iter->next();
            if (!array->contains(item, false)) {
                iter->remove();
                removed = true;
            }
        }
        if (this->required && this->selected.size == 0) {
            this->set(array->first());
        } else if (removed) {
            changed();
        }
    }

protected:
    // Every settled change forgets the range anchor.
    void changed() override { rangeStart.reset(); }

    ruv::utils::Array<T>* array;
    bool rangeSelect = true;
    std::optional<T> rangeStart;
};

}  // namespace ruv::scene2d::utils
