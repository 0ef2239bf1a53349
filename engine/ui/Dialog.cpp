/*
 * Runs a modal window from building its two tables to closing it. Buttons and bound keys share one
 * way out: a listener finds the object tied to the press and hands it to closeWith, which calls
 * result and then hides the dialog unless cancel was called. show records who held the keyboard
 * and scroll focus before taking both, and hide gives them back, so the two work as a pair. While
 * the dialog is on top, a focus listener stops other actors from taking the focus away.
 */
#include "engine/ui/Dialog.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Skin.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

using scene2d::Actor;
using scene2d::InputEvent;
using scene2d::Stage;
using scene2d::actions::Actions;

namespace {
const char16_t* const kNeedsSkin = u"This method may only be used if the dialog was constructed with a Skin.";
}

// A change from a button with an object closes the dialog with that object.
class Dialog::ButtonListener : public scene2d::ChangeListener {
public:
    explicit ButtonListener(Dialog* dialog) : dialog(dialog) {}
    void changed(ChangeEvent&, Actor* actor) override {
        // The climb turns the changed actor into the direct child of the button table that
        // contains it, or null if it lies elsewhere. The second lookup then uses that child's
        // object. object is nulled before it because valueOf leaves its output alone when it finds
        // nothing: a registered check box inside an unregistered nested table closes the dialog
        // with null, not with the check box's object.
        Ref<Object> object;
        if (!actor || !dialog->valueOf(actor, object)) return;
        Table* buttons = dialog->buttonTable.get();
        while (actor && actor->getParent() != buttons) actor = actor->getParent();
        if (!actor) return;
        object = nullptr;
        dialog->valueOf(actor, object);
        // result or hide may drop the last other reference to the dialog; this one keeps it alive
        // until closeWith returns.
        Ref<Dialog> keep(dialog);
        dialog->closeWith(object);
    }
    // Not owning: the dialog owns the button table that holds this listener, so a Ref back would
    // form a cycle.
    Dialog* dialog;
};

// Keeps the focus inside a modal dialog that is the top-most actor of the stage.
class Dialog::KeepFocusListener : public scene2d::FocusListener {
public:
    explicit KeepFocusListener(Dialog* dialog) : dialog(dialog) {}
    void keyboardFocusChanged(FocusEvent& event, Actor*, bool focused) override {
        if (!focused) focusChanged(event);
    }
    void scrollFocusChanged(FocusEvent& event, Actor*, bool focused) override {
        if (!focused) focusChanged(event);
    }

private:
    void focusChanged(FocusEvent& event) {
        Stage* stage = dialog->getStage();
        if (!dialog->isModal() || !stage) return;
        auto& children = stage->getRoot()->getChildren();
        // With another actor above the dialog, such as a second dialog, this listener stands back
        // and lets the focus move there.
        if (children.size == 0 || children.peek().get() != dialog) return;
        Actor* newFocusedActor = event.getRelatedActor();
        // Clearing the focus, moving it within the dialog, or moving it to one of the two actors
        // recorded by show is let through; other moves are cancelled.
        if (newFocusedActor && !newFocusedActor->isDescendantOf(dialog) &&
            newFocusedActor != dialog->previousKeyboardFocus.lock().get() &&
            newFocusedActor != dialog->previousScrollFocus.lock().get())
            event.cancel();
    }
    Dialog* dialog;
};

// While the dialog fades out, touches on it are cancelled.
class Dialog::IgnoreTouchDown : public scene2d::InputListener {
public:
    // hide installs this as a capture listener, so it sees the touch before the buttons inside the
    // dialog do.
    bool touchDown(InputEvent& event, float, float, int32_t, int32_t) override {
        event.cancel();
        return false;
    }
};

