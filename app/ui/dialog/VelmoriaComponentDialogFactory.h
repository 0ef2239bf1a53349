#pragma once
// The process-wide maker of the product's standard dialogs on the dialog stage that
// the application hands over at start-up. It only builds: callers show, keep or drop
// the dialogs. Main thread.

#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/graphics/Color.h"

#include <functional>
#include <vector>

namespace ruv::scene2d {
class EventListener;
}

namespace velmoria::ui {

class VelmoriaComponentDialogFactory : public ruv::Object, public ruv::backend::Disposable {
public:
    using Stage = ruv::scene2d::Stage;
    using Component = VelmoriaDialogComponentAdapter;
    using Components = std::vector<ruv::Ref<Component>>;
    using Listener = ruv::Ref<ruv::scene2d::EventListener>;
    using DialogType = VelmoriaComponentDialog::VelmoriaDialogType;

    static constexpr const DialogType* DEFAULT_DIALOG_TYPE = &DialogType::DIALOG_SQUARE_BORDERS;
    static constexpr float WARNING_DIALOG_WIDTH = 400;
    static constexpr float WARNING_DIALOG_HEIGHT = 300;
    static constexpr float WARNING_DIALOG_WIDTH_RATIO = 0.6f;
    static constexpr float WARNING_DIALOG_HEIGHT_RATIO = 0.2f;
    static constexpr float WARNING_DIALOG_TOP_PAD = 0.1f;
    static constexpr float WARNING_DIALOG_BOT_PAD = 0.025f;

    // A second call keeps the first factory and its stage (logged at info level).
    static void init(Stage* stage);
    // Logs and fails with StateError "<name> is not initialized!" before init.
    static VelmoriaComponentDialogFactory& getInstance();
    static Stage* getDialogStage();
    // Forgets the factory; nothing else is released.
    void dispose() override;
    // Forgets the factory there is, if any, without a word when there is none (a host's
    // tear-down, which does not know whether its screen opened one).
    static void disposeInstance();

    ruv::Ref<VelmoriaComponentDialog> createWarningYesNoDialog(const ruv::String& text, const Listener& yes,
                                                               bool backKeyHides);
    ruv::Ref<VelmoriaComponentDialog> createExitDialog();
    ruv::Ref<VelmoriaComponentDialog> createWarningYesNoDialog(const ruv::String& text, const Listener& yes,
                                                               const Listener& no, bool backKeyHides, bool useOnce);
    ruv::Ref<VelmoriaComponentDialog> createYesNoDialog(const ruv::String& text, const Listener& yes,
                                                        const Listener& no);
    ruv::Ref<VelmoriaComponentDialog> createYesNoDialog(const Components* leading, const ruv::String& text,
                                                        const Listener& yes, const Listener& no, bool useOnce);
    ruv::Ref<VelmoriaComponentDialog> createYesNoDialog(const Components* leading, const ruv::String& text,
                                                        const ruv::String& yesText, const ruv::String& noText,
                                                        const Listener& yes, const Listener& no, bool useOnce);
    ruv::Ref<VelmoriaComponentDialog> createSingleButtonNotifyDialog(const ruv::String& text, const Listener& listener);
    ruv::Ref<VelmoriaComponentDialog> createSingleButtonNotifyDialog(const ruv::String& text, const Listener& listener,
                                                                     bool touchCloses);
    ruv::Ref<VelmoriaComponentDialog> createSingleButtonNotifyDialog(const ruv::String& text, const Listener& listener,
                                                                     const Components* trailing, bool touchCloses);
    ruv::Ref<VelmoriaComponentDialog> createStandardUntouchableDialog(const Components& components);
    ruv::Ref<VelmoriaComponentDialog> createStandardDialog(const Components& components);
    ruv::Ref<VelmoriaComponentDialog> createDialog(const Components& components);
    ruv::Ref<VelmoriaComponentDialog> createDialog(const DialogType& type, const Components& components);
    ruv::Ref<VelmoriaComponentDialog> createDialog(Stage* stage, const DialogType& type, const Components& components);
    ruv::Ref<VelmoriaComponentDialog> createPermissionDialog(const ruv::String& text, std::function<void()> onConfirm);

    Stage* getStage() const noexcept { return stage; }

    // A click listener that runs an action (the exit question's answers, the
    // permission's confirmation).
    static Listener onClick(std::function<void()> action);

    // Made by init only.
    explicit VelmoriaComponentDialogFactory(Stage* stage) : stage(stage) {}

private:
    Stage* stage;
};

}  // namespace velmoria::ui
