#pragma once
// Connects the application object to the layers above the shell: the database and
// the saved screen, the application-wide resource loaders and the asset-pack check as
// the loading steps, the synchronisation works, and the seams storage, resources and
// synchronisation read (bus publisher, main-thread poster, avatar store, settings).
// main() installs it; tests install it on a temporary home.

#include "app/model/db/GameDAO.h"
#include "app/velmoria/Velmoria.h"

#include <functional>

namespace velmoria::loader {
class VelmoriaAssetsManager;
}

namespace velmoria::app {

class ProductServices {
public:
    // The asset-pack manager's three dialogs, built on the main thread by the dialog
    // layer. Unset: the question is logged and stays unanswered (loading holds).
    struct PackDialogs {
        std::function<void(const ruv::String& actorName, const ruv::String& message, const ruv::String& yes,
                           const ruv::String& no, std::function<void()> onYes, std::function<void()> onNo)>
            question;
        std::function<void(const ruv::String& message, std::function<void()> onButton)> notification;
        std::function<void(const ruv::String& message, std::function<void()> onYes, std::function<void()> onNo)>
            shortQuestion;
    };

    // How long a quit waits for the database mend to stop after its current step.
    static constexpr int64_t MEND_STOP_LIMIT_MS = 2000;

    // The mend of a damaged database in the folder as a loading step; none when the file
    // is sound or missing.
    static ruv::Ref<Velmoria::LoadingStep> databaseMend(const std::string& dataFolder);

    // Fills app.services() (keeps what is already set) and the process-wide seams.
    static void install(Velmoria& app);
    static PackDialogs& packDialogs();
    // The application text of key; fallback while the texts are not loaded.
    static ruv::String applicationText(const ruv::String& key, const ruv::String& fallback);
    // The asset-pack manager of the current loading; null before the first one. For the
    // main thread: elsewhere the reference could be the last one, and the manager's
    // destructor (which waits for its task) would run there.
    static ruv::Ref<loader::VelmoriaAssetsManager> currentAssetsManager();
    // What a new game row stores of the running build (locale, versions, build type,
    // platform, serial number, rank rules), read from the settings.
    static model::db::GameBuildFacts gameBuildFacts();
    // Closing the game: the storage's other users finish first (the bus's handlers and
    // the answers of synchronisation requests in flight, each waited for at most
    // QUIET_LIMIT_MS; one still busy then is logged and meets the closed storage's
    // error), the queued score writes are stored (waiting at most scoreLimitMillis;
    // what is left then is logged and dropped), then the storage closes. True when
    // every queued write was stored.
    static constexpr int64_t SCORE_DRAIN_LIMIT_MS = 5000;
    static constexpr int64_t QUIET_LIMIT_MS = 3000;
    static bool closeStorage(int64_t scoreLimitMillis = SCORE_DRAIN_LIMIT_MS);
    // The quit, on the main thread before the storage closes: the asset-pack load in
    // progress stops (an unpacking leaves nothing of its own behind) and its thread is
    // joined, waiting at most PACK_STOP_LIMIT_MS (a loaded machine is slow: the limit
    // only catches a task that would never end).
    static constexpr int64_t PACK_STOP_LIMIT_MS = 60000;
    static void stopWorkers();
    // The build type the synchronisation gate obeys: the settings' one.
    static const shell::BuildType& runningBuildType();
};

}  // namespace velmoria::app
