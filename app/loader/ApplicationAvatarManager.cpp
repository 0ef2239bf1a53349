/*
 * Keeps the users' photo avatars in one texture atlas, whose regions are named by user id. The
 * first update() reads the stored pictures through IAvatarStore, decodes them within the limits,
 * brings them to one size and packs them. After that the atlas changes region by region, through
 * createCustomAvatar and addCustomAvatarToAtlas, which both end in putRegion. Lookups go through a
 * map of regions already found, and a user without a region is answered with a region name to draw
 * instead.
 */
#include "app/loader/ApplicationAvatarManager.h"

#include "app/loader/Holders.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/shell/Log.h"
#include "engine/data/Streams.h"
#include "engine/g2d/PixmapPacker.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/ruv2d/OutsideImageDecoder.h"
#include "engine/utils/lang/Numbers.h"


#include <algorithm>
#include <cmath>

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;
using ruv::graphics::Pixmap;
using model::definitions::UserAvatarDefinition;

namespace {
const ruv::Class& tag() { return ruv::Class::of<ApplicationAvatarManager>(); }
// The atlas name of a user's region: id 42 gives "42". Packing, lookup and replacement must all
// use this form, or a stored region is never found again.
String idText(int64_t id) { return ruv::num::toString(id); }
}  // namespace

// May be null: update() and createCustomAvatar() both test the result and go on without a store.
Ref<IAvatarStore> IAvatarStore::get() { return Holder<IAvatarStore>::get(); }
void IAvatarStore::set(Ref<IAvatarStore> store) { Holder<IAvatarStore>::set(std::move(store)); }

ApplicationAvatarManager& ApplicationAvatarManager::getInstance() {
    return Singleton<ApplicationAvatarManager>::instance();
}

Ref<Pixmap> ApplicationAvatarManager::decodeAvatar(const std::vector<uint8_t>& bytes) {
    ruv::graphics::ImageInfo info;
    // The order of the tests matters: the byte limit of 8 MiB comes before the cast, so the length
    // fits int32_t, and the dimensions are read before any pixels are decoded. A small file that
    // declares a side over 4096 is refused here.
    if (bytes.empty() || bytes.size() > MAX_SOURCE_BYTES ||
        !ruv::graphics::outsideImageInfo(bytes.data(), static_cast<int32_t>(bytes.size()), info) || info.width <= 0 ||
        info.height <= 0 || info.width > MAX_SOURCE_SIDE || info.height > MAX_SOURCE_SIDE) {
        shell::Log::err(tag(), u"Stored avatar refused: not a picture or too large");
        return nullptr;
    }
    try {
        return Pixmap::fromOutside(std::span<const uint8_t>(bytes));
    } catch (...) {
        shell::Log::err(tag(), u"Stored avatar cannot be decoded", std::current_exception());
        return nullptr;
    }
}

// A portrait source keeps its full width and takes 1.2 times that as height; a landscape or square
// one keeps its full height and takes 5/6 of it as width. 800 x 600 gives {150, 0, 500, 600}.
ApplicationAvatarManager::Crop ApplicationAvatarManager::getCustomAvatarRegion(int32_t w, int32_t h) {
    if (w < h) {
        int32_t c = static_cast<int32_t>(std::ceil(static_cast<float>(w) * 1.2f));
        // For a source only a little taller than wide, the crop is higher than the picture and y
        // goes negative: 300 x 320 gives {0, -20, 300, 360}. createAvatarPixmap clips this.
        return {0, ruv::num::f2i(static_cast<float>(h - c) * 0.5f), w, c};
    }
    int32_t c = static_cast<int32_t>(std::ceil(static_cast<float>(h) * 0.8333333f));
    return {ruv::num::f2i(static_cast<float>(w - c) * 0.5f), 0, c, h};
}

