#pragma once
// The items a widget has selected, in the order they were selected, with the modes
// that decide how a user's choice changes them (single or multiple, required,
// toggle, disabled). Every change fires a change event at the owning actor; a
// listener that cancels it puts the selection back. Main thread only.

#include "engine/scene2d/Actor.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/utils/Disableable.h"
#include "engine/scene2d/utils/UIUtils.h"
#include "engine/utils/Array.h"
#include "engine/utils/OrderedSet.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Traits.h"

#include <cstdint>
#include <optional>

namespace ruv::scene2d::utils {

namespace detail {
// Runs a function when the scope ends, however it ends.
template <class F>
class OnExit {
public:
    explicit OnExit(F f) : f_(f) {}
    ~OnExit() { f_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F f_;
};
}  // namespace detail

template <class T>
class Selection : public Object, public Disableable {
public:
    using Items = ruv::utils::OrderedSet<T>;

    // Where change events go; null fires none (and nothing can be vetoed).
    virtual void setActor(Actor* value) { actor = value; }

    // The user's choice of an item; fires its event whatever programmaticChangeEvents says.
    virtual void choose(const T& item) {
        checkItem(item);
        if (disabled) return;
        snapshot();
        detail::OnExit guard([this] { cleanup(); });
        if ((toggle || UIUtils::ctrl()) && selected.contains(item)) {
            if (required && selected.size == 1) return;
            selected.remove(item);
            lastSelected.reset();
        } else {
            bool modified = false;
            if (!multiple || (!toggle && !UIUtils::ctrl())) {
                if (selected.size == 1 && selected.contains(item)) return;
                modified = selected.size > 0;
                selected.clear(8);
            }
            if (!selected.add(item) && !modified) return;
            lastSelected = item;
        }
        if (fireChangeEvent()) {
            revert();
        } else {
            changed();
        }
    }

    virtual bool hasItems() const { return selected.size > 0; }
    virtual bool notEmpty() const { return selected.size > 0; }
    virtual bool isEmpty() const { return selected.size == 0; }
    virtual int32_t size() const { return selected.size; }
    // The live set.
    virtual Items& items() { return selected; }
    // The first selected item in insertion order; none when empty.
    // (The set's own first() walks its hash table, not the insertion order.)
    virtual T first() const { return selected.size == 0 ? T() : selected.orderedItems().get(0); }

    // Makes the selection exactly this item.
    virtual void set(const T& item) {
        checkItem(item);
        if (selected.size == 1 && ValueTraits<T>::identical(selected.orderedItems().get(0), item)) return;
        snapshot();
        selected.clear(8);
        selected.add(item);
        if (!vetoed([this] { revert(); })) {
            lastSelected = item;
            changed();
        }
        cleanup();
    }

    // Makes the selection exactly these items, in array order.
    virtual void setAll(const ruv::utils::Array<T>& newItems) {
        snapshot();
        lastSelected.reset();
        selected.clear(newItems.size);
        applyAll(newItems, [this](const T& item) { return selected.add(item); }, [&] {
            lastSelected = newItems.peek();
            changed();
        });
        cleanup();
    }

    virtual void add(const T& item) {
        checkItem(item);
        if (!selected.add(item)) return;
        if (!vetoed([&] { selected.remove(item); })) {
            lastSelected = item;
            changed();
        }
    }

    virtual void addAll(const ruv::utils::Array<T>& newItems) {
        snapshot();
        applyAll(newItems, [this](const T& item) { return selected.add(item); }, [&] {
            lastSelected = newItems.peek();
            changed();
        });
        cleanup();
    }

    virtual void remove(const T& item) {
        checkItem(item);
        if (!selected.remove(item)) return;
        // Back in, at the end of the order.
        if (!vetoed([&] { selected.add(item); })) {
            lastSelected.reset();
            changed();
        }
    }

    virtual void removeAll(const ruv::utils::Array<T>& oldItems) {
        snapshot();
        applyAll(oldItems, [this](const T& item) { return selected.remove(item); }, [this] {
            lastSelected.reset();
            changed();
        });
        cleanup();
    }

