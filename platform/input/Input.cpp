/*
 * Keeps the state behind typing, alerts, accelerometer readings and system sounds, and passes
 * events on to delegates and handlers. At most one text field is first responder, and edits to it
 * go through its delegate, which may refuse them. One alert at a time waits in a shared slot until
 * answerPending hands it to the responder or cancels it. Handlers and responders run outside the
 * slot's mutex, so they can present the next alert without a deadlock.
 */
#include "platform/input/Input.h"

#include <atomic>
#include <mutex>

namespace platform::input {

namespace {
// The responder chain of one main thread: only touched there.
TextField* gFirstResponder = nullptr;

// Guards both the waiting alert and the responder; it is not recursive, so no callback may run
// while it is held.
std::mutex& alertLock() {
    static std::mutex m;
    return m;
}
std::shared_ptr<AlertController>& pendingAlert() {
    static std::shared_ptr<AlertController> a;
    return a;
}
std::function<void(AlertController&)>& alertResponder() {
    static std::function<void(AlertController&)> r;
    return r;
}
std::atomic<int32_t> gSystemSounds{0};
}  // namespace

TextField::TextField(double x, double y, double width, double height) : frame{x, y, width, height} {}

TextField::~TextField() {
    if (gFirstResponder == this) gFirstResponder = nullptr;
}

// The old field must give up first; if its delegate refuses, it keeps the typing and this returns
// false.
bool TextField::becomeFirstResponder() {
    if (gFirstResponder == this) return true;
    if (gFirstResponder && !gFirstResponder->resignFirstResponder()) return false;
    gFirstResponder = this;
    return true;
}

bool TextField::resignFirstResponder() {
    if (gFirstResponder != this) return true;
    if (delegate && !delegate->shouldEndEditing(*this)) return false;
    gFirstResponder = nullptr;
    return true;
}

bool TextField::isFirstResponder() const { return gFirstResponder == this; }

TextField* TextField::firstResponder() { return gFirstResponder; }

// Offers an insertion at the end while the text is still unchanged: with "ab" in the field, typing
// "c" proposes location 2, length 0.
void TextField::typeText(const std::u16string& t) {
    if (t.empty()) return;
    auto at = static_cast<int32_t>(text.size());
    if (!delegate || delegate->shouldChangeCharacters(*this, at, 0, t)) text += t;
}

// With "abc" in the field the proposal is location 2, length 1.
void TextField::typeBackspace() {
    if (text.empty()) return;
    auto at = static_cast<int32_t>(text.size()) - 1;
    if (!delegate || delegate->shouldChangeCharacters(*this, at, 1, u"")) text.erase(text.size() - 1);
}

void TextField::typeReturn() {
    if (delegate) delegate->shouldReturn(*this);
}

AlertController::AlertController(std::u16string t, std::u16string m) : title(std::move(t)), message(std::move(m)) {}

TextField& AlertController::addTextField() {
    // Each field has its own allocation, so the returned reference survives growth of the vector.
    fields_.push_back(std::make_unique<TextField>(0, 0, 0, 0));
    return *fields_.back();
}

void AlertController::addAction(std::u16string t, ActionStyle style, std::function<void(AlertController&)> handler) {
    actions_.push_back(Action{std::move(t), style, std::move(handler)});
}

// Clears the slot before the handler runs, so an alert the handler presents is kept. An index out
// of range only dismisses. The slot may hold the last reference, so the caller needs its own.
void AlertController::tap(size_t index) {
    {
        std::lock_guard<std::mutex> g(alertLock());
        if (pendingAlert().get() == this) pendingAlert().reset();
    }
    if (index < actions_.size() && actions_[index].handler) actions_[index].handler(*this);
}

void AlertController::cancel() {
    for (size_t i = 0; i < actions_.size(); i++) {
        if (actions_[i].style == ActionStyle::Cancel) {
            tap(i);
            return;
        }
    }
    std::lock_guard<std::mutex> g(alertLock());
    if (pendingAlert().get() == this) pendingAlert().reset();
}

// Replaces a waiting alert without running its handlers.
void AlertController::present(std::shared_ptr<AlertController> alert) {
    std::lock_guard<std::mutex> g(alertLock());
    pendingAlert() = std::move(alert);
}

std::shared_ptr<AlertController> AlertController::presented() {
    std::lock_guard<std::mutex> g(alertLock());
    return pendingAlert();
}

void AlertController::setResponder(std::function<void(AlertController&)> responder) {
    std::lock_guard<std::mutex> g(alertLock());
    alertResponder() = std::move(responder);
}

void AlertController::answerPending() {
    std::shared_ptr<AlertController> alert;
    std::function<void(AlertController&)> responder;
    {
        std::lock_guard<std::mutex> g(alertLock());
        alert = pendingAlert();
        responder = alertResponder();
    }
    if (!alert) return;
    if (responder)
        responder(*alert);
    else
        alert->cancel();
    // A responder that tapped nothing still closes the alert, as a dismissal would.
    std::lock_guard<std::mutex> g(alertLock());
    // The responder may have presented another alert, which must stay.
    if (pendingAlert() == alert) pendingAlert().reset();
}

Accelerometer& Accelerometer::shared() {
    static Accelerometer a;
    return a;
}

void Accelerometer::setDelegate(Delegate d) { delegate_ = std::move(d); }

void Accelerometer::inject(double x, double y, double z) {
    if (delegate_) delegate_(x, y, z);
}

bool hardwareKeyboardConnected() { return true; }

void playSystemSound(int32_t) { gSystemSounds.fetch_add(1, std::memory_order_relaxed); }

int32_t systemSoundsPlayed() { return gSystemSounds.load(std::memory_order_relaxed); }

}  // namespace platform::input