// A bound key closes the dialog on the next frame, after its typed character went by.
class Dialog::KeyListener : public scene2d::InputListener {
public:
    KeyListener(Dialog* dialog, int32_t keycode, const Ref<Object>& object)
        : dialog(dialog), keycode(keycode), object(object) {}
    bool keyDown(InputEvent&, int32_t keycode) override {
        if (keycode != this->keycode) return false;
        // The closure copies what it needs instead of capturing this, because listener and dialog
        // may both be gone by the next frame. If the dialog is gone, the closure does nothing.
        WeakRef<Dialog> weak(dialog);
        Ref<Object> chosen = object;
        auto close = [weak, chosen] {
            if (Ref<Dialog> d = weak.lock()) d->closeWith(chosen);
        };
        if (backend::Ruv::app)
            backend::Ruv::app->postRunnable(backend::Runnable::of(close));
        else
            close();
        return false;
    }

private:
    Dialog* dialog;
    int32_t keycode;
    Ref<Object> object;
};

Dialog::Dialog(const String& title, const Ref<Skin>& skin) : Dialog(title, skin, String(u"default")) {}

Dialog::Dialog(const String& title, const Ref<Skin>& skin, const String& windowStyleName)
    : Window(title, skin->get<WindowStyle>(windowStyleName)) {
    ignoreTouchDown = make<IgnoreTouchDown>();
    setSkin(skin);
    // Must be set before initialize, which passes this field to both tables.
    this->skin = skin;
    initialize();
}

// Leaves skin null, so the text and button overloads that look up a default style throw
// StateError; those taking a style or a finished widget still work.
Dialog::Dialog(const String& title, const Ref<WindowStyle>& windowStyle) : Window(title, windowStyle) {
    ignoreTouchDown = make<IgnoreTouchDown>();
    initialize();
}

// The content cell expands and takes the spare room, while the button row below it only fills the
// width. The focus listener is created here but attached by setStage.
void Dialog::initialize() {
    setModal(true);
    defaults().space(6);
    contentTable = make<Table>(skin);
    add(contentTable).expand().fill();
    row();
    buttonTable = make<Table>(skin);
    add(buttonTable).fillX();
    contentTable->defaults().space(6);
    buttonTable->defaults().space(6);
    buttonTable->addListener(make<ButtonListener>(this));
    focusListener = make<KeepFocusListener>(this);
}

// The focus listener is attached only while the dialog has a stage. hide takes it off earlier,
// before it moves the focus itself.
void Dialog::setStage(Stage* stage) {
    if (stage)
        addListener(focusListener);
    else
        removeListener(focusListener);
    Window::setStage(stage);
}

Dialog& Dialog::text(const String& text) {
    if (!skin) throw StateError(String(kNeedsSkin));
    return this->text(text, skin->get<Label::LabelStyle>());
}

Dialog& Dialog::text(const String& text, const Ref<Label::LabelStyle>& labelStyle) {
    return this->text(make<Label>(text, labelStyle));
}

// Adds to the current row, so labels from repeated calls stand side by side unless the caller
// starts a new row on the content table.
Dialog& Dialog::text(const Ref<Label>& label) {
    contentTable->add(label);
    return *this;
}

// A null object is still stored, so this button closes the dialog with null. A button added
// straight to the button table has no entry and leaves the dialog open until setObject is called
// for it.
Dialog& Dialog::button(const String& text) { return button(text, Ref<Object>()); }

Dialog& Dialog::button(const String& text, const Ref<Object>& object) {
    if (!skin) throw StateError(String(kNeedsSkin));
    return button(text, object, skin->get<TextButton::TextButtonStyle>());
}

Dialog& Dialog::button(const String& text, const Ref<Object>& object,
                       const Ref<TextButton::TextButtonStyle>& buttonStyle) {
    return button(make<TextButton>(text, buttonStyle), object);
}

Dialog& Dialog::button(const Ref<Button>& button) { return this->button(button, Ref<Object>()); }

Dialog& Dialog::button(const Ref<Button>& button, const Ref<Object>& object) {
    buttonTable->add(button);
    setObject(button.get(), object);
    return *this;
}

// A second call for the same actor replaces its object. The map keeps the object alive but not the
// actor.
void Dialog::setObject(Actor* actor, const Ref<Object>& object) {
    values[actor] = {WeakRef<Actor>(actor), object};
}

