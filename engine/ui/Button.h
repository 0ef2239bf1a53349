#pragma once
// A table that can be clicked and checked. A click toggles the checked state and
// fires a change event; a listener that cancels it undoes the toggle. The table's
// background is the style drawable of the current state (disabled, pressed, hovered,
// checked, focused) and the content shifts by a style offset while pressed or checked.

#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Disableable.h"
#include "engine/ui/Table.h"
#include "engine/utils/lang/String.h"

namespace ruv::ui {

class ButtonGroup;
class Skin;

class Button : public Table, public Disableable {
public:
    using Drawable = scene2d::utils::Drawable;
    using Actor = scene2d::Actor;

    class ButtonStyle : public Object {
    public:
        Ref<Drawable> up, down, over, focused, disabled, checked, checkedOver, checkedDown, checkedFocused;
        float pressedOffsetX = 0, pressedOffsetY = 0;
        float unpressedOffsetX = 0, unpressedOffsetY = 0;
        float checkedOffsetX = 0, checkedOffsetY = 0;

        ButtonStyle() = default;
        ButtonStyle(const Ref<Drawable>& up, const Ref<Drawable>& down, const Ref<Drawable>& checked)
            : up(up), down(down), checked(checked) {}
        ButtonStyle(const ButtonStyle& style) = default;
    };

    // No style: set one before the button is laid out or drawn.
    Button();
    explicit Button(const Ref<ButtonStyle>& style);
    Button(const Ref<Actor>& child, const Ref<ButtonStyle>& style);
    explicit Button(const Ref<Drawable>& up);
    Button(const Ref<Drawable>& up, const Ref<Drawable>& down);
    Button(const Ref<Drawable>& up, const Ref<Drawable>& down, const Ref<Drawable>& checked);
    // The table keeps the skin.
    explicit Button(const Ref<Skin>& skin);
    Button(const Ref<Skin>& skin, const String& styleName);
    // The table's skin is not set.
    Button(const Ref<Actor>& child, const Ref<Skin>& skin);
    // The table's skin is set.
    Button(const Ref<Actor>& child, const Ref<Skin>& skin, const String& styleName);

    // Fires a change event when programmatic change events are on.
    virtual void setChecked(bool isChecked);
    // Nothing when unchanged; asks the group first; a cancelled change event undoes it.
    virtual void setChecked(bool isChecked, bool fireEvent);
    virtual void toggle();
    virtual bool isChecked() const { return checked; }
    // The click listener's visual pressed state (lingers briefly after a click).
    virtual bool isPressed() const;
    virtual bool isOver() const;
    virtual scene2d::utils::ClickListener& getClickListener() const { return *clickListener; }
    bool isDisabled() const override { return disabled; }
    // Stores the flag only.
    void setDisabled(bool isDisabled) override { disabled = isDisabled; }
    virtual void setProgrammaticChangeEvents(bool programmaticChangeEvents) {
        this->programmaticChangeEvents = programmaticChangeEvents;
    }
    // ArgumentError "style cannot be null." for none.
    virtual void setStyle(const Ref<ButtonStyle>& style);
    // Subclasses narrow the type (covariant pointer).
    virtual ButtonStyle* getStyle() const { return style.get(); }
    // None when the button is in no group (or its group is gone).
    virtual ButtonGroup* getButtonGroup() const { return buttonGroup; }
    // The style drawable of the current state; may be none.
    virtual Ref<Drawable> getBackgroundDrawable();

    void draw(g2d::Batch& batch, float parentAlpha) override;
    // Never below the up, down and checked drawables' minimum sizes.
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMinWidth() override;
    float getMinHeight() override;

    // toString of the subclasses: the name, else the class name (after nestedPrefix
    // for nested classes), ": " and the detail.
    static String describe(const Actor& actor, const char16_t* nestedPrefix, const String& detail);

    // The value of the first state step whose candidate is present (the order of
    // the background drawable, font colours and images): disabled, pressed and
    // checked, pressed, over and checked (only that one), over, checked and focused,
    // checked, checked and over, focused, otherwise up.
    template <class V>
    V pickByState(const V& disabled, const V& checkedDown, const V& down, const V& checkedOver, const V& over,
                  const V& checkedFocused, const V& checked, const V& focused, const V& up) const {
        if (isDisabled() && disabled) return disabled;
        if (isPressed()) {
            if (isChecked() && checkedDown) return checkedDown;
            if (down) return down;
        }
        if (isOver()) {
            if (isChecked()) {
                if (checkedOver) return checkedOver;
            } else if (over) {
                return over;
            }
        }
        bool hasFocus = hasKeyboardFocus();
        if (isChecked()) {
            if (hasFocus && checkedFocused) return checkedFocused;
            if (checked) return checked;
            if (isOver() && over) return over;
        }
        if (hasFocus && focused) return focused;
        return up;
    }

protected:
    // `isChecked` / `isDisabled` in the design; renamed because the methods take the names.
    bool checked = false;
    bool disabled = false;

private:
    class ButtonClickListener;
    friend class ButtonGroup;

    void initialize();

    Ref<ButtonStyle> style;
    // Cleared by the group when it goes (it keeps weak links to every button it linked).
    ButtonGroup* buttonGroup = nullptr;
    Ref<scene2d::utils::ClickListener> clickListener;
    bool programmaticChangeEvents = true;
};

// Registers the style (for skin files) and the widget (for Skin::setEnabled).
void registerButtonClasses();

}  // namespace ruv::ui
