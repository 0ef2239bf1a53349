/*
 * Wraps buttons as dialog components, alone or as a pair laid out by the two-column holder this
 * header builds on. Shorter constructors delegate to longer ones, filling in a button type, an
 * empty listener or icon, or false flags. Control comes from two sides: the dialog drives a pair
 * through the holder's forwarding, while input events reach the listeners, which do the closing
 * and pass events on to the caller's listener. A pair's hide listener points back at its owner
 * weakly, so neither keeps the other alive.
 */
#pragma once
// The product's buttons in dialog rows: one button, a close button, two buttons that
// close the dialog when pressed, and the negative/positive pair of every question.
// Texts are application text keys resolved when the component is made. Main thread.

#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/scene2d/utils/ClickListener.h"

namespace velmoria::ui {

// Keeps no enabled flag of its own, since that state lives in the button. Constructors take either
// a text with its look or a button the caller has already made.
class SingleButtonContentDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    using ButtonType = StandardVelmoriaButton::VelmoriaButtonType;
    using Listener = ruv::Ref<ruv::scene2d::EventListener>;
    static const ButtonType& DEFAULT_BUTTON_TYPE;
    static constexpr float DIALOG_BUTTON_ADAPTIVE_SIZE_RATIO = 1.3f;

    // Names GREEN directly, so a change to DEFAULT_BUTTON_TYPE doesn't reach this form.
    explicit SingleButtonContentDialogComponent(const ruv::String& text)
        : SingleButtonContentDialogComponent(text, ButtonType::GREEN) {}
    // The empty Listener stands for "none given"; one can be supplied later through
    // setInputListener.
    SingleButtonContentDialogComponent(const ruv::String& text, const ButtonType& type)
        : SingleButtonContentDialogComponent(text, type, Listener()) {}
    SingleButtonContentDialogComponent(const ruv::String& text, const ButtonType& type, const Listener& listener)
        : SingleButtonContentDialogComponent(text, false, type, listener) {}
    SingleButtonContentDialogComponent(const ruv::String& text, bool wrap, const ButtonType& type,
                                       const Listener& listener);
    // The second argument decides the overload: an image reference lands here, a bool on the wrap
    // form. Wrapping stays off unless the longer form asks for it.
    SingleButtonContentDialogComponent(const ruv::String& text, const ruv::Ref<ruv::ui::Image>& icon,
                                       const ButtonType& type, const Listener& listener)
        : SingleButtonContentDialogComponent(text, icon, false, type, listener) {}
    SingleButtonContentDialogComponent(const ruv::String& text, const ruv::Ref<ruv::ui::Image>& icon, bool wrap,
                                       const ButtonType& type, const Listener& listener);
    // Text, icon and type are already settled on a ready button, which leaves the listener and the
    // enabled state to give.
    SingleButtonContentDialogComponent(const ruv::Ref<StandardVelmoriaButton>& button, const Listener& listener,
                                       bool enabled);
    SingleButtonContentDialogComponent(const ruv::Ref<StandardVelmoriaButton>& button, const Listener& listener);

    virtual const ruv::Ref<StandardVelmoriaButton>& getButton() const { return button; }
    // Asks the button at each call, so a change made directly on the button shows here too. It
    // dereferences button, so one has to be set.
    virtual bool isEnabled() const { return button->isEnabled(); }
    virtual SingleButtonContentDialogComponent& useOnce(bool useOnce);
    virtual SingleButtonContentDialogComponent& setEnabled(bool enabled);
    // Returns the base type even from the override in CloseButtonContentDialogComponent, so a
    // chain started on a close button goes on with the members of this class.
    virtual SingleButtonContentDialogComponent& setInputListener(const Listener& listener);

    void prepareContent(ruv::ui::Cell& cell) override;
    void adaptiveSizeThresholdChanged() override;

protected:
    ruv::Ref<StandardVelmoriaButton> button;
};

class CloseButtonContentDialogComponent : public SingleButtonContentDialogComponent {
public:
    explicit CloseButtonContentDialogComponent(const ruv::String& text);
    // Told of the button's events besides the closing, which it never replaces.
    SingleButtonContentDialogComponent& setInputListener(const Listener& listener) override;
    void prepareContent(ruv::ui::Cell& cell) override;

protected:
    // Declared by name here and defined outside the header, which is why the field below is typed
    // as the general ClickListener.
    class CloseListener;
    ruv::Ref<ruv::scene2d::utils::ClickListener> closeListener;
    // Kept apart from closeListener, so exchanging the caller's listener leaves the closing in
    // place.
    Listener inputListener;
};

// Inherits the layout and the forwarding of dialog calls from the two-column holder, and adds the
// button handles and the listeners that hide the dialog.
class TwoButtonContentDialogComponent : public TwoColumnContentDialogComponent {
public:
    using ButtonType = SingleButtonContentDialogComponent::ButtonType;
    using Listener = SingleButtonContentDialogComponent::Listener;
    using Icon = ruv::Ref<ruv::ui::Image>;
    // As a space ratio in the base's sizeCells, 0.1 gives a gap of 60 in a dialog 600 wide; the
    // base's own default is 0.
    static constexpr float SPACE_RATIO = 0.1f;

