// The profile identifier row: the identifier search against the JDK's regular
// expressions, the row's layout with and without a QR scanner, scanning through a fake
// scanner, and keyboard-time repositioning on the fake clock.
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/camera/CameraOpener.h"
#include "app/shell/platform/PlatformServices.h"
#include "app/shell/qr/QRCodeScanner.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/UserUuidSyncDialogComponent.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/data/Timer.h"
#include "tests/loader/loader_test_support.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace test_identifier_row {

using ruv::make;
using ruv::Ref;
using ruv::String;
using velmoria::test::DialogTest;
using velmoria::test::harness;
using velmoria::test::press;
using namespace velmoria::ui;
using Row = UserUuidSyncDialogComponent;
using Dialog = VelmoriaComponentDialog;
using List = std::vector<Ref<VelmoriaDialogComponentAdapter>>;
namespace shell = velmoria::shell;
namespace lt = velmoria::loader::test;

namespace {

class FakeScanner : public shell::QRCodeScanner {
public:
    void onCameraPreviewStarted() override { ++started; }
    void onCameraPreviewStopped() override { ++stopped; }
    const CameraPermissionStatus& refreshCameraPermission() override { return CameraPermissionStatus::Allowed; }
    void requestPermissionSettingChange() override {}
    int started = 0, stopped = 0;
};

class FakeCamera : public shell::CameraOpener {
public:
    void onCameraOpen() override {}
    void onCameraClose() override {}
    bool cameraAccessible() override { return accessible; }
    void deleteTemporaryFile() override {}
    bool accessible = true;
};

class CountingRunnable : public ruv::backend::Runnable {
public:
    void run() override { ++runs; }
    int runs = 0;
};

const char* const ID = "0f8e2c4a-1b3d-4e5f-8a9b-0c1d2e3f4a5b";

class RowTest : public velmoria::test::FactoryDialogTest {
protected:
    void TearDown() override {
        shell::PlatformServices::setQRCodeScanner(nullptr);
        shell::PlatformServices::setCameraOpener(nullptr);
        FactoryDialogTest::TearDown();
    }
    void withScanner() {
        shell::PlatformServices::setCameraOpener(camera);
        shell::PlatformServices::setQRCodeScanner(scanner);
    }
    Ref<Dialog> shown(const Ref<Row>& row) {
        auto dialog = make<Dialog>(stage.get(), Dialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS,
                                   List{row, make<CenterPositionDialogComponent>(), make<AdaptiveSizeDialogComponent>()});
        dialog->show(500, 200, false);
        harness().step(2);
        return dialog;
    }
    // Frames on the fake clock, waking the timer thread after each.
    void seconds(float s) {
        const int frames = static_cast<int>(s * 60);
        for (int i = 0; i < frames; ++i) {
            harness().step();
            ruv::data::Timer::wake();
        }
        harness().step(2);
    }
    Ref<FakeScanner> scanner = make<FakeScanner>();
    Ref<FakeCamera> camera = make<FakeCamera>();
};

// The bounded search and the full-match check agree with java.util.regex: the pattern
// with "no hex digit or '-' right before or after" lookarounds, found and matched.
TEST_F(DialogTest, IdentifierSearchAgreesWithTheJdk) {
    const std::string id = ID;
    const std::vector<std::string> inputs = {
        id,
        "code: " + id + " end",
        "https://velmoria.example/sync/" + id + "?x=1",
        "a" + id,                       // a longer hex run before it
        id + "7",                       // and after it
        "-" + id,
        id + "-",
        "0F8E2C4A-1B3D-4E5F-8A9B-0C1D2E3F4A5B",  // uppercase: no identifier
        "A" + id,
        "a" + id + " " + id,            // the second one stands free
        "0f8e2c4a-1b3d-4e5f-8a9b-0c1d2e3f4a5",   // one digit short
        "0f8e2c4a1b3d-4e5f-8a9b-0c1d2e3f4a5b",
        "",
        "0f8e2c4a-1b3d-4e5f-8a9b-0c1d2e3f4a5b0f8e2c4a-1b3d-4e5f-8a9b-0c1d2e3f4a5b",
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velmoria-uuid-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string lines;
    for (const auto& s : inputs) lines += s + "\n";
    lt::writeFile(dir / "inputs.txt", lines);
    lt::writeFile(dir / "Oracle.java", R"java(
import java.nio.file.*; import java.util.regex.*;
public class Oracle { public static void main(String[] a) throws Exception {
  String id = "((?:(?:[0-9]|[a-f]){8})-(?:(?:[0-9]|[a-f]){4})-(?:(?:[0-9]|[a-f]){4})-(?:(?:[0-9]|[a-f]){4})-(?:(?:[0-9]|[a-f]){12}))";
  Pattern bounded = Pattern.compile("(?<![0-9a-fA-F-])" + id + "(?![0-9a-fA-F-])");
  Pattern whole = Pattern.compile(id);
  for (String line : Files.readAllLines(Paths.get(a[0]))) {
    Matcher m = bounded.matcher(line);
    System.out.println((m.find() ? m.group(1) : "-") + " " + whole.matcher(line).matches());
  } } })java");
    const auto out = lt::run("java " + lt::q((dir / "Oracle.java").string()) + " " + lt::q((dir / "inputs.txt").string()) + " 2>&1");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(out.status, 0) << out.out;
    std::istringstream expected(out.out);
    for (const auto& s : inputs) {
        SCOPED_TRACE(s);
        std::string found, matches;
        ASSERT_TRUE(expected >> found >> matches);
        const String ours = Row::findIdentifier(String::fromUtf8(s));
        EXPECT_EQ(ours.isNull() ? std::string("-") : ours.toUtf8(), found);
        EXPECT_EQ(Row::isIdentifier(String::fromUtf8(s)) ? "true" : "false", matches);
    }
    // The cases the bounded rule exists for.
    EXPECT_TRUE(Row::findIdentifier(String::fromUtf8("a" + id)).isNull());
    EXPECT_EQ(Row::findIdentifier(String::fromUtf8("x/" + id + "?")).toUtf8(), id);
}

// Without a scanner the field takes 96 % of the row, centred; with one 85 %, 4 from the
// left, and the 50 x 50 button at the right end. The border frames the field by 4,
// drawn under it.
TEST_F(RowTest, RowLayout) {
    for (bool qr : {false, true}) {
        SCOPED_TRACE(qr ? "with scanner" : "without");
        if (qr) withScanner();
        auto row = make<Row>(u"", nullptr);
        EXPECT_EQ(row->hasQRCodeScanner(), qr);
        auto dialog = shown(row);
        const float w = 500 * 0.9f;
        EXPECT_FLOAT_EQ(row->getGroup().getWidth(), w);
        EXPECT_FLOAT_EQ(row->getGroup().getHeight(), 50);
        auto& field = row->getTextField();
        EXPECT_FLOAT_EQ(field.getWidth(), w * (qr ? 0.85f : 0.96f));
        EXPECT_FLOAT_EQ(field.getHeight(), 35);
        EXPECT_FLOAT_EQ(field.getX(), qr ? 4 : (w - w * 0.96f) / 2);
        EXPECT_FLOAT_EQ(field.getY(), 7.5f);
        EXPECT_EQ(row->getQrScannerButton().hasParent(), qr);
        if (qr) {
            EXPECT_FLOAT_EQ(row->getQrScannerButton().getX(), w - 50);
            EXPECT_FLOAT_EQ(row->getQrScannerButton().getWidth(), 50);
        }
        EXPECT_FLOAT_EQ(row->getTextFieldBorder().getX(), field.getX() - 4);
        EXPECT_FLOAT_EQ(row->getTextFieldBorder().getWidth(), field.getWidth() + 8);
        // The frame lies under the field, which draws the text over it.
        auto& children = row->getGroup().getChildren();
        EXPECT_LT(children.indexOf(Ref<ruv::scene2d::Actor>(&row->getTextFieldBorder()), true),
                  children.indexOf(Ref<ruv::scene2d::Actor>(&field), true));
        // Typed text stops at 36 characters.
        stage->setKeyboardFocus(&field);
        for (int i = 0; i < 40; ++i) stage->keyTyped(u'a');
        EXPECT_EQ(field.getText().length(), 36);
        dialog->hide(false);
    }
}

// Scanning: the identifier among other characters fills the field; a code without one
// (uppercase) runs the callback and keeps the text; a second click while the preview
// runs does nothing; without camera access the notice appears.
TEST_F(RowTest, ScanningThroughTheScanner) {
    withScanner();
    auto wrong = make<CountingRunnable>();
    auto row = make<Row>(u"typed", wrong);
    auto dialog = shown(row);
    struct Case {
        const char* name;
        std::string code;
        std::string fieldAfter;
        int wrongRuns;
    };
    const std::string id = ID;
    const Case cases[] = {
        {"identifier among other text", "profile:" + id + ";", id, 0},
        {"uppercase: no identifier", "0F8E2C4A-1B3D-4E5F-8A9B-0C1D2E3F4A5B", id, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int startedBefore = scanner->started;
        press(*stage, row->getQrScannerButton());
        EXPECT_EQ(scanner->started, startedBefore + 1);
        EXPECT_FALSE(dialog->isTouchable());
        press(*stage, row->getQrScannerButton());  // the preview runs: nothing
        row->startQRCodeScanner();
        EXPECT_EQ(scanner->started, startedBefore + 1);
        scanner->onCodeScanned(String::fromUtf8(c.code));
        harness().step(3);
        EXPECT_EQ(row->getText().toUtf8(), c.fieldAfter);
        EXPECT_EQ(wrong->runs, c.wrongRuns);
        EXPECT_TRUE(dialog->isTouchable());
        EXPECT_FALSE(scanner->isCameraPreviewActive());
        EXPECT_FALSE(scanner->isScanningEnabled());
    }
    // Cancelled from the scanner's side.
    press(*stage, row->getQrScannerButton());
    scanner->cancelScanner();
    harness().step(2);
    EXPECT_TRUE(dialog->isTouchable());
    EXPECT_FALSE(scanner->isCameraPreviewActive());

    camera->accessible = false;
    const int children = stage->getRoot()->getChildren().size;
    press(*stage, row->getQrScannerButton());
    harness().step(2);
    EXPECT_GT(stage->getRoot()->getChildren().size, children);
    auto* notice = dynamic_cast<Dialog*>(stage->getRoot()->getChildren().get(stage->getRoot()->getChildren().size - 1).get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getWidth(), 460);
    EXPECT_EQ(notice->getHeight(), 300);
    notice->hide(false);
    dialog->hide(false);
}

// On a mobile device a touch on the field moves the dialog to the top; typing only
// postpones the return; 7 s without either bring it back to the centre; hiding the
// dialog cancels a pending return.
TEST_F(RowTest, KeyboardTimeRepositioning) {
    auto row = make<Row>(u"", nullptr);
    row->setRepositionOnFocusOnMobileDevices(true);
    auto dialog = shown(row);
    using Settings = velmoria::shell::VelmoriaSettings;
    const float shownY = dialog->getY();
    // Both places put the frame (outer height) at the top or around the middle.
    const float topY = Settings::getViewportTopY(*stage) - dialog->getOutterHeight();
    const float centreY = Settings::getViewportBottomY(*stage) + 0.5f * Settings::getViewportHeight(*stage) -
                          0.5f * dialog->getOutterHeight();
    press(*stage, row->getTextField());
    EXPECT_FLOAT_EQ(dialog->getY(), topY);
    EXPECT_TRUE(row->isTimerSet());
    seconds(5);
    stage->setKeyboardFocus(&row->getTextField());
    stage->keyTyped(u'a');
    EXPECT_FLOAT_EQ(dialog->getY(), topY);  // typing never moves it
    seconds(5);                              // 10 s after the touch, 5 after typing
    EXPECT_FLOAT_EQ(dialog->getY(), topY);
    seconds(2.5f);
    EXPECT_FLOAT_EQ(dialog->getY(), centreY);
    EXPECT_FALSE(row->isTimerSet());

    press(*stage, row->getTextField());
    EXPECT_FLOAT_EQ(dialog->getY(), topY);
    dialog->hide(false);
    EXPECT_FALSE(row->isTimerSet());
    seconds(8);
    EXPECT_FLOAT_EQ(dialog->getY(), topY);

    // Switched off: touches leave the dialog where it is.
    dialog->show(500, 200, false);
    harness().step(2);
    row->setRepositionOnFocusOnMobileDevices(false);
    press(*stage, row->getTextField());
    EXPECT_FLOAT_EQ(dialog->getY(), shownY);
    dialog->hide(false);
}

}  // namespace

}  // namespace test_identifier_row
