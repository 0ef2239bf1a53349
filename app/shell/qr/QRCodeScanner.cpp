/*
 * Decodes QR codes from an image file on a worker thread and hands each text to the application's
 * main loop. Starting the preview refreshes the permission first; only an allowed status launches
 * the worker, while a refused one may lead to the settings dialog. The worker reports through
 * onCodeScanned, which queues a runnable instead of calling the listener itself. One lock guards
 * the listener, a second the stop flag and thread handle, a third the dialog shared by all
 * scanners.
 */
#include "app/shell/qr/QRCodeScanner.h"

#include "app/shell/Log.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Pixmap.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace velmoria::shell {

using ruv::make;
using ruv::Ref;
using ruv::String;
using Status = QRCodeScanner::CameraPermissionStatus;

// The flags are "scanning allowed" and "ask for a settings change". The scanner stores the address
// of one of these objects, so they must live as long as the program.
const Status Status::Allowed{u"Allowed", true, false};
const Status Status::Denied{u"Denied", false, true};
const Status Status::NotDetermined{u"NotDetermined", false, true};

namespace {
const char16_t* const TAG = u"QRCodeScanner";
std::mutex dialogLock;
// A local static is built on first use, so the order of static initialisation across files does
// not matter. Callers hold dialogLock while touching it.
std::function<void()>& permissionDialog() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void QRCodeScanner::setQRCodeListener(const Ref<QRCodeListener>& listener) {
    std::lock_guard lock(lock_);
    listener_ = listener;
}

// Returns its own reference, so callers invoke the listener after lock_ is released; a callback
// that replaces the listener would otherwise block on the same mutex.
Ref<QRCodeScanner::QRCodeListener> QRCodeScanner::listener() {
    std::lock_guard lock(lock_);
    return listener_;
}

void QRCodeScanner::onCodeScanned(const String& data) {
    std::lock_guard lock(lock_);
    if (!scanningEnabled_.load() || !listener_) return;
    auto* app = ruv::backend::Ruv::app;
    if (!app) return;
    // The queued runnable must not keep the scanner alive: if the scanner is gone when it runs,
    // the code is dropped.
    ruv::WeakRef<QRCodeScanner> weak(this);
    app->postRunnable(ruv::backend::Runnable::of([weak, data] {
        Ref<QRCodeScanner> self = weak.lock();
        if (!self) return;
        Ref<QRCodeListener> l = self->listener();
        if (l) l->onCodeScanned(data);
    }));
}

void QRCodeScanner::cancelScanner() {
    if (Ref<QRCodeListener> l = listener()) l->scannerCanceled();
}

void QRCodeScanner::startCameraPreview() {
    if (cameraPreviewActive_.load()) {
        Log::info(String(TAG), String(u"Camera preview is already active. Cannot start it again!"));
        return;
    }
    const Status& status = refreshCameraPermission();
    // Stored before the branches, so getCameraPermissionStatus reports the fresh status even when
    // the preview does not start.
    cameraPermissionStatus_.store(&status);
    if (status.isScanningAllowed()) {
        Log::info(String(TAG), String(u"Starting Camera Preview!"));
        cameraPreviewActive_.store(true);
        onCameraPreviewStarted();
    } else if (status.isRequestsPermissionChange()) {
        Log::info(String(TAG), String(u"Requesting permission setting change!"));
        requestPermissionSettingChange();
    } else {
        Log::info(String(TAG), String(u"Scanning is not allowed, but permission change is not requested!"));
    }
}

void QRCodeScanner::stopCameraPreview() {
    if (!cameraPreviewActive_.load()) {
        Log::info(String(TAG), String(u"Camera preview is not running. Cannot stop it!"));
        return;
    }
    Log::info(String(TAG), String(u"Stopping Camera Preview"));
    // The hook runs while the flag is still set, so the preview counts as active until the hook
    // has returned.
    onCameraPreviewStopped();
    cameraPreviewActive_.store(false);
}

// ---- the stand-in ------------------------------------------------------------------

LinuxQRCodeScanner::LinuxQRCodeScanner() {
    if (const char* p = std::getenv("VELMORIA_QR_IMAGE")) imagePath_ = p;
}

// The worker uses this object's members, so it has to be joined before they are destroyed. Without
// a worker the call does nothing more than set the flag.
LinuxQRCodeScanner::~LinuxQRCodeScanner() { onCameraPreviewStopped(); }

void LinuxQRCodeScanner::setPermissionDialog(std::function<void()> show) {
    std::lock_guard lock(dialogLock);
    permissionDialog() = std::move(show);
}

String LinuxQRCodeScanner::describe(const String& decoded) {
    return String(u"<QRCodeObject type=\"org.iso.QRCode\" stringValue=\"") + decoded + u"\">";
}

String LinuxQRCodeScanner::readFirstCode(const std::string& imagePath) {
    std::ifstream in(imagePath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return String();
    auto pixmap = ruv::graphics::Pixmap::fromOutside(std::span<const uint8_t>(bytes));
    int32_t w = pixmap->getWidth(), h = pixmap->getHeight();
    // Widening before multiplying keeps the byte count from overflowing 32 bits on large images.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            uint32_t p = static_cast<uint32_t>(pixmap->getPixel(x, y));  // RGBA8888
            uint8_t* o = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            // Red sits in the top byte: 0x11223344 is written as 11, 22, 33, 44, whatever the byte
            // order of the machine.
            o[0] = static_cast<uint8_t>(p >> 24);
            o[1] = static_cast<uint8_t>(p >> 16);
            o[2] = static_cast<uint8_t>(p >> 8);
            o[3] = static_cast<uint8_t>(p);
        }
    pixmap->dispose();
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // The view only points into rgba, so the vector must outlive the reading. RGBX makes the
    // reader ignore the fourth byte, the alpha.
    ZXing::ImageView view(rgba.data(), w, h, ZXing::ImageFormat::RGBX);
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints))
        if (r.isValid() && r.format() == ZXing::BarcodeFormat::QRCode) return String::fromUtf8(r.text());
    return String();
}

