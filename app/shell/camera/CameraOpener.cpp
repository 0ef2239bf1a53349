/*
 * Runs a camera session: an image file is read and decoded on a worker thread, and the result is
 * posted to the main thread, where the cutter and then the listener get it. A session number ties
 * the steps together, because opening and closing both raise it and a delivery carrying an older
 * number drops its picture. The cutter, the listener and the worker each have a lock of their own,
 * held only to store or take the value.
 */
#include "app/shell/camera/CameraOpener.h"

#include "app/shell/Log.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace velmoria::shell {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::graphics::Pixmap;

namespace {
std::mutex cutterLock;
// Callers hold cutterLock for as long as they use the returned reference.
CameraOpener::AvatarCutter& cutter() {
    static CameraOpener::AvatarCutter c;
    return c;
}
}  // namespace

void CameraOpener::setAvatarCutter(AvatarCutter c) {
    std::lock_guard lock(cutterLock);
    cutter() = std::move(c);
}

void CameraOpener::setOnPhotoTakenListener(const Ref<OnPhotoTakenListener>& listener) {
    std::lock_guard lock(listenerLock_);
    onPhotoTakenListener_ = listener;
}

void CameraOpener::onPhotoTaken(const Ref<Pixmap>& photo, bool success) {
    Ref<OnPhotoTakenListener> listener;
    {
        std::lock_guard lock(listenerLock_);
        listener = onPhotoTakenListener_;
    }
    if (!listener) return;
    Ref<Pixmap> result;
    if (success) {
        // Copied out so that the cut runs without cutterLock; with no cutter set, the photo goes
        // on uncut.
        AvatarCutter cut;
        {
            std::lock_guard lock(cutterLock);
            cut = cutter();
        }
        result = cut ? cut(photo) : photo;
    }
    listener->onPhotoTaken(result, success);
}

LinuxCameraOpener::LinuxCameraOpener() {
    if (const char* p = std::getenv("VELMORIA_CAMERA_IMAGE")) imagePath_ = p;
}

LinuxCameraOpener::~LinuxCameraOpener() { joinWorker(); }

// Swapping under the lock gives the thread to one caller only, and the wait happens with the lock
// free.
void LinuxCameraOpener::joinWorker() {
    Ref<ruv::Thread> worker;
    {
        std::lock_guard lock(workerLock_);
        worker.swap(worker_);
    }
    if (worker) worker->join();
}

void LinuxCameraOpener::onCameraOpen() {
    if (!cameraAccessible()) {
        Log::err(String(u"CameraOpener"), String(u"No camera available"));
        return;
    }
    // An earlier worker ends before the next starts; it only posts its result, so waiting here
    // cannot block it.
    joinWorker();
    // For example, the first open gets 1 and a close makes the counter 2, so the delivery holding
    // 1 is dropped.
    int64_t session = ++session_;
    std::string path = imagePath_;
    // The worker holds the opener weakly: the delivery finds out whether it still lives.
    ruv::WeakRef<LinuxCameraOpener> weak(this);
    auto worker = make<ruv::Thread>(
        [weak, session, path] {
            Ref<Pixmap> photo;
            try {
                std::ifstream in(path, std::ios::binary);
                std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // A missing file and an empty one both end here, and reach the listener as no
                // photo with success false.
                if (bytes.empty()) throw ruv::IOException(String(u"Cannot read the camera image"));
                photo = Pixmap::fromOutside(std::span<const uint8_t>(bytes));
            } catch (...) {
                Log::err(String(u"CameraOpener"), String(u"Cannot decode the photo"), std::current_exception());
                photo = nullptr;
            }
            auto* app = ruv::backend::Ruv::app;
            if (!app) return;
            app->postRunnable(ruv::backend::Runnable::of([weak, session, photo] {
                Ref<LinuxCameraOpener> self = weak.lock();
                // Closed (or opened again) meanwhile: the picture is dropped.
                if (!self || self->session_.load() != session) {
                    if (photo) photo->dispose();
                    return;
                }
                // Closing comes before the listener, so that a camera reopened inside the callback
                // keeps its new session.
                self->closeCamera();
                self->onPhotoTaken(photo, photo != nullptr);
            }));
        },
        String(u"CameraOpener"));
    {
        std::lock_guard lock(workerLock_);
        worker_ = worker;
    }
    worker->start();
}

// The worker is not stopped; its result merely becomes outdated.
void LinuxCameraOpener::onCameraClose() { ++session_; }

}  // namespace velmoria::shell
