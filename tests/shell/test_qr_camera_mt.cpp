// QR codes and the camera stand-ins: the encoder read back by ZXing and by zbarimg
// (error correction L, the four-module quiet zone), the scanner reading codes that
// qrencode made at other levels, margins and module sizes, permission paths, deliveries
// only on the main thread, dropped codes, a failed preview start; the camera's photo
// delivered on the main thread, cut to the avatar size, and dropped after a close.

#include "app/shell/camera/CameraOpener.h"
#include "app/shell/qr/QRCodeScanner.h"
#include "app/shell/qr/QrCodeEncoder.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/PixmapIO.h"
#include "tests/shell/shell_test_support.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cstdio>
#include <memory>
#include <thread>

namespace velmoria::shell {
namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::graphics::Color;
using ruv::graphics::Pixmap;

std::string run(const std::string& command) { return test::runCommand(command); }

void savePng(const Ref<Pixmap>& pixmap, const std::string& path) {
    ruv::graphics::PixmapIO::writePNG(ruv::backend::FileHandle(String::fromUtf8(path), ruv::backend::Files::FileType::Absolute),
                                      *pixmap);
}

constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t BLACK = 0x000000FF;

class QrTest : public ::testing::Test {
protected:
    void SetUp() override { ruv::backend::Ruv::app = app.get(); }
    void TearDown() override {
        ruv::backend::Ruv::app = nullptr;
        LinuxQRCodeScanner::setPermissionDialog(nullptr);
    }
    Ref<test::RecordingApplication> app = make<test::RecordingApplication>();
    test::TempFolder folder;
};

TEST_F(QrTest, EncoderOutputReadsBackWithZXingAndZbar) {
    const String id(u"3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44");
    Ref<Pixmap> code = QrCodeEncoder::createQrCodePixmap(id, 256, 256, Color::WHITE, Color::BLACK);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->getWidth(), 256);
    EXPECT_EQ(code->getHeight(), 256);
    // A white border all round, black modules inside.
    for (int32_t i = 0; i < 256; i += 5) {
        EXPECT_EQ(code->getPixel(i, 0), WHITE);
        EXPECT_EQ(code->getPixel(0, i), WHITE);
        EXPECT_EQ(code->getPixel(255, i), WHITE);
        EXPECT_EQ(code->getPixel(i, 255), WHITE);
    }
    int black = 0;
    for (int32_t y = 0; y < 256; y++)
        for (int32_t x = 0; x < 256; x++) black += code->getPixel(x, y) == BLACK;
    EXPECT_GT(black, 1000);
    std::string png = folder.path() + "/code.png";
    savePng(code, png);
    EXPECT_EQ(run("zbarimg --raw -q '" + png + "'"), id.toUtf8());
    EXPECT_EQ(LinuxQRCodeScanner::readFirstCode(png), id);

