#pragma once
// A modal window with a content table above a button table. Shown and hidden with
// fades; reports which button (or bound key) closed it through result, and gives the
// keyboard and scroll focus back when it closes.

#include "engine/scene2d/Action.h"
#include "engine/scene2d/EventListener.h"
#include "engine/scene2d/FocusListener.h"
#include "engine/scene2d/InputListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextButton.h"
#include "engine/ui/Window.h"

#include <cstdint>
#include <unordered_map>

namespace ruv::ui {

class Dialog : public Window {
public:
    Dialog(const String& title, const Ref<Skin>& skin);
    Dialog(const String& title, const Ref<Skin>& skin, const String& windowStyleName);
    Dialog(const String& title, const Ref<WindowStyle>& windowStyle);

    virtual Table* getContentTable() const { return contentTable.get(); }
    virtual Table* getButtonTable() const { return buttonTable.get(); }
    virtual Dialog& text(const String& text);
    virtual Dialog& text(const String& text, const Ref<Label::LabelStyle>& labelStyle);
    virtual Dialog& text(const Ref<Label>& label);
    virtual Dialog& button(const String& text);
    virtual Dialog& button(const String& text, const Ref<Object>& object);
    virtual Dialog& button(const String& text, const Ref<Object>& object,
                           const Ref<TextButton::TextButtonStyle>& buttonStyle);
    virtual Dialog& button(const Ref<Button>& button);
    virtual Dialog& button(const Ref<Button>& button, const Ref<Object>& object);
    virtual Dialog& show(scene2d::Stage* stage, const Ref<scene2d::Action>& action);
    virtual Dialog& show(scene2d::Stage* stage);
    virtual void hide(const Ref<scene2d::Action>& action);
    virtual void hide();
    virtual void setObject(scene2d::Actor* actor, const Ref<Object>& object);
    virtual Dialog& key(int32_t keycode, const Ref<Object>& object);
    // Called with the object of the button or key that closes the dialog.
    virtual void result(const Ref<Object>& object);
    // From result: keeps the dialog open this once.
    virtual void cancel() { cancelHide = true; }

    void setStage(scene2d::Stage* stage) override;

protected:
    Ref<Table> contentTable, buttonTable;
    Ref<Skin> skin;
    // Keyed by identity; held weakly so a button deleted elsewhere never matches a newcomer.
    std::unordered_map<const scene2d::Actor*, std::pair<WeakRef<scene2d::Actor>, Ref<Object>>> values;
    bool cancelHide = false;
    WeakRef<scene2d::Actor> previousKeyboardFocus, previousScrollFocus;
    Ref<scene2d::FocusListener> focusListener;
    Ref<scene2d::InputListener> ignoreTouchDown;

private:
    class ButtonListener;
    class KeepFocusListener;
    class IgnoreTouchDown;
    class KeyListener;

    void initialize();
    // The stored object of a button-table actor, or whether there is none.
    bool valueOf(const scene2d::Actor* actor, Ref<Object>& object);
    void closeWith(const Ref<Object>& object);
};

}  // namespace ruv::ui