Ref<Pixmap> ApplicationAvatarManager::createAvatarPixmap(const Ref<Pixmap>& source) {
    int32_t w = source->getWidth(), h = source->getHeight();
    // The very same object comes back here, undisposed, while the other path disposes the source.
    // Callers must go on with the result only, and dispose that once.
    if (w == AVATAR_WIDTH && h == AVATAR_HEIGHT) return source;
    auto out = ruv::make<Pixmap>(AVATAR_WIDTH, AVATAR_HEIGHT, CUSTOM_AVATAR_FORMAT);
    // Filled first because the drawing below may leave rows uncovered.
    out->setColor(ruv::graphics::Color::WHITE);
    out->fill();
    out->setFilter(Pixmap::Filter::BiLinear);
    Crop c = getCustomAvatarRegion(w, h);
    // Only the part of the crop inside the source is read; it lands where the full
    // crop would have put it, and the rest stays white.
    int32_t sx = std::max(c.x, 0), sy = std::max(c.y, 0);
    int32_t ex = std::min(c.x + c.width, w), ey = std::min(c.y + c.height, h);
    float scaleX = static_cast<float>(AVATAR_WIDTH) / static_cast<float>(c.width);
    float scaleY = static_cast<float>(AVATAR_HEIGHT) / static_cast<float>(c.height);
    // Both edges are rounded and the size is their difference, so the drawn part meets the white
    // margin exactly. For 300 x 320 the scale is 250/300: the top edge 20 becomes 17, the bottom
    // edge 340 becomes 283, and the height is 266 of 300 rows.
    int32_t dx = ruv::num::round(static_cast<float>(sx - c.x) * scaleX);
    int32_t dy = ruv::num::round(static_cast<float>(sy - c.y) * scaleY);
    int32_t dw = ruv::num::round(static_cast<float>(ex - c.x) * scaleX) - dx;
    int32_t dh = ruv::num::round(static_cast<float>(ey - c.y) * scaleY) - dy;
    out->drawPixmap(*source, sx, sy, ex - sx, ey - sy, dx, dy, dw, dh);
    source->dispose();
    return out;
}

bool ApplicationAvatarManager::update() {
    std::lock_guard<std::recursive_mutex> l(lock);
    // The store is read once; later polls return here, and new avatars arrive through putRegion
    // without repacking.
    if (finishedLoading) return true;
    avatarAtlasCache.clear();
    cacheExists = true;
    ruv::g2d::PixmapPacker packer(PIXMAP_PACKER_PAGE_SIZE, PIXMAP_PACKER_PAGE_SIZE, CUSTOM_AVATAR_FORMAT, 2, false);
    if (Ref<IAvatarStore> store = IAvatarStore::get()) {
        for (const Ref<model::User>& user : store->selectActiveUsersWithCustomAvatars()) {
            // A user without an id, without stored bytes or with a refused picture is skipped, and
            // the others still load.
            if (!user || !user->getId()) continue;
            auto bytes = store->getCustomAvatarForID(*user->getId());
            if (!bytes) continue;
            Ref<Pixmap> pixmap = decodeAvatar(*bytes);
            if (!pixmap) continue;
            // Stored pictures are normalised too: a page holds only avatar-sized images.
            pixmap = createAvatarPixmap(pixmap);
            packer.pack(idText(*user->getId()), pixmap);
            pixmap->dispose();
        }
    }
    // Generated even when nothing was packed, because putRegion and addCustomAvatarToAtlas do
    // nothing without an atlas.
    avatarAtlas = packer.generateTextureAtlas(&ruv::graphics::TextureFilter::MipMapLinearNearest,
                                              &ruv::graphics::TextureFilter::Linear, true);
    packer.dispose();
    finishedLoading = true;
    return true;
}

Ref<ruv::g2d::TextureRegion> ApplicationAvatarManager::getAvatarTextureRegion(int64_t userId) {
    auto it = avatarAtlasCache.find(userId);
    if (it != avatarAtlasCache.end()) return it->second;
    if (!avatarAtlas) return nullptr;
    Ref<ruv::g2d::TextureRegion> region = avatarAtlas->findRegion(idText(userId));
    // Only hits are remembered. A user who has no region yet is looked up again at the next call,
    // so an avatar added later is found.
    if (region) avatarAtlasCache[userId] = region;
    return region;
}