    // Level L, read from the code itself.
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < 256; y++)
        for (int32_t x = 0; x < 256; x++) {
            uint32_t p = static_cast<uint32_t>(code->getPixel(x, y));
            rgba.insert(rgba.end(), {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    ZXing::Result r = ZXing::ReadBarcode(ZXing::ImageView(rgba.data(), 256, 256, ZXing::ImageFormat::RGBX));
    ASSERT_TRUE(r.isValid());
    EXPECT_EQ(r.ecLevel(), "L");

    // At the smallest size one module is one pixel: the quiet zone is exactly four.
    Ref<Pixmap> exact = QrCodeEncoder::createQrCodePixmap(String(u"ab"), 29, 29, Color::WHITE, Color::BLACK);
    int first = -1;
    for (int32_t x = 0; x < 29 && first < 0; x++)
        if (exact->getPixel(x, 4) == BLACK) first = x;
    EXPECT_EQ(first, 4);
    EXPECT_EQ(exact->getPixel(4, 4), BLACK);
    EXPECT_EQ(exact->getPixel(3, 3), WHITE);
    EXPECT_THROW(QrCodeEncoder::createQrCodePixmap(String(u""), 256, 256, Color::WHITE, Color::BLACK),
                 ruv::ArgumentError);
}

// At the product's 256 x 256 the module is several pixels: it is measured from the
// top-left finder pattern (seven modules of dark along its top edge), and the light
// border on every side must be at least four modules. Texts of several lengths give
// several versions, so several scales.
TEST_F(QrTest, QuietZoneOfFourModulesAtTheProductsSize) {
    for (const char* text : {"ab", "3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44",
                             "3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44/3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44"}) {
        SCOPED_TRACE(text);
        Ref<Pixmap> code = QrCodeEncoder::createQrCodePixmap(String::fromUtf8(text), 256, 256, Color::WHITE, Color::BLACK);
        ASSERT_TRUE(code);
        auto dark = [&](int32_t x, int32_t y) { return code->getPixel(x, y) == BLACK; };
        int32_t left = 256, top = 256, right = -1, bottom = -1;
        for (int32_t y = 0; y < 256; y++)
            for (int32_t x = 0; x < 256; x++)
                if (dark(x, y)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LT(left, 256);
        // The finder's top edge starts at the first dark pixel of the first dark row.
        int32_t edge = 0;
        while (left + edge < 256 && dark(left + edge, top)) edge++;
        ASSERT_EQ(edge % 7, 0) << edge;
        const int32_t module = edge / 7;
        ASSERT_GE(module, 1);
        // The finder is square: seven modules down its left edge too.
        int32_t down = 0;
        while (top + down < 256 && dark(left, top + down)) down++;
        EXPECT_EQ(down, edge);
        EXPECT_GE(left, 4 * module);
        EXPECT_GE(top, 4 * module);
        EXPECT_GE(255 - right, 4 * module);
        EXPECT_GE(255 - bottom, 4 * module);
        std::string png = folder.path() + "/quiet.png";
        savePng(code, png);
        EXPECT_EQ(run("zbarimg --raw -q '" + png + "'"), text);
    }
}

TEST_F(QrTest, ScannerStandInReadsCodesMadeByQrencode) {
    struct Case {
        const char* level;
        int margin;
        int size;
    } cases[] = {{"L", 4, 3}, {"M", 2, 5}, {"Q", 1, 8}, {"H", 4, 4}, {"H", 10, 2}};
    for (const Case& c : cases) {
        std::string text = std::string("velmoria-") + c.level + std::to_string(c.margin) + std::to_string(c.size);
        SCOPED_TRACE(text);
        std::string png = folder.path() + "/" + text + ".png";
        run("qrencode -l " + std::string(c.level) + " -m " + std::to_string(c.margin) + " -s " +
            std::to_string(c.size) + " -o '" + png + "' '" + text + "'");
        EXPECT_EQ(LinuxQRCodeScanner::readFirstCode(png), String::fromUtf8(text));
    }
    EXPECT_TRUE(LinuxQRCodeScanner::readFirstCode(folder.path() + "/absent.png").isNull());
}

struct RecordingQrListener : QRCodeScanner::QRCodeListener {
    std::vector<std::string> codes;
    std::vector<std::thread::id> threads;
    int canceled = 0;
    void onCodeScanned(const String& data) override {
        codes.push_back(data.toUtf8());
        threads.push_back(std::this_thread::get_id());
    }
    void scannerCanceled() override { ++canceled; }
};

TEST_F(QrTest, PreviewDeliversOnTheMainThreadWhileScanning) {
    std::string png = folder.path() + "/id.png";
    run("qrencode -o '" + png + "' 'profile-42'");
    auto scanner = make<LinuxQRCodeScanner>(png);
    auto listener = make<RecordingQrListener>();
    scanner->setQRCodeListener(listener);
    scanner->enableScanning();
    scanner->startCameraPreview();
    EXPECT_EQ(&scanner->getCameraPermissionStatus(), &QRCodeScanner::CameraPermissionStatus::Allowed);
    EXPECT_TRUE(scanner->isCameraPreviewActive());
    // Repeated deliveries, none before the main thread runs them.
    ASSERT_TRUE(app->waitPosted(2));
    EXPECT_TRUE(listener->codes.empty());
    app->runPosted();
    ASSERT_GE(listener->codes.size(), 2u);
    for (size_t i = 0; i < listener->codes.size(); i++) {
        EXPECT_NE(listener->codes[i].find("profile-42"), std::string::npos);
        EXPECT_EQ(listener->threads[i], std::this_thread::get_id());
    }
    scanner->startCameraPreview();
    EXPECT_TRUE(app->hasLine("[info] QRCodeScanner: Camera preview is already active. Cannot start it again!"));
    scanner->stopCameraPreview();
    EXPECT_FALSE(scanner->isCameraPreviewActive());
    scanner->stopCameraPreview();
    EXPECT_TRUE(app->hasLine("[info] QRCodeScanner: Camera preview is not running. Cannot stop it!"));

    // Disabled scanning or no listener drops codes; a delivery already queued reads the
    // listener when it runs.
    app->runPosted();
    listener->codes.clear();
    scanner->disableScanning();
    scanner->onCodeScanned(String(u"dropped"));
    EXPECT_EQ(app->runPosted(), 0);
    scanner->enableScanning();
    scanner->onCodeScanned(String(u"late"));
    scanner->removeQRCodeListener();
    EXPECT_EQ(app->runPosted(), 1);
    EXPECT_TRUE(listener->codes.empty());
    scanner->setQRCodeListener(listener);
    scanner->cancelScanner();
    EXPECT_EQ(listener->canceled, 1);
}

TEST_F(QrTest, PermissionAndFailedStart) {
    int dialogs = 0;
    LinuxQRCodeScanner::setPermissionDialog([&] { ++dialogs; });
    auto none = make<LinuxQRCodeScanner>(std::string());
    EXPECT_EQ(&none->getCameraPermissionStatus(), &QRCodeScanner::CameraPermissionStatus::NotDetermined);
    none->startCameraPreview();
    EXPECT_EQ(&none->getCameraPermissionStatus(), &QRCodeScanner::CameraPermissionStatus::Denied);
    EXPECT_FALSE(none->isCameraPreviewActive());
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(app->hasLine("[info] QRCodeScanner: Requesting permission setting change!"));

    // An image that cannot be opened: the start fails after the preview was marked
    // active; stopping releases only what exists and a new start works.
    std::string png = folder.path() + "/later.png";
    auto scanner = make<LinuxQRCodeScanner>(png);
    scanner->startCameraPreview();
    EXPECT_TRUE(app->hasLine("[error] QRCodeScanner: Cannot start camera preview!"));
    EXPECT_TRUE(scanner->isCameraPreviewActive());
    scanner->stopCameraPreview();
    EXPECT_FALSE(scanner->isCameraPreviewActive());
    run("qrencode -o '" + png + "' 'again'");
    auto listener = make<RecordingQrListener>();
    scanner->setQRCodeListener(listener);
    scanner->enableScanning();
    scanner->startCameraPreview();
    ASSERT_TRUE(app->waitPosted(1));
    scanner->stopCameraPreview();
    app->runPosted();
    ASSERT_FALSE(listener->codes.empty());
    EXPECT_NE(listener->codes[0].find("again"), std::string::npos);
}

struct PhotoListener : CameraOpener::OnPhotoTakenListener {
    std::vector<std::pair<Ref<Pixmap>, bool>> photos;
    std::thread::id thread;
    void onPhotoTaken(const Ref<Pixmap>& photo, bool success) override {
        photos.emplace_back(photo, success);
        thread = std::this_thread::get_id();
    }
};

TEST_F(QrTest, CameraPhotoReachesTheListenerOnTheMainThread) {
    auto photo = make<Pixmap>(40, 30, Pixmap::Format::RGBA8888);
    photo->setColor(Color::RED);
    photo->fill();
    std::string png = folder.path() + "/photo.png";
    savePng(photo, png);
    std::vector<std::pair<int, int>> cutSizes;
    CameraOpener::setAvatarCutter([&](const Ref<Pixmap>& p) {
        cutSizes.emplace_back(p->getWidth(), p->getHeight());
        return make<Pixmap>(25, 30, Pixmap::Format::RGBA8888);
    });
    auto camera = make<LinuxCameraOpener>(png);
    auto listener = make<PhotoListener>();
    EXPECT_TRUE(camera->cameraAccessible());
    camera->setOnPhotoTakenListener(listener);
    camera->openCamera();
    ASSERT_TRUE(app->waitPosted(1));
    EXPECT_TRUE(listener->photos.empty());
    app->runPosted();
    ASSERT_EQ(listener->photos.size(), 1u);
    EXPECT_TRUE(listener->photos[0].second);
    EXPECT_EQ(listener->photos[0].first->getWidth(), 25);
    EXPECT_EQ(listener->thread, std::this_thread::get_id());
    EXPECT_EQ(cutSizes, (std::vector<std::pair<int, int>>{{40, 30}}));

    // Closed before the delivery runs: nothing, as a cancel; a later open works.
    camera->openCamera();
    ASSERT_TRUE(app->waitPosted(1));
    camera->closeCamera();
    app->runPosted();
    EXPECT_EQ(listener->photos.size(), 1u);
    camera->openCamera();
    ASSERT_TRUE(app->waitPosted(1));
    app->runPosted();
    EXPECT_EQ(listener->photos.size(), 2u);

    // No listener: nothing is cut or delivered.
    camera->setOnPhotoTakenListener(nullptr);
    camera->onPhotoTaken(photo, true);
    EXPECT_EQ(cutSizes.size(), 2u);
    // An unreadable picture: success false and no photo.
    camera->setOnPhotoTakenListener(listener);
    auto broken = make<LinuxCameraOpener>(folder.path() + "/absent.png");
    broken->setOnPhotoTakenListener(listener);
    broken->openCamera();
    ASSERT_TRUE(app->waitPosted(1));
    app->runPosted();
    ASSERT_EQ(listener->photos.size(), 3u);
    EXPECT_FALSE(listener->photos[2].second);
    EXPECT_EQ(listener->photos[2].first, nullptr);
    EXPECT_FALSE(make<LinuxCameraOpener>(std::string())->cameraAccessible());
    CameraOpener::setAvatarCutter(nullptr);
}

}  // namespace
}  // namespace velmoria::shell
