// Custom avatars: crop rectangles, normalisation against Pillow's crop and bilinear
// resize, crops reaching outside the source, untrusted stored bytes, and the avatar
// atlas on a running headless application.

#include "app/loader/ApplicationAvatarManager.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/NullListener.h"

#include <cmath>

namespace velmoria::loader::test_avatars {
namespace {

using namespace test;
using model::definitions::UserAvatarDefinition;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::graphics::Pixmap;
using M = ApplicationAvatarManager;

// Follows a custom avatar from its crop rectangle through scaling to its place in the atlas.
// Python scripts write the source pictures, bytesOf reads them back, and decodeAvatar and
// createAvatarPixmap turn them into a pixmap of 250 x 300, with Pillow's own result as the
// reference. The atlas test puts an in-memory store behind the shared IAvatarStore and works on
// the manager's single instance, so it disposes the manager and unsets the store before the
// application ends.
std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::string s = readFile(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Only the id and the avatar text matter to these tests. The text is a stored number: 999 marks a
// custom picture, other numbers name built-in ones.
Ref<model::User> user(int64_t id, const char16_t* avatar) {
    return make<model::User>(std::optional<int64_t>(id), String(u"U"), 9, nullptr, String(avatar), String(), false,
                             false, false);
}

// Keyed by id, so a second insert for the same user overwrites the bytes while inserts still
// counts the call. users is filled by hand and is independent of stored.
class Store : public IAvatarStore {
public:
    std::map<int64_t, std::vector<uint8_t>> stored;
    int inserts = 0;
    std::vector<Ref<model::User>> users;
    std::vector<Ref<model::User>> selectActiveUsersWithCustomAvatars() override { return users; }
    std::optional<std::vector<uint8_t>> getCustomAvatarForID(int64_t id) override {
        auto it = stored.find(id);
        if (it == stored.end()) return std::nullopt;
        return it->second;
    }
    void insertNewCustomAvatar(int64_t id, const std::vector<uint8_t>& png) override {
        stored[id] = png;
        ++inserts;
    }
};

class AvatarTest : public TempDirTest {
protected:
    // A smooth RGB picture written by Pillow.
    fs::path picture(int w, int h) {
        fs::path p = tmp / ("p" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        // Red grows with x, green with y and blue with both. The divisions round down, so no
        // channel reaches 255: at width 600 the last column gives 599*255//600 = 254. A pure white
        // pixel therefore cannot come from the picture.
        std::string script = "from PIL import Image\nw,h=" + std::to_string(w) + "," + std::to_string(h) +
                             "\nim=Image.new('RGB',(w,h))\nim.putdata([(x*255//w,y*255//h,(x+y)*255//(w+h)) for y in "
                             "range(h) for x in range(w)])\nim.save('" + p.string() + "')\n";
        writeFile(tmp / "make.py", script);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // must return a path.
        EXPECT_EQ(run(python() + " " + q((tmp / "make.py").string())).status, 0);
        return p;
    }
};

TEST(AvatarDefinitionTest, StoredNumbersAndTheSelectableOrder) {
    EXPECT_EQ(UserAvatarDefinition::getAvatar(String(u"7")), u"avatar/7");
    // Numbers without a picture and texts that are no number both fall back to avatar 0.
    EXPECT_EQ(UserAvatarDefinition::getAvatar(String(u"99")), u"avatar/0");
    EXPECT_EQ(UserAvatarDefinition::getAvatar(String(u"x")), u"avatar/0");
    EXPECT_EQ(UserAvatarDefinition::getAvatar(String(u"999")), u"avatar/custom_avatar");
    EXPECT_TRUE(UserAvatarDefinition::isUserUsingCustomAvatar(*user(1, u"999")));
    EXPECT_FALSE(UserAvatarDefinition::isUserUsingCustomAvatar(*user(1, u"9")));
    std::vector<int> order;
    for (const auto* row : UserAvatarDefinition::getSelectableAvatarDefinitionsInOrder()) order.push_back(row->number());
    // Neither the fallback 0 nor the custom marker 999 can be selected.
    EXPECT_EQ(order, std::vector<int>({2, 6, 7, 8, 9, 10, 11, 12, 13, 1, 3, 4, 5, 14}));
}

TEST_F(AvatarTest, CropRectangles) {
    // The target shape is 250 x 300, or 5 to 6. For 600 x 800 the height becomes 600*6/5 = 720,
    // centred at (800-720)/2 = 40; for 1024 x 768 the width becomes 768*5/6 = 640, starting at
    // 192. The last row starts at -5 and is 121 high over 110 source rows, so a rectangle may
    // leave the picture.
    struct Case {
        int w, h;
        M::Crop crop;
    } cases[] = {
        {600, 800, {0, 40, 600, 720}}, {1024, 768, {192, 0, 640, 768}}, {400, 400, {33, 0, 334, 400}},
        {500, 600, {0, 0, 500, 600}},  {100, 110, {0, -5, 100, 121}},
    };
    for (const auto& c : cases) {
        M::Crop r = M::getCustomAvatarRegion(c.w, c.h);
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.width, r.height}),
                  std::vector<int>({c.crop.x, c.crop.y, c.crop.width, c.crop.height}))
            << c.w << "x" << c.h;
    }
}

TEST_F(AvatarTest, NormalisedLikePillowCropAndResize) {
    ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>());
    h.launch();
    struct Case {
        int w, h;
    } cases[] = {{600, 800}, {1024, 768}, {400, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        fs::path src = picture(c.w, c.h);
        M::Crop r = M::getCustomAvatarRegion(c.w, c.h);
        fs::path ref = tmp / "ref.rgb";
        // The reference uses the rectangle under test, so this compares only the pixels;
        // CropRectangles checks the rectangle itself. Pillow's crop takes corners, not sizes: 600
        // x 800 gives (0, 40, 600, 760).
        writeFile(tmp / "ref.py", "from PIL import Image\nim=Image.open('" + src.string() + "').convert('RGB')\n"
                                  "im=im.crop((" + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                                  std::to_string(r.x + r.width) + "," + std::to_string(r.y + r.height) +
                                  ")).resize((250,300),Image.BILINEAR)\nopen('" + ref.string() + "','wb').write(im.tobytes())\n");
        ASSERT_EQ(run(python() + " " + q((tmp / "ref.py").string())).status, 0);
        std::string expected = readFile(ref);
        Ref<Pixmap> avatar = M::createAvatarPixmap(M::decodeAvatar(bytesOf(src)));
        ASSERT_EQ(avatar->getWidth(), 250);
        ASSERT_EQ(avatar->getHeight(), 300);
        double total = 0;
        int worst = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 250; ++x) {
                uint32_t rgba = static_cast<uint32_t>(avatar->getPixel(x, y));
                for (int k = 0; k < 3; ++k) {
                    // Red sits in the top byte, so k = 0, 1, 2 shifts by 24, 16 and 8. Alpha is
                    // not compared.
                    int ours = (rgba >> (24 - 8 * k)) & 0xff;
                    // Raw rows of three bytes a pixel without a header: green of pixel (1, 2) is
                    // at (2*250+1)*3+1 = 1504. The cast keeps values above 127 positive where char
                    // is signed.
                    int theirs = static_cast<uint8_t>(expected[(y * 250 + x) * 3 + k]);
                    total += std::abs(ours - theirs);
                    worst = std::max(worst, std::abs(ours - theirs));
                }
            }
        EXPECT_LT(total / (250.0 * 300 * 3), 2.0);
        // The mean runs over 225000 values, so one channel off by 255 would move it by about
        // 0.001. The limit on the worst difference catches such local errors.
        EXPECT_LE(worst, 12);
        avatar->dispose();
    }
    // 250 x 300 comes back as it is.
    auto exact = M::decodeAvatar(bytesOf(picture(250, 300)));
    // The same object, not a copy: disposing one disposes the other.
    EXPECT_EQ(M::createAvatarPixmap(exact).get(), exact.get());
    // 100 x 110: the crop reaches 5 rows above and below; those rows are white.
    auto narrow = M::createAvatarPixmap(M::decodeAvatar(bytesOf(picture(100, 110))));
    // The 121 crop rows are stretched to 300, so the first five fill about twelve rows of the
    // result. Row 150 falls near source row 55, inside the picture, and must not be white.
    EXPECT_EQ(static_cast<uint32_t>(narrow->getPixel(125, 0)), 0xffffffffu);
    EXPECT_EQ(static_cast<uint32_t>(narrow->getPixel(125, 299)), 0xffffffffu);
    EXPECT_NE(static_cast<uint32_t>(narrow->getPixel(125, 150)), 0xffffffffu);
    h.terminate();
}

