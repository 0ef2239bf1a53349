// The user menu's download dialog in the product at the screen's real size, in each
// language: its buttons and a failure's read the bundle's words (they showed their
// keys), an identifier as a scan puts it in shows inside its field (its frame hid it and
// only what ran past the field showed), and retry reopens the entry.
#include "tests/menu/menus_product_support.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"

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

}  // namespace
}  // namespace velmoria::menu_test::test_download_dialog
