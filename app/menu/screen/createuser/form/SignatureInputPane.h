#pragma once
// A signature pane that records what the first finger draws on it (up to 1000 raw
// points per stroke) and shows it live, clipped to its bounds.

#include "app/menu/screen/createuser/form/SignaturePane.h"
#include "app/menu/screen/createuser/form/swipehandler/SwipeHandler.h"

namespace velmoria::menu::createuser {

class SignatureInputPane : public SignaturePane {
public:
    static constexpr int32_t kMaxInputPoints = 1000;

    SignatureInputPane();

    // The recorded strokes as fractions of the pane's current size, clamped to [0, 1]
    // (a finger may leave the pane while drawing; the stored form keeps to the pane).
    const Signature& getSignature() override;
    bool clip() override { return true; }

    SwipeHandler& getSwipeHandler() { return *swipeHandler; }

private:
    ruv::Ref<SwipeHandler> swipeHandler;
};

}  // namespace velmoria::menu::createuser
