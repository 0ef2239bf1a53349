/*
 * Turns clicks into checked-state changes, and picks the background and content offset from the
 * current state at each draw. A click reaches the listener, which calls setChecked(); that asks
 * the button group, flips the flag and fires a change event that can revert it. No redraw is
 * pushed by a state change here: draw() polls the state through pickByState(). The click listener
 * has to exist before a style is set, because choosing the background asks it whether the button
 * is pressed or hovered.
 */
#include "engine/ui/Button.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/ButtonGroup.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Table.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Pools.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace ruv::ui {

class Button::ButtonClickListener : public scene2d::utils::ClickListener {
public:
    explicit ButtonClickListener(Button* button) : button(button) {}

    void clicked(scene2d::InputEvent&, float, float) override {
        // setDisabled() only stores a flag and leaves the listener attached, so clicks on a
        // disabled button are stopped here.
        if (button->isDisabled()) return;
        // User clicks always fire, whatever programmaticChangeEvents says.
        button->setChecked(!button->checked, true);
    }

private:
    // The listener lives in the button's own list: a back link.
    Button* button;
};

Button::Button() { initialize(); }

Button::Button(const Ref<ButtonStyle>& style) {
    // The three steps depend on their order: setStyle() reads the click listener made by
    // initialize(), and the preferred size depends on the style's drawables.
    initialize();
    setStyle(style);
    setSize(getPrefWidth(), getPrefHeight());
}

Button::Button(const Ref<Actor>& child, const Ref<ButtonStyle>& style) {
    initialize();
    // Added before the size is taken, so the child counts towards the preferred size.
    add(child);
    setStyle(style);
    setSize(getPrefWidth(), getPrefHeight());
}

// With down and checked absent, pickByState() falls through to up in every state.
Button::Button(const Ref<Drawable>& up) : Button(make<ButtonStyle>(up, nullptr, nullptr)) {}

Button::Button(const Ref<Drawable>& up, const Ref<Drawable>& down) : Button(make<ButtonStyle>(up, down, nullptr)) {}

Button::Button(const Ref<Drawable>& up, const Ref<Drawable>& down, const Ref<Drawable>& checked)
    : Button(make<ButtonStyle>(up, down, checked)) {}

Button::Button(const Ref<Skin>& skin) : Table(skin) {
    initialize();
    setStyle(skin->get<ButtonStyle>());
    setSize(getPrefWidth(), getPrefHeight());
}

Button::Button(const Ref<Skin>& skin, const String& styleName) : Table(skin) {
    initialize();
    setStyle(skin->get<ButtonStyle>(styleName));
    setSize(getPrefWidth(), getPrefHeight());
}

Button::Button(const Ref<Actor>& child, const Ref<Skin>& skin) : Button(child, skin->get<ButtonStyle>()) {}

Button::Button(const Ref<Actor>& child, const Ref<Skin>& skin, const String& styleName)
    : Button(child, skin->get<ButtonStyle>(styleName)) {
    // The delegated constructor has already styled and sized the button; the skin is only handed
    // to the table afterwards.
    setSkin(skin);
}

void Button::initialize() {
    setTouchable(scene2d::Touchable::enabled);
    clickListener = make<ButtonClickListener>(this);
    addListener(clickListener);
}

void Button::setChecked(bool isChecked) { setChecked(isChecked, programmaticChangeEvents); }

// The group is asked before the flag changes, and may uncheck other buttons while answering.
// Listeners run after the change, so they see the new state.
void Button::setChecked(bool isChecked, bool fireEvent) {
    if (checked == isChecked) return;
    // A change listener may drop the last reference to this button.
    Ref<Button> self(this);
    if (buttonGroup && !buttonGroup->canCheck(this, isChecked)) return;
    checked = isChecked;
    if (fireEvent) {
        // The event comes from a pool and goes back right after firing, so a listener must not
        // hold on to it.
        Ref<scene2d::ChangeListener::ChangeEvent> changeEvent =
            utils::Pools::obtain<scene2d::ChangeListener::ChangeEvent>();
        // A true result means the event was cancelled, and the flag returns to its former value.
        if (fire(*changeEvent)) checked = !isChecked;
        utils::Pools::free(changeEvent);
    }
}

void Button::toggle() { setChecked(!isChecked()); }

bool Button::isPressed() const { return clickListener->isVisualPressed(); }

bool Button::isOver() const { return clickListener->isOver(); }

// The check comes before the assignment, so a rejected call keeps the old style. The background is
// set at once, so size queries made before the first draw already see it.
void Button::setStyle(const Ref<ButtonStyle>& style) {
    if (!style) throw ArgumentError(String(u"style cannot be null."));
    this->style = style;
    setBackground(getBackgroundDrawable());
}

// A checked, hovered button without a checkedOver drawable does not use over next: it shows
// checked, or checkedFocused when focused, and reaches over only if those are absent too.
Ref<scene2d::utils::Drawable> Button::getBackgroundDrawable() {
    if (!style) return nullptr;
    const ButtonStyle& s = *style;
    return pickByState(s.disabled, s.checkedDown, s.down, s.checkedOver, s.over, s.checkedFocused, s.checked,
                       s.focused, s.up);
}

