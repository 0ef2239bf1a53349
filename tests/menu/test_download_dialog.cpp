// The user menu's download dialog in the product at the screen's real size, in each
// language: its buttons and a failure's read the bundle's words (they showed their
// keys), an identifier as a scan puts it in shows inside its field (its frame hid it and
// only what ran past the field showed), and retry reopens the entry. The empty field's
// placeholder shows whole inside the field at every shape (it ran past both ends).
#include "tests/menu/menus_product_support.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/widgets/VelmoriaLabel.h"

namespace velmoria::menu_test::test_download_dialog {
namespace {

using menu::UserMenu;

// The download dialog and the failure after a wrong identifier, in each language: every
// label shown is a text of that language's bundle, none a key.
TEST_F(MenusInProduct, TheDownloadDialogsShowTheBundlesWords) {
    for (const char16_t* language : {u"cs", u"sk", u"de"}) {
        const String lang(language);
        SCOPED_TRACE(lang.toUtf8());
        const String country = lang == String(u"cs") ? String(u"CZ") : lang == String(u"sk") ? String(u"SK") : String(u"DE");
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(lang, country), TABLET, {}));
        auto& texts = loader::ApplicationTextManager::getInstance();
        ASSERT_TRUE(tapNamed(String(UserMenu::DOWNLOAD_USER_BUTTON))) << "the download row";
        ASSERT_TRUE(stepUntil([&] { return userMenu()->getSyncDialog() != nullptr; }, 120)) << "the download dialog";
        step(30);
        std::vector<std::string> shown;
        tour::shownTexts(*applicationStage()->getRoot(), shown);
        for (const char16_t* key : {u"system_confirm", u"system_decline"}) {
            const std::string word = texts.getText(String(key)).toUtf8();
            EXPECT_NE(std::find(shown.begin(), shown.end(), word), shown.end()) << "the button reads " << word;
        }
        EXPECT_EQ(keysShown(), std::vector<std::string>{}) << "words, not their keys";
        // An identifier as a scan puts it in (its widest digits) stays inside its field:
        // nothing right of the field's border changes when the field is hidden.
        ui::UserUuidSyncDialogComponent* entry = userMenu()->getSyncEntry();
        ASSERT_NE(entry, nullptr);
        auto& field = entry->getTextField();
        field.setText(String(u"dddddddd-dddd-dddd-dddd-dddddddddddd"));
        step(2);
        const auto f = stageBounds(field);
        EXPECT_EQ(shownShare(field, {f[2] + 6, f[1], f[2] + 120, f[3]}), 0.0) << "no text right of the field";
        EXPECT_GT(shownShare(field, {f[0], f[1], f[2], f[3]}), 0.05) << "the text within the field";
        field.setText(String());
        step(2);
        // A wrong identifier: the failure with decline and retry; retry reopens the entry.
        ASSERT_TRUE(tapLabelled(texts.getText(String(u"system_confirm")))) << "confirm";
        ASSERT_TRUE(stepUntil([&] { return test::buttonLabelled(*applicationStage()->getRoot(),
                                                          texts.getText(String(u"system_retry"))) != nullptr; }, 120))
            << "the failure dialog";
        step(30);
        shown.clear();
        tour::shownTexts(*applicationStage()->getRoot(), shown);
        const std::string reason = texts.getText(String(u"sync_request_wrong_id")).toUtf8();
        EXPECT_NE(std::find(shown.begin(), shown.end(), reason), shown.end()) << "the reason";
        EXPECT_EQ(keysShown(), std::vector<std::string>{}) << "words, not their keys";
        ASSERT_TRUE(tapLabelled(texts.getText(String(u"system_retry")))) << "retry";
        ASSERT_TRUE(stepUntil([&] { return userMenu()->getSyncDialog() != nullptr; }, 120)) << "the entry again";
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

// The empty field's placeholder (the identifier's form) is drawn whole inside the field
// at every shape, on a display over the small-size threshold (a tablet's, two pixels a
// point: the dialog keeps its size) and under it, with the scanner's button beside the
// field as the game has it: nothing of it left or right of the field's frame, and it shows
// within.
TEST_F(MenusInProduct, ThePlaceholderShowsWholeInsideItsField) {
    const struct {
        ScreenShape shape;
        double scale;
    } cases[] = {{TABLET, 2}, {WIDE, 2}, {TABLET, 1}, {{"phone 1560 x 720", 1560, 720}, 1}};
    for (const auto& [shape, scale] : cases) {
        SCOPED_TRACE(std::string(shape.name) + " at scale " + std::to_string(int(scale)));
        device.scale = scale;
        withCamera = true;  // the field leaves room for the scanner's button
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"cs", u"CZ"), shape, {}));
        ASSERT_TRUE(tapNamed(String(UserMenu::DOWNLOAD_USER_BUTTON))) << "the download row";
        ASSERT_TRUE(stepUntil([&] { return userMenu()->getSyncDialog() != nullptr; }, 120)) << "the download dialog";
        step(30);
        ui::UserUuidSyncDialogComponent* entry = userMenu()->getSyncEntry();
        ASSERT_NE(entry, nullptr);
        auto& field = entry->getTextField();
        ui::VelmoriaLabel* placeholder = field.getPlaceholder();
        ASSERT_NE(placeholder, nullptr);
        ASSERT_TRUE(placeholder->isVisible()) << "the field is empty";
        const auto f = stageBounds(field);
        const float tall = f[3] - f[1];
        EXPECT_EQ(shownShare(*placeholder, {f[0] - 3 * tall, f[1], f[0] - 6, f[3]}), 0.0) << "nothing left of the field";
        EXPECT_EQ(shownShare(*placeholder, {f[2] + 6, f[1], f[2] + 3 * tall, f[3]}), 0.0) << "nothing right of the field";
        EXPECT_GT(shownShare(*placeholder, {f[0], f[1], f[2], f[3]}), 0.03) << "the placeholder within the field";
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace velmoria::menu_test::test_download_dialog
