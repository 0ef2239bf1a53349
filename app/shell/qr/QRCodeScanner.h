#pragma once
// Scanning a profile identifier: camera permission, preview start and stop, scanning
// on and off, and the hand-over of each scanned text to a listener on the main
// thread. LinuxQRCodeScanner stands in for the camera with an image file.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Thread.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace velmoria::shell {

class QRCodeScanner : public ruv::Object {
public:
    class CameraPermissionStatus : public ruv::Enum<CameraPermissionStatus> {
    public:
        static const CameraPermissionStatus Allowed, Denied, NotDetermined;
        bool isScanningAllowed() const noexcept { return scanningAllowed_; }
        bool isRequestsPermissionChange() const noexcept { return requestsPermissionChange_; }

    private:
        CameraPermissionStatus(const char16_t* name, bool allowed, bool requests)
            : Enum(name), scanningAllowed_(allowed), requestsPermissionChange_(requests) {}
        bool scanningAllowed_, requestsPermissionChange_;
    };

    class QRCodeListener : public ruv::Object {
    public:
        virtual void onCodeScanned(const ruv::String& data) = 0;
        virtual void scannerCanceled() = 0;
    };

    virtual void enableScanning() { scanningEnabled_.store(true); }
    virtual void disableScanning() { scanningEnabled_.store(false); }
    virtual bool isScanningEnabled() { return scanningEnabled_.load(); }
    virtual bool isCameraPreviewActive() { return cameraPreviewActive_.load(); }
    virtual void setQRCodeListener(const ruv::Ref<QRCodeListener>& listener);
    virtual void removeQRCodeListener() { setQRCodeListener(nullptr); }
    // Any thread. While scanning is enabled and a listener is set, posts the delivery to
    // the main thread; the delivery reads the listener when it runs (none: dropped).
    virtual void onCodeScanned(const ruv::String& data);
    virtual void cancelScanner();
    // Main thread.
    virtual void startCameraPreview();
    virtual void stopCameraPreview();
    virtual const CameraPermissionStatus& getCameraPermissionStatus() { return *cameraPermissionStatus_.load(); }

protected:
    virtual void onCameraPreviewStarted() = 0;
    virtual void onCameraPreviewStopped() = 0;
    virtual const CameraPermissionStatus& refreshCameraPermission() = 0;
    virtual void requestPermissionSettingChange() = 0;
    ruv::Ref<QRCodeListener> listener();

    std::atomic<const CameraPermissionStatus*> cameraPermissionStatus_{&CameraPermissionStatus::NotDetermined};

private:
    std::mutex lock_;
    ruv::Ref<QRCodeListener> listener_;
    std::atomic<bool> cameraPreviewActive_{false};
    std::atomic<bool> scanningEnabled_{false};
};

class LinuxQRCodeScanner : public QRCodeScanner {
public:
    static constexpr const char16_t* DISPATCH_QUEUE_NAME = u"qrCodeQueue";
    static constexpr const char16_t* PERMISSION_MESSAGE_TEXT_KEY = u"qr_scanner_permission_message_ios";
    // Time between two looks at the image while the preview runs.
    static constexpr int64_t FRAME_MILLIS = 50;

    // The camera's view: the image file named by VELMORIA_QR_IMAGE; permission is
    // Allowed when one is named, else Denied.
    LinuxQRCodeScanner();
    explicit LinuxQRCodeScanner(std::string imagePath) : imagePath_(std::move(imagePath)) {}
    ~LinuxQRCodeScanner() override;

    // Shows the permission dialog (the dialog factory's); set at start-up.
    static void setPermissionDialog(std::function<void()> show);
    // The text a code is delivered as: it contains the decoded text.
    static ruv::String describe(const ruv::String& decoded);
    // The first QR code of the image file, or the null string.
    static ruv::String readFirstCode(const std::string& imagePath);

protected:
    void onCameraPreviewStarted() override;
    void onCameraPreviewStopped() override;
    const CameraPermissionStatus& refreshCameraPermission() override;
    void requestPermissionSettingChange() override;

private:
    std::string imagePath_;
    std::mutex workerLock_;
    std::condition_variable_any wake_;
    bool stop_ = false;
    ruv::Ref<ruv::Thread> worker_;
};

}  // namespace velmoria::shell