void Button::draw(g2d::Batch& batch, float parentAlpha) {
    // Layout has to run before the children are shifted; running it afterwards could place them
    // anew, and undoing the shift would then leave them off by the offset.
    validate();
    // Press, hover, focus and disabling do not set the background themselves, so it is chosen
    // again for each frame.
    setBackground(getBackgroundDrawable());
    float offsetX = 0, offsetY = 0;
    if (style) {
        // Pressed wins over checked, and a disabled button takes the unpressed offsets even when
        // it is checked.
        if (isPressed() && !isDisabled()) {
            offsetX = style->pressedOffsetX;
            offsetY = style->pressedOffsetY;
        } else if (isChecked() && !isDisabled()) {
            offsetX = style->checkedOffsetX;
            offsetY = style->checkedOffsetY;
        } else {
            offsetX = style->unpressedOffsetX;
            offsetY = style->unpressedOffsetY;
        }
    }
    // The shift exists only during the draw: an offset of -1 moves each child by -1, draws, then
    // moves it by +1, so layout positions are kept between frames.
    bool offset = offsetX != 0 || offsetY != 0;
    auto& children = getChildren();
    if (offset)
        for (int32_t i = 0; i < children.size; i++) children.get(i)->moveBy(offsetX, offsetY);
    Table::draw(batch, parentAlpha);
    if (offset)
        for (int32_t i = 0; i < children.size; i++) children.get(i)->moveBy(-offsetX, -offsetY);
    // The lingering pressed look needs one more frame when it ends.
    scene2d::Stage* stage = getStage();
    // The two pressed states differ while the look outlasts the touch. Each such frame requests
    // another, until they agree and the released look has been drawn.
    if (stage && stage->getActionsRequestRendering() && isPressed() != clickListener->isPressed() &&
        backend::Ruv::graphics)
        backend::Ruv::graphics->requestRendering();
}

// Takes the largest of the table's width and three drawables' minimums: content of 40 with an up
// drawable of 64 gives 64. The hover, focus and disabled drawables are not counted, so they may be
// drawn at less than their minimum.
float Button::getPrefWidth() {
    float width = Table::getPrefWidth();
    if (style) {
        if (style->up) width = std::max(width, style->up->getMinWidth());
        if (style->down) width = std::max(width, style->down->getMinWidth());
        if (style->checked) width = std::max(width, style->checked->getMinWidth());
    }
    return width;
}

float Button::getPrefHeight() {
    float height = Table::getPrefHeight();
    if (style) {
        if (style->up) height = std::max(height, style->up->getMinHeight());
        if (style->down) height = std::max(height, style->down->getMinHeight());
        if (style->checked) height = std::max(height, style->checked->getMinHeight());
    }
    return height;
}

// An unnamed actor of class Foo with the detail "bar" gives "Foo: bar"; a '$' in the class name
// marks a nested class and puts nestedPrefix in front.
String Button::describe(const Actor& actor, const char16_t* nestedPrefix, const String& detail) {
    const String& name = actor.getName();
    if (!name.isNull()) return name;
    const String className = simpleClassName(actor);
    utils::StringBuilder out;
    if (className.indexOf(u'$') != -1) out.append(nestedPrefix);
    out.append(className).append(u": ").append(detail);
    return out.toString();
}

// The minimum equals the preferred size, so a layout that respects minimums does not squeeze a
// button below its content.
float Button::getMinWidth() { return getPrefWidth(); }

float Button::getMinHeight() { return getPrefHeight(); }

void registerButtonClasses() {
    detail::registerActorBases();
    using Style = Button::ButtonStyle;
    // Fields are looked up by these strings, so they must keep matching the skin data even if a
    // member is renamed.
    utils::reflect::define<Style>(u"ruv.ui.Button$ButtonStyle")
        .ctor()
        .field(u"up", &Style::up)
        .field(u"down", &Style::down)
        .field(u"over", &Style::over)
        .field(u"focused", &Style::focused)
        .field(u"disabled", &Style::disabled)
        .field(u"checked", &Style::checked)
        .field(u"checkedOver", &Style::checkedOver)
        .field(u"checkedDown", &Style::checkedDown)
        .field(u"checkedFocused", &Style::checkedFocused)
        .field(u"pressedOffsetX", &Style::pressedOffsetX)
        .field(u"pressedOffsetY", &Style::pressedOffsetY)
        .field(u"unpressedOffsetX", &Style::unpressedOffsetX)
        .field(u"unpressedOffsetY", &Style::unpressedOffsetY)
        .field(u"checkedOffsetX", &Style::checkedOffsetX)
        .field(u"checkedOffsetY", &Style::checkedOffsetY);
    detail::defineStyledWidget<Button, Table>(u"ruv.ui.Button");
}

}  // namespace ruv::ui