    // Runs its click handling, then hands the event to the caller's listener; its
    // click hides the owner's dialog.
    class DefaultHideListener : public ruv::scene2d::utils::ClickListener {
    public:
        // The listener is taken by value and moved into the field, so the caller's handle stays
        // usable.
        DefaultHideListener(TwoButtonContentDialogComponent* owner, Listener externalListener)
            : owner(owner), externalListener(std::move(externalListener)) {}
        bool handle(ruv::scene2d::Event& event) override;
        void clicked(ruv::scene2d::InputEvent& event, float x, float y) override;

    private:
        // Weak because the owner reaches this listener through its button; a strong reference back
        // would close a loop that reference counting can't free. The owner can therefore be gone
        // when an event arrives.
        ruv::WeakRef<TwoButtonContentDialogComponent> owner;
        // Can be empty: the question constructors that take only a positive listener pass
        // Listener() for the negative button.
        Listener externalListener;
    };

    TwoButtonContentDialogComponent(const ruv::String& text1, const ruv::String& text2, const ButtonType& type1,
                                    const ButtonType& type2, const Listener& listener1, const Listener& listener2)
        : TwoButtonContentDialogComponent(text1, text2, Icon(), Icon(), type1, type2, listener1, listener2) {}
    TwoButtonContentDialogComponent(const ruv::String& text1, const ruv::String& text2, const Icon& icon1,
                                    const Icon& icon2, const ButtonType& type1, const ButtonType& type2,
                                    const Listener& listener1, const Listener& listener2);
    // Each useOnce flag follows its button type here, whereas the question pairs below put the
    // flag after the listener.
    TwoButtonContentDialogComponent(const ruv::String& text1, const ruv::String& text2, const Icon& icon1,
                                    const Icon& icon2, const ButtonType& type1, bool useOnce1,
                                    const ButtonType& type2, bool useOnce2, const Listener& listener1,
                                    const Listener& listener2);

    virtual bool hasHideAnimation() const { return true; }
    virtual const ruv::Ref<SingleButtonContentDialogComponent>& getFirstButton() const { return firstButton; }
    virtual const ruv::Ref<SingleButtonContentDialogComponent>& getSecondButton() const { return secondButton; }
    virtual void setButtonsDisabled();
    virtual void setButtonsEnabled();

protected:
    // Typed handles to the two buttons; the base stores its columns as plain
    // VelmoriaDialogComponentAdapter references, which offer no button methods.
    ruv::Ref<SingleButtonContentDialogComponent> firstButton, secondButton;
};

class PositiveNegativeButtonContentDialogComponent : public TwoButtonContentDialogComponent {
public:
    // A closed set: the constructor is private, so a new pair of texts needs another static
    // constant in this class.
    class PositiveNegativeButtonType : public ruv::Enum<PositiveNegativeButtonType> {
    public:
        static const PositiveNegativeButtonType YES_NO, CONFIRM_DECLINE, AGAIN_EXIT, AGAIN_BACK, SETTINGS_DECLINE;
        // Raw pointers are stored, not copies, so the characters must live as long as the
        // constant, as string literals do.
        const char16_t* const positiveText;
        const char16_t* const negativeText;
        ruv::String getPositiveText() const { return positiveText; }
        ruv::String getNegativeText() const { return negativeText; }

    private:
        PositiveNegativeButtonType(const char16_t* name, const char16_t* positive, const char16_t* negative)
            : Enum(name), positiveText(positive), negativeText(negative) {}
    };
    static const PositiveNegativeButtonType& DEFAULT_POSITIVE_NEGATIVE_BUTTON_TYPE;

    explicit PositiveNegativeButtonContentDialogComponent(const Listener& positive)
        : PositiveNegativeButtonContentDialogComponent(positive, DEFAULT_POSITIVE_NEGATIVE_BUTTON_TYPE) {}
    // A type as second argument lands here, a listener on the next form. The negative button then
    // gets an empty listener.
    PositiveNegativeButtonContentDialogComponent(const Listener& positive, const PositiveNegativeButtonType& type)
        : PositiveNegativeButtonContentDialogComponent(positive, Listener(), type) {}
    PositiveNegativeButtonContentDialogComponent(const Listener& positive, const Listener& negative)
        : PositiveNegativeButtonContentDialogComponent(positive, negative, DEFAULT_POSITIVE_NEGATIVE_BUTTON_TYPE) {}
    // Both once-flags become false, so the short forms give buttons that aren't marked for single
    // use.
    PositiveNegativeButtonContentDialogComponent(const Listener& positive, const Listener& negative,
                                                 const PositiveNegativeButtonType& type)
        : PositiveNegativeButtonContentDialogComponent(positive, false, negative, false, type) {}
    PositiveNegativeButtonContentDialogComponent(const Listener& positive, bool positiveOnce,
                                                 const Listener& negative, bool negativeOnce)
        : PositiveNegativeButtonContentDialogComponent(positive, positiveOnce, negative, negativeOnce,
                                                       DEFAULT_POSITIVE_NEGATIVE_BUTTON_TYPE) {}
    // For texts outside the fixed pairs, the constructor after this one takes the two strings
    // themselves.
    PositiveNegativeButtonContentDialogComponent(const Listener& positive, bool positiveOnce,
                                                 const Listener& negative, bool negativeOnce,
                                                 const PositiveNegativeButtonType& type);
    // The negative button is the first (left) column, the positive the second.
    PositiveNegativeButtonContentDialogComponent(const Listener& positive, bool positiveOnce,
                                                 const ruv::String& positiveText, const Listener& negative,
                                                 bool negativeOnce, const ruv::String& negativeText);
};

}  // namespace velmoria::ui
