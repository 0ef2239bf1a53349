#pragma once
// The camera service of the profile photo: shows the camera, turns the picture into a
// pixmap cut to the avatar size and hands it to a listener on the main thread.
// LinuxCameraOpener stands in for the device camera with an image file.

#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/Thread.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace velmoria::shell {

class CameraOpener : public ruv::Object {
public:
    class OnPhotoTakenListener : public ruv::Object {
    public:
        // On the main thread; photo is none when success is false.
        virtual void onPhotoTaken(const ruv::Ref<ruv::graphics::Pixmap>& photo, bool success) = 0;
    };
    // The avatar manager's cut of a photo to the avatar size; it disposes the photo
    // unless that already had the size. Set at start-up.
    using AvatarCutter = std::function<ruv::Ref<ruv::graphics::Pixmap>(const ruv::Ref<ruv::graphics::Pixmap>& photo)>;
    static void setAvatarCutter(AvatarCutter cutter);

    virtual void openCamera() { onCameraOpen(); }
    virtual void closeCamera() { onCameraClose(); }
    virtual void setOnPhotoTakenListener(const ruv::Ref<OnPhotoTakenListener>& listener);
    virtual void onCameraOpen() = 0;
    virtual void onCameraClose() = 0;
    virtual bool cameraAccessible() = 0;
    virtual void deleteTemporaryFile() = 0;
    // Nothing without a listener; otherwise the listener gets the cut photo (or none
    // when success is false).
    virtual void onPhotoTaken(const ruv::Ref<ruv::graphics::Pixmap>& photo, bool success);

protected:
    std::mutex listenerLock_;
    ruv::Ref<OnPhotoTakenListener> onPhotoTakenListener_;
};

class LinuxCameraOpener : public CameraOpener {
public:
    // The picture "taken": the image file named by VELMORIA_CAMERA_IMAGE.
    LinuxCameraOpener();
    explicit LinuxCameraOpener(std::string imagePath) : imagePath_(std::move(imagePath)) {}
    ~LinuxCameraOpener() override;

    // Decodes the image on a worker and delivers it on the main thread; a close before
    // the delivery runs drops it, as a cancelled picker does.
    void onCameraOpen() override;
    void onCameraClose() override;
    bool cameraAccessible() override { return !imagePath_.empty(); }
    void deleteTemporaryFile() override {}

private:
    void joinWorker();
    std::string imagePath_;
    std::atomic<int64_t> session_{0};
    std::mutex workerLock_;
    ruv::Ref<ruv::Thread> worker_;
};

}  // namespace velmoria::shell
