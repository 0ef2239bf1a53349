#pragma once
// The status line on the loader's bar.

#include "app/ui/widgets/VelmoriaLabel.h"

#include <mutex>

namespace velmoria::menu {

class LoadingStatusText : public ui::VelmoriaLabel {
public:
    enum class StatusText { NONE, ASSETS_CHECK, DOWNLOADING_ASSETS, EXTRACTING_ASSETS, SYNCHRONIZING };
    static const char16_t* textKey(StatusText status);

    LoadingStatusText();
    void setStatusText(StatusText status);
    // Fades out over half the duration, changes the text, fades in over the other half.
    void changeText(StatusText status, float duration);
    StatusText getStatus() const { return status_; }

private:
    std::mutex lock_;
    StatusText status_ = StatusText::NONE;
};

}  // namespace velmoria::menu