bool Dialog::valueOf(const Actor* actor, Ref<Object>& object) {
    auto entry = values.find(actor);
    if (entry == values.end()) return false;
    if (entry->second.first.lock().get() != actor) {
        values.erase(entry);  // a deleted actor's slot, reused by another
        return false;
    }
    object = entry->second.second;
    return true;
}

// Adds one more listener per call; a second call for the same key does not replace the first. show
// gives the dialog the keyboard focus, which is how key presses reach it.
Dialog& Dialog::key(int32_t keycode, const Ref<Object>& object) {
    addListener(make<KeyListener>(this, keycode, object));
    return *this;
}

void Dialog::result(const Ref<Object>&) {}

// result runs first so that an override can call cancel in time. The flag is cleared either way,
// so one cancel blocks one close.
void Dialog::closeWith(const Ref<Object>& object) {
    result(object);
    if (!cancelHide) hide();
    cancelHide = false;
}

Dialog& Dialog::show(Stage* stage, const Ref<scene2d::Action>& action) {
    // A dialog shown again during its fade-out still has the sequence that ends by removing it.
    // Clearing the actions stops that, and the touch blocker must then come off by hand, since the
    // cleared sequence would have removed it.
    clearActions();
    removeCaptureListener(ignoreTouchDown);

    // Both focus holders are recorded before the dialog takes over. The dialog's own descendants
    // are skipped, so hide never gives the focus back to something inside it.
    previousKeyboardFocus.reset();
    Actor* actor = stage->getKeyboardFocus();
    if (actor && !actor->isDescendantOf(this)) previousKeyboardFocus = WeakRef<Actor>(actor);

    previousScrollFocus.reset();
    actor = stage->getScrollFocus();
    if (actor && !actor->isDescendantOf(this)) previousScrollFocus = WeakRef<Actor>(actor);

    stage->addActor(Ref<Actor>(this));
    pack();
    stage->cancelTouchFocus();
    stage->setKeyboardFocus(this);
    stage->setScrollFocus(this);
    if (action) addAction(action);
    return *this;
}

Dialog& Dialog::show(Stage* stage) {
    show(stage, Actions::sequence(Actions::alpha(0), Actions::fadeIn(0.4f, &math::Interpolation::fade)));
    // Runs after the inner show because pack sets the size there: on an 800 by 480 stage, a 300 by
    // 200 dialog lands at 250, 140.
    setPosition(static_cast<float>(num::round((stage->getWidth() - getWidth()) * 0.5f)),
                static_cast<float>(num::round((stage->getHeight() - getHeight()) * 0.5f)));
    return *this;
}

void Dialog::hide(const Ref<scene2d::Action>& action) {
    if (Stage* stage = getStage()) {
        // Must come off first, or it could cancel the focus changes below.
        removeListener(focusListener);
        // Focus goes back only to actors still on a stage (also the scroll focus: a
        // removed actor must not keep receiving scrolls).
        Ref<Actor> keyboard = previousKeyboardFocus.lock();
        if (keyboard && !keyboard->getStage()) {
            keyboard = nullptr;
            previousKeyboardFocus.reset();
        }
        Actor* actor = stage->getKeyboardFocus();
        // The focus is given back only if nobody has it or it is still inside the dialog. If
        // result opened a second dialog that took the focus, it stays there.
        if (!actor || actor->isDescendantOf(this)) stage->setKeyboardFocus(keyboard.get());

        Ref<Actor> scroll = previousScrollFocus.lock();
        if (scroll && !scroll->getStage()) {
            scroll = nullptr;
            previousScrollFocus.reset();
        }
        actor = stage->getScrollFocus();
        if (!actor || actor->isDescendantOf(this)) stage->setScrollFocus(scroll.get());
    }
    if (action) {
        addCaptureListener(ignoreTouchDown);
        // The blocker and the dialog are removed only after the given action ends. Without an
        // action the dialog leaves the stage at once.
        addAction(Actions::sequence(action, Actions::removeListener(ignoreTouchDown, true),
                                    Actions::removeActor()));
    } else {
        remove();
    }
}

void Dialog::hide() { hide(Actions::fadeOut(0.4f, &math::Interpolation::fade)); }

}  // namespace ruv::ui