Ref<ruv::g2d::TextureRegion> ApplicationAvatarManager::getAvatarTextureRegion(const model::User& user,
                                                                              String* regionName) {
    if (UserAvatarDefinition::isUserUsingCustomAvatar(user)) {
        // When a region is returned, regionName is left untouched, so callers look at the result
        // first. A custom avatar that is not in the atlas falls back to "avatar/0".
        if (user.getId())
            if (auto region = getAvatarTextureRegion(*user.getId())) return region;
        if (regionName) *regionName = FALLBACK_DEFAULT_AVATAR;
        return nullptr;
    }
    if (regionName) *regionName = UserAvatarDefinition::getAvatar(user.getAvatar());
    return nullptr;
}

bool ApplicationAvatarManager::isCustomAvatarLoaded(const model::User& user) {
    // Looks in the cache, not in the atlas: a region counts once getAvatarTextureRegion has found
    // it.
    return cacheExists && user.getId() && avatarAtlasCache.count(*user.getId()) > 0;
}

std::optional<std::vector<uint8_t>> ApplicationAvatarManager::convertPixmapToByteArray(const Pixmap& pixmap) {
    try {
        ruv::graphics::PixmapIO::PNG png(static_cast<int32_t>(static_cast<float>(pixmap.getWidth() * pixmap.getHeight()) * 1.5f));
        png.setFlipY(false);
        ruv::data::ByteArrayOutputStream out;
        png.write(out, pixmap);
        png.dispose();
        return out.toByteArray();
    } catch (...) {
        shell::Log::err(tag(), String(u"Cannot convert pixmap to Base64! Reason: ") + ruv::messageOf(std::current_exception()));
        return std::nullopt;
    }
}

void ApplicationAvatarManager::putRegion(int64_t id, const Ref<ruv::g2d::TextureRegion>& region) {
    if (!avatarAtlas) return;
    // An existing region is changed in place, so the references held in avatarAtlasCache show the
    // new picture without being cleared.
    if (Ref<ruv::g2d::TextureAtlas::AtlasRegion> existing = avatarAtlas->findRegion(idText(id)))
        existing->setRegion(*region);
    else
        avatarAtlas->addRegion(idText(id), *region);
}

void ApplicationAvatarManager::createCustomAvatar(const model::User& user, const Ref<Pixmap>& avatar,
                                                  const Ref<ruv::g2d::TextureRegion>& region) {
    if (!user.getId()) return;
    // Storing and showing are independent: if the conversion fails or there is no store, the
    // region is still put into the atlas for this run.
    if (auto png = convertPixmapToByteArray(*avatar))
        if (Ref<IAvatarStore> store = IAvatarStore::get()) store->insertNewCustomAvatar(*user.getId(), *png);
    putRegion(*user.getId(), region);
}

void ApplicationAvatarManager::addCustomAvatarToAtlas(const model::User& user, const std::vector<uint8_t>& bytes) {
    if (!avatarAtlas || bytes.empty() || !user.getId()) return;
    Ref<Pixmap> pixmap = decodeAvatar(bytes);
    if (!pixmap) return;
    auto texture = ruv::make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    // The region draws from this texture, so it has to stay alive until dispose().
    ownTextures.push_back(texture);
    putRegion(*user.getId(), ruv::make<ruv::g2d::TextureRegion>(texture));
}

void ApplicationAvatarManager::dispose() {
    // Clearing the singleton may drop the last reference to this object. Declared before the lock
    // guard, self is destroyed after it, so the mutex is unlocked while it still exists.
    Ref<ApplicationAvatarManager> self(this);
    std::lock_guard<std::recursive_mutex> l(lock);
    if (avatarAtlas) avatarAtlas->dispose();
    avatarAtlas = nullptr;
    for (auto& t : ownTextures) t->dispose();
    ownTextures.clear();
    avatarAtlasCache.clear();
    Singleton<ApplicationAvatarManager>::clear(this);
}

}  // namespace velmoria::loader
