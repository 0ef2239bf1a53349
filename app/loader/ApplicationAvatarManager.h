#pragma once
// The custom avatars: an atlas of their own, one region per user (named by the id),
// built from the stored pictures at the first poll; photos normalised to 250 x 300.
// Stored bytes are untrusted: their size is read first and a picture that is too
// large or does not decode is logged and skipped. Main thread only.

#include "app/loader/IApplicationLoader.h"
#include "app/model/User.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Pixmap.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace velmoria::loader {

// The persistence seam: the users with photo avatars and their stored pictures.
class IAvatarStore : public ruv::Object {
public:
    virtual std::vector<ruv::Ref<model::User>> selectActiveUsersWithCustomAvatars() = 0;
    // None when nothing is stored.
    virtual std::optional<std::vector<uint8_t>> getCustomAvatarForID(int64_t id) = 0;
    // Replaces what is stored for the user.
    virtual void insertNewCustomAvatar(int64_t id, const std::vector<uint8_t>& png) = 0;

    static ruv::Ref<IAvatarStore> get();
    static void set(ruv::Ref<IAvatarStore> store);
};

class ApplicationAvatarManager : public ruv::Object, public IApplicationLoader {
public:
    // A user's custom avatar in the atlas changed (published by the avatar download
    // right after addCustomAvatarToAtlas).
    class AvatarUpdatedEvent : public ruv::Object {};

    static constexpr int32_t AVATAR_WIDTH = 250;
    static constexpr int32_t AVATAR_HEIGHT = 300;
    static constexpr ruv::graphics::Pixmap::Format CUSTOM_AVATAR_FORMAT = ruv::graphics::Pixmap::Format::RGB888;
    static constexpr int32_t PIXMAP_PACKER_PAGE_SIZE = 1024;
    static constexpr const char16_t* FALLBACK_DEFAULT_AVATAR = u"avatar/0";
    // Limits on stored pictures: dimensions and encoded bytes.
    static constexpr int32_t MAX_SOURCE_SIDE = 4096;
    static constexpr size_t MAX_SOURCE_BYTES = 8u << 20;

    struct Crop {
        int32_t x, y, width, height;
    };

    static ApplicationAvatarManager& getInstance();
    // The loading step; always true.
    bool update() override;
    // The user's custom region (null for none), else the application atlas's region
    // name to draw: `regionName` is set when the atlas region is meant.
    ruv::Ref<ruv::g2d::TextureRegion> getAvatarTextureRegion(const model::User& user, ruv::String* regionName);
    ruv::Ref<ruv::g2d::TextureRegion> getAvatarTextureRegion(int64_t userId);
    bool isCustomAvatarLoaded(const model::User& user);

    // Decoded within the limits; null (logged) when too large or undecodable.
    static ruv::Ref<ruv::graphics::Pixmap> decodeAvatar(const std::vector<uint8_t>& bytes);
    // 250 x 300: the source itself when it has that size, else a new pixmap (the source
    // is disposed) showing the centred 5 : 6 crop; rows the crop leaves outside the
    // source are white.
    static ruv::Ref<ruv::graphics::Pixmap> createAvatarPixmap(const ruv::Ref<ruv::graphics::Pixmap>& source);
    // The centred 5 : 6 rectangle, as the design computes it (may reach outside).
    static Crop getCustomAvatarRegion(int32_t width, int32_t height);

    void createCustomAvatar(const model::User& user, const ruv::Ref<ruv::graphics::Pixmap>& avatar,
                            const ruv::Ref<ruv::g2d::TextureRegion>& region);
    void addCustomAvatarToAtlas(const model::User& user, const std::vector<uint8_t>& bytes);
    void dispose() override;

    static std::optional<std::vector<uint8_t>> convertPixmapToByteArray(const ruv::graphics::Pixmap& pixmap);

private:
    void putRegion(int64_t id, const ruv::Ref<ruv::g2d::TextureRegion>& region);

    std::recursive_mutex lock;
    ruv::Ref<ruv::g2d::TextureAtlas> avatarAtlas;
    std::map<int64_t, ruv::Ref<ruv::g2d::TextureRegion>> avatarAtlasCache;
    bool cacheExists = false;
    bool finishedLoading = false;
    // Textures made for received avatars, released with the manager.
    std::vector<ruv::Ref<ruv::graphics::Texture>> ownTextures;
};

}  // namespace velmoria::loader