const Status& LinuxQRCodeScanner::refreshCameraPermission() {
    return imagePath_.empty() ? Status::Denied : Status::Allowed;
}

void LinuxQRCodeScanner::requestPermissionSettingChange() {
    // Access cannot be asked for here: the user is sent to the settings.
    std::function<void()> show;
    {
        std::lock_guard lock(dialogLock);
        // Copied under the lock but called outside it, so a dialog may itself call
        // setPermissionDialog without deadlock.
        show = permissionDialog();
    }
    if (show) show();
}

void LinuxQRCodeScanner::onCameraPreviewStarted() {
    std::ifstream probe(imagePath_, std::ios::binary);
    if (!probe) {
        // The preview stays marked active; stopping releases only what exists.
        Log::err(String(TAG), String(u"Cannot start camera preview!"),
                 std::make_exception_ptr(ruv::IOException(String(u"Cannot open the camera image"))));
        return;
    }
    // The worker's first act is to take this lock, so it cannot look at stop_ before the setup
    // here is finished.
    std::lock_guard lock(workerLock_);
    stop_ = false;
    std::string path = imagePath_;
    worker_ = make<ruv::Thread>(
        [this, path] {
            std::unique_lock lock(workerLock_);
            while (!stop_) {
                // Decoding runs unlocked, so a stop request can set the flag meanwhile.
                lock.unlock();
                String code;
                try {
                    code = readFirstCode(path);
                } catch (...) {
                    code = String();
                }
                // Repeats are not filtered: a code that stays in the image is reported again on
                // each round.
                if (!code.isNull()) onCodeScanned(describe(code));
                lock.lock();
                // The predicate ends the wait early on a stop and ignores spurious wake-ups.
                wake_.wait_for(lock, std::chrono::milliseconds(FRAME_MILLIS), [this] { return stop_; });
            }
        },
        String(DISPATCH_QUEUE_NAME));
    worker_->start();
}

void LinuxQRCodeScanner::onCameraPreviewStopped() {
    Ref<ruv::Thread> worker;
    {
        std::lock_guard lock(workerLock_);
        stop_ = true;
        // Taking the handle out makes a second stop find nothing to join. The join must come after
        // the lock is released, since the worker needs that lock to see stop_.
        worker.swap(worker_);
    }
    wake_.notify_all();
    if (worker) worker->join();
}

}  // namespace velmoria::shell
