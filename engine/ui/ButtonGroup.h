#pragma once
// Ties buttons together with a minimum and a maximum number of checked members
// (radio buttons). Every member asks the group before its checked state changes.
// Members link back with a raw pointer, which the group clears when it goes.

#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ruv::ui {

class Button;

class ButtonGroup : public Object {
public:
    ButtonGroup() = default;
    // The buttons join without any of them getting checked by joining.
    ButtonGroup(std::initializer_list<Ref<Button>> buttons);
    ButtonGroup(const ButtonGroup&) = delete;
    ButtonGroup& operator=(const ButtonGroup&) = delete;
    ~ButtonGroup() override;

    // ArgumentError "button cannot be null." for none.
    virtual void add(const Ref<Button>& button);
    virtual void add(std::initializer_list<Ref<Button>> buttons);
    // The button keeps its checked state.
    virtual void remove(Button* button);
    virtual void remove(std::initializer_list<Button*> buttons);
    // Empties both lists; the former members keep their link to the group.
    virtual void clear();
    // Checks the first member that is a text button showing exactly this text.
    virtual void setChecked(const String& text);
    // The group rule: whether button may take newState (may uncheck another member).
    virtual bool canCheck(Button* button, bool newState);
    virtual void uncheckAll();
    // The earliest still checked member, or none.
    virtual Ref<Button> getChecked() const;
    virtual int32_t getCheckedIndex() const;
    virtual utils::Array<Ref<Button>>& getAllChecked() { return checkedButtons; }
    virtual utils::Array<Ref<Button>>& getButtons() { return buttons; }
    virtual void setMinCheckCount(int32_t minCheckCount) { this->minCheckCount = minCheckCount; }
    // 0 means no maximum (stored as -1).
    virtual void setMaxCheckCount(int32_t maxCheckCount);
    virtual void setUncheckLast(bool uncheckLast) { this->uncheckLast = uncheckLast; }

private:
    utils::Array<Ref<Button>> buttons;
    utils::Array<Ref<Button>> checkedButtons{1};
    int32_t minCheckCount = 1, maxCheckCount = 1;
    bool uncheckLast = true;
    Ref<Button> lastChecked;
    // Every button this group linked, also those clear() dropped from the lists.
    std::vector<WeakRef<Button>> linked;
};

}  // namespace ruv::ui
