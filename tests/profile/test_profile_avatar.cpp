// Every avatar number shows one picture on the new-profile form, on the login's profile
// row and on the profile screen: the three regions are read off the shown images over the
// generated Czech pack's application atlas.

#include "app/loader/ApplicationLoaders.h"
#include "app/menu/menu/user/UserMenuRows.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/menu/screen/profile/ProfileScreen.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/ranks/UserRank.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/profile/profile_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace test_profile_avatar {

namespace {

using namespace velmoria;
using model::definitions::UserAvatarDefinition;
using ruv::make;
using ruv::Ref;
using ruv::String;

// Gives the test a borrowed look at the form's picture; the form keeps ownership. The screen name
// is prepared from FormScreen's class rather than from this subclass, so deriving for the test
// does not change it.
class ShownForm : public menu::createuser::FormScreen {
public:
    ruv::ui::Image* shownMugshot() const { return mugshotImage.get(); }
    String prepareScreenName() override { return framework::AbstractVelmoriaScreen::prepareScreenName(ruv::Class::of<FormScreen>()); }
};

class ShownProfile : public menu::profile::ProfileScreen {
public:
    ruv::ui::Image* shownMugshot() const { return mugshotImage.get(); }
};

// Gives one fixed rank to whichever user is asked about, so what the screens show of a rank does
// not depend on the user's stored results.
class FixedRanks : public ranks::IRankService {
public:
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_III; }
};

// Which part of which texture an image draws.
using Place = std::tuple<uint32_t, int32_t, int32_t, int32_t, int32_t>;

// Reads the place from the image as it is drawn now, so it has to be called before the image is
// given another picture. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value; the early returns then hand back an all-zero place.
Place placeOf(const ruv::ui::Image* image) {
    EXPECT_NE(image, nullptr);
    if (!image) return {};
    // An image without a drawable gives a null pointer here too, because dynamic_cast passes null
    // through, so both cases fail the next check instead of crashing.
    auto* drawable = dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable*>(image->getDrawable().get());
    EXPECT_NE(drawable, nullptr);
    if (!drawable || !drawable->getRegion()) return {};
    const auto& r = *drawable->getRegion();
    return {static_cast<uint32_t>(r.getTexture()->getTextureObjectHandle()), r.getRegionX(), r.getRegionY(),
            r.getRegionWidth(), r.getRegionHeight()};
}

// The same five values for a region taken straight from the atlas, in the same order as above, so
// that places from both overloads can be compared.
Place placeOf(const Ref<ruv::g2d::TextureRegion>& r) {
    EXPECT_NE(r, nullptr);
    if (!r) return {};
    return {static_cast<uint32_t>(r->getTexture()->getTextureObjectHandle()), r->getRegionX(), r->getRegionY(),
            r->getRegionWidth(), r->getRegionHeight()};
}

class ProfileAvatarTest : public test::profile::PackScreenTest {
protected:
    void SetUp() override {
        // The base fixture goes first because host is used right after it.
        PackScreenTest::SetUp();
        host->services().initialScreenClass = &ruv::Class::of<test::profile::FakeOfficeScreen>();
        ranks::IRankService::set(make<FixedRanks>());
        menu::createuser::ProfileHooks hooks;
        hooks.onNewUser = [](const model::User&) {};
        hooks.totalRankPercent = [](const model::User&) { return 0.4f; };
        menu::createuser::ProfileHooks::set(hooks);
    }
    // The screen goes before the rank service and the hooks it may ask, and the database closes
    // last. After a full run the test has already disposed its last screen; after a failed ASSERT
    // one may still be open here.
    void TearDown() override {
        disposeScreen();
        ranks::IRankService::set(nullptr);
        menu::createuser::ProfileHooks::set({});
        host->closeDatabase();
    }
};

TEST_F(ProfileAvatarTest, FormLoginAndProfileShowTheSamePictureForEveryAvatar) {
    std::vector<const UserAvatarDefinition*> avatars = UserAvatarDefinition::getSelectableAvatarDefinitionsInOrder();
    // The fallback picture is held to the same rules. If the selectable list already contained it,
    // the uniqueness check below would fail on its second insertion.
    avatars.push_back(&UserAvatarDefinition::FALLBACK_VARIANT);
    ASSERT_GE(avatars.size(), 14u);

    std::vector<Place> onForm;
    auto form = make<ShownForm>();
    open(form);
    // One open form steps through all the avatars. Each place is recorded at once, since the next
    // choice replaces the picture, and onForm[i] belongs to avatars[i].
    for (const UserAvatarDefinition* avatar : avatars) {
        form->chooseAvatar(*avatar);
        onForm.push_back(placeOf(form->shownMugshot()));
    }
    disposeScreen();

    std::set<Place> seen;
    for (size_t i = 0; i < avatars.size(); ++i) {
        const UserAvatarDefinition& avatar = *avatars[i];
        const String number = ruv::num::toString(avatar.number());
        SCOPED_TRACE(testing::Message() << "avatar " << number.toUtf8());
        Ref<model::User> user = model::db::UserDAO::createUser(
            String(u"Ema"), 8, &model::definitions::GenderDefinition::FEMALE, number, String(test::ScreenHost::kSignature), String());
        ASSERT_NE(user, nullptr);
        // The atlas region is the reference for all three comparisons. Places contain the texture
        // handle, so the atlas texture must stay loaded from the form's pass to the end of the
        // loop.
        const Place inAtlas =
            placeOf(loader::ApplicationAtlasManager::getInstance().getTextureRegion(avatar.getAvatarPath()));
        // insert reports false when the place is already in the set, which means two avatars share
        // a picture.
        EXPECT_TRUE(seen.insert(inAtlas).second) << "each avatar has a picture of its own";
        EXPECT_EQ(onForm[i], inAtlas) << "the form";

        auto item = make<menu::LoginUserMenuItem>(user);
        auto row = make<menu::LoginUserMenuSelectBoxItemGroup>(*item, 300.f, [] {});
        EXPECT_EQ(placeOf(row->getAvatar()), inAtlas) << "the login";

        // The user is selected before the profile opens, because the profile is not told in any
        // other way whose picture to show.
        host->selectUser(user);
        auto profile = make<ShownProfile>();
        open(profile);
        EXPECT_EQ(placeOf(profile->shownMugshot()), inAtlas) << "the profile";
        disposeScreen();
    }
}

}  // namespace

}  // namespace test_profile_avatar