    virtual void clear() {
        if (selected.size == 0) {
            lastSelected.reset();
            return;
        }
        snapshot();
        selected.clear(8);
        if (!vetoed([this] { revert(); })) {
            lastSelected.reset();
            changed();
        }
        cleanup();
    }

    // Fires a pooled change event at the actor; true when a listener cancelled it.
    virtual bool fireChangeEvent() {
        if (!actor) return false;
        Ref<ChangeListener::ChangeEvent> event = ruv::utils::Pools::obtain<ChangeListener::ChangeEvent>();
        detail::OnExit giveBack([&event] { ruv::utils::Pools::free(event); });
        return actor->fire(*event);
    }

    virtual bool contains(const T& item) const {
        if (ValueTraits<T>::isNull(item)) return false;
        return selected.contains(item);
    }

    // The item selected last, else the first selected, else none.
    virtual T getLastSelected() const {
        if (lastSelected) return *lastSelected;
        return first();
    }

    // The set's own iterator, in insertion order.
    virtual ruv::utils::IteratorRef<typename Items::ObjectSetIterator> iterator() { return selected.iterator(); }

    virtual ruv::utils::Array<T> toArray() const {
        ruv::utils::Array<T> array(selected.size);
        return toArray(array);
    }
    virtual ruv::utils::Array<T>& toArray(ruv::utils::Array<T>& array) const {
        const ruv::utils::Array<T>& ordered = selected.orderedItems();
        for (int32_t i = 0; i < ordered.size; i++) array.add(ordered.get(i));
        return array;
    }

    // While disabled, choose ignores the user; the programmatic operations still work.
    void setDisabled(bool value) override { disabled = value; }
    bool isDisabled() const override { return disabled; }
    virtual bool getToggle() const { return toggle; }
    virtual void setToggle(bool value) { toggle = value; }
    virtual bool getMultiple() const { return multiple; }
    virtual void setMultiple(bool value) { multiple = value; }
    virtual bool getRequired() const { return required; }
    virtual void setRequired(bool value) { required = value; }
    virtual void setProgrammaticChangeEvents(bool value) { programmaticChangeEvents = value; }

    String toString() const override { return selected.toString(); }

protected:
    static void checkItem(const T& item) {
        if (ValueTraits<T>::isNull(item)) throw ArgumentError(String(u"item cannot be null."));
    }

    // Fires when programmatic changes fire; a cancelled event runs undo.
    template <class Undo>
    bool vetoed(Undo undo) {
        if (!programmaticChangeEvents || !fireChangeEvent()) return false;
        undo();
        return true;
    }

    // Applies the change to each item in order (a null item raises when reached, the
    // earlier ones applied); when any changed the set, settles against the snapshot.
    template <class Change, class Accept>
    void applyAll(const ruv::utils::Array<T>& items, Change change, Accept accept) {
        bool any = false;
        for (int32_t i = 0, n = items.size; i < n; i++) {
            const T& item = items.get(i);
            checkItem(item);
            if (change(item)) any = true;
        }
        if (any && !vetoed([this] { revert(); })) accept();
    }

    virtual void snapshot() {
        old.clear(selected.size);
        copyInto(selected, old);
    }
    virtual void revert() {
        selected.clear(old.size);
        copyInto(old, selected);
    }
    virtual void cleanup() { old.clear(32); }

    // After every change that was not vetoed.
    virtual void changed() {}

    Actor* actor = nullptr;
    Items selected;
    Items old;
    bool disabled = false;
    bool toggle = false;
    bool multiple = false;
    bool required = false;
    bool programmaticChangeEvents = true;
    std::optional<T> lastSelected;

private:
    // Item by item, so a warm selection allocates nothing.
    static void copyInto(const Items& from, Items& to) {
        const ruv::utils::Array<T>& ordered = from.orderedItems();
        for (int32_t i = 0; i < ordered.size; i++) to.add(ordered.get(i));
    }
};

}  // namespace ruv::scene2d::utils