TEST_F(AvatarTest, AtlasFromUntrustedStoredPictures) {
    ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>());
    h.launch();
    auto store = make<Store>();
    store->stored[1] = bytesOf(picture(500, 600));
    store->stored[2] = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    // One flat tone packs into a small file, yet at four bytes a pixel it would unpack to 100
    // million bytes.
    writeFile(tmp / "huge.py", "from PIL import Image\nImage.new('L',(5000,5000)).save('" + (tmp / "huge.png").string() + "')\n");
    ASSERT_EQ(run(python() + " " + q((tmp / "huge.py").string())).status, 0);
    store->stored[3] = bytesOf(tmp / "huge.png");
    store->users = {user(1, u"999"), user(2, u"999"), user(3, u"999")};
    // The store has to be in place before update(), which takes the users and their pictures from
    // it.
    IAvatarStore::set(store);

    ApplicationAvatarManager& avatars = ApplicationAvatarManager::getInstance();
    auto u1 = user(1, u"999");
    EXPECT_FALSE(avatars.isCustomAvatarLoaded(*u1));
    EXPECT_TRUE(avatars.update());
    String name;
    auto region = avatars.getAvatarTextureRegion(*u1, &name);
    ASSERT_TRUE(region);
    // The stored picture was 500 wide, so loading scales it to the avatar size.
    EXPECT_EQ(region->getRegionWidth(), 250);
    EXPECT_TRUE(avatars.isCustomAvatarLoaded(*u1));
    // Undecodable and oversized pictures were skipped, each said: the fallback region.
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              std::vector<std::string>(2, "[error] ApplicationAvatarManager: Stored avatar refused: not a picture or too large"));
    for (int64_t id : {2, 3}) {
        String fallback;
        // No region comes back for a refused picture; the name handed out tells the caller which
        // built-in picture to show instead.
        EXPECT_FALSE(avatars.getAvatarTextureRegion(*user(id, u"999"), &fallback));
        EXPECT_EQ(fallback, u"avatar/0");
    }
    String builtIn;
    EXPECT_FALSE(avatars.getAvatarTextureRegion(*user(4, u"7"), &builtIn));
    EXPECT_EQ(builtIn, u"avatar/7");

    // Stored twice: one row, one region showing the second picture.
    for (int i = 0; i < 2; ++i) {
        // The first round gives 250 x 300, which passes unchanged, the second 500 x 600, which is
        // scaled down.
        auto pix = M::createAvatarPixmap(M::decodeAvatar(bytesOf(picture(250 + i * 250, 300 + i * 300))));
        auto texture = make<ruv::graphics::Texture>(pix);
        avatars.createCustomAvatar(*user(5, u"999"), pix, make<ruv::g2d::TextureRegion>(texture));
    }
    EXPECT_EQ(store->inserts, 2);
    EXPECT_EQ(store->stored.count(5), 1u);
    auto decoded = M::decodeAvatar(store->stored[5]);
    ASSERT_TRUE(decoded);
    // The second source was 500 wide, so what is stored is the scaled picture and not the source.
    EXPECT_EQ(decoded->getWidth(), 250);
    // A received picture replaces the region's picture in place.
    avatars.addCustomAvatarToAtlas(*u1, bytesOf(picture(40, 48)));
    // User 1 had a region 250 wide. The received picture keeps its own width of 40, so this path
    // does not scale to the avatar size.
    EXPECT_EQ(avatars.getAvatarTextureRegion(1)->getRegionWidth(), 40);
    // Disposed while the application still runs, since the atlas holds textures. The instance is
    // shared and would otherwise carry these avatars beyond the test.
    avatars.dispose();
    IAvatarStore::set(nullptr);
    h.terminate();
}

}  // namespace
}  // namespace velmoria::loader::test_avatars
