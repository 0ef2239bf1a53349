/*
 * Maps the selected user's rank to two picture paths and loads both through the inherited asset
 * manager. A refresh looks up the rank, records it under stateLock, then posts the texture work to
 * the application, which also sets the two path fields the getters read. The outcome goes back
 * under stateLock, where the next refresh uses it to decide whether to load again. While the pack
 * is awaited, a refresh leaves just a flag, which packReady() turns into one real refresh.
 * dispose() marks the manager so that work still queued does nothing.
 */
#include "app/loader/VelmoriaBadgesManager.h"

#include "app/loader/Holders.h"
#include "app/loader/LoaderSettings.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Pixmap.h"

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;
using ranks::UserRank;
using FullBadges = VelmoriaBadgesManager::FullRankBadges;

// Each row stores the address of its rank, not a copy, so these statics do not depend on the ranks
// being constructed first.
const FullBadges FullBadges::BADGE_NONE{u"BADGE_NONE", UserRank::RANK_NONE, u"badges/badge_none.png"};
const FullBadges FullBadges::BADGE_1{u"BADGE_1", UserRank::RANK_I, u"badges/badge1.png"};
const FullBadges FullBadges::BADGE_2{u"BADGE_2", UserRank::RANK_II, u"badges/badge2.png"};
const FullBadges FullBadges::BADGE_3{u"BADGE_3", UserRank::RANK_III, u"badges/badge3.png"};
const FullBadges FullBadges::BADGE_4{u"BADGE_4", UserRank::RANK_IV, u"badges/badge4.png"};
const FullBadges FullBadges::BADGE_5{u"BADGE_5", UserRank::RANK_V, u"badges/badge5.png"};
const FullBadges FullBadges::BADGE_6{u"BADGE_6", UserRank::RANK_VI, u"badges/badge6.png"};
const FullBadges FullBadges::BADGE_7{u"BADGE_7", UserRank::RANK_VII, u"badges/badge7.png"};
const FullBadges FullBadges::BADGE_8{u"BADGE_8", UserRank::RANK_VIII, u"badges/badge8.png"};
const FullBadges FullBadges::BADGE_9{u"BADGE_9", UserRank::RANK_IX, u"badges/badge9.png"};
const FullBadges FullBadges::BADGE_10{u"BADGE_10", UserRank::RANK_X, u"badges/badge10.png"};
const FullBadges FullBadges::BADGE_11{u"BADGE_11", UserRank::RANK_XI, u"badges/badge11.png"};

// Compares addresses, so the caller must pass the shared rank object; a copy of it would match no
// row. For example, &UserRank::RANK_III gives "badges/badge3.png".
String FullBadges::getFilePathForUserRank(const UserRank* rank) {
    for (const FullBadges* row : values())
        if (row->userRank == rank) return row->filePath;
    return BADGE_NONE.filePath;
}

namespace {
const ruv::graphics::TextureFilter* linear() { return &ruv::graphics::TextureFilter::Linear; }
}  // namespace

// Made once on the main thread and kept for the process; read from any thread.
void VelmoriaBadgesManager::initialize() {
    if (!Holder<VelmoriaBadgesManager>::get()) Holder<VelmoriaBadgesManager>::set(ruv::make<VelmoriaBadgesManager>());
}

// The raw pointer adds no reference: the holder's reference is what keeps the manager alive, until
// dispose() clears it.
VelmoriaBadgesManager* VelmoriaBadgesManager::getInstance() { return Holder<VelmoriaBadgesManager>::get().get(); }

void VelmoriaBadgesManager::waitForPack() {
    std::lock_guard<std::mutex> l(stateLock);
    waitingForPack = true;
}

void VelmoriaBadgesManager::packReady() {
    bool wanted;
    {
        std::lock_guard<std::mutex> l(stateLock);
        // Both flags are read and cleared under one lock, so several refreshes asked during the
        // wait become one, and a wait without a refresh triggers none.
        wanted = waitingForPack && refreshWanted;
        waitingForPack = refreshWanted = false;
    }
    // Called after the lock is released, because refreshBadges() takes stateLock itself and
    // std::mutex is not recursive.
    if (wanted) refreshBadges();
}

void VelmoriaBadgesManager::refreshBadges() {
    {
        // On a first start the pictures are not there before the pack is unpacked.
        std::lock_guard<std::mutex> l(stateLock);
        if (waitingForPack) {
            refreshWanted = true;
            return;
        }
    }
    // RANK_NONE stands when there is no rank service or no selected user, so the badges still get
    // a defined picture.
    const UserRank* rank = &UserRank::RANK_NONE;
    Ref<ranks::IRankService> service = ranks::IRankService::get();
    Ref<model::User> user = LoaderSettings::get()->getSelectedUser();
    if (service && user) rank = &service->getRank(*user);
    shell::Log::info(getClass(), u"Refreshing badges.");
    const UserRank* next;
    {
        std::lock_guard<std::mutex> l(stateLock);
        // Both conditions are needed: a failed load is retried for the same rank. On the first
        // call loadingSuccessful is already true, but loadedRank is null and differs from the
        // rank, so the load goes ahead.
        if (loadingSuccessful && rank == loadedRank) return;
        loadedRank = rank;
        nextRankCache = &UserRank::getNextRank(*rank);
        next = nextRankCache;
    }
    loadAssetsForCurrentUser(*rank, *next);
}

void VelmoriaBadgesManager::loadAssetsForCurrentUser(const UserRank& rank, const UserRank& next) {
    // Clear and load in one runnable: no frame runs between them.
    Ref<VelmoriaBadgesManager> self(this);
    // The ranks are captured by reference and read when the runnable runs, so they must outlive
    // this call; self keeps the manager alive until then.
    auto work = [self, &rank, &next] {
        // A refresh posted before the application ended finds the loader released.
        if (self->disposed.load()) return;
        self->clear();
        self->loadedRankPath = FullBadges::getFilePathForUserRank(&rank);
        self->loadTexture(self->loadedRankPath);
        self->nextRankCachePath = FullBadges::getFilePathForUserRank(&next);
        self->loadTexture(self->nextRankCachePath);
        // Blocks until both queued pictures are dealt with, so the isLoaded() checks below see the
        // final state.
        self->finishLoading();
        const ruv::Class& type = ruv::Class::of<ruv::graphics::Texture>();
        self->onLoadingResult(self->isLoaded(self->loadedRankPath, type) && self->isLoaded(self->nextRankCachePath, type));
    };
    if (ruv::backend::Ruv::app) ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of(work));
}

void VelmoriaBadgesManager::onLoadingResult(bool result) {
    const UserRank* rank;
    {
        std::lock_guard<std::mutex> l(stateLock);
        loadingSuccessful = result;
        rank = loadedRank;
    }
    // The rank was copied under the lock, so logging does not hold it.
    shell::Log::info(getClass(), String(u"On loading result! Loaded Rank: ") + (rank ? rank->name() : String(u"null")) +
                                     u". Result: " + (result ? u"true" : u"false"));
}

bool VelmoriaBadgesManager::isLoadingSuccessful() const {
    std::lock_guard<std::mutex> l(stateLock);
    return loadingSuccessful;
}

const UserRank* VelmoriaBadgesManager::getLoadedRank() const {
    std::lock_guard<std::mutex> l(stateLock);
    return loadedRank;
}

Ref<ruv::graphics::Texture> VelmoriaBadgesManager::getTexture(const String& name) {
    Ref<ruv::graphics::Texture> texture = VelmoriaTextureManager::getTexture(name);
    if (texture) texture->setFilter(linear(), linear());
    return texture;
}

Ref<ruv::graphics::Texture> VelmoriaBadgesManager::badgeOrPlaceholder(const String& path) {
    // The path is null until the first posted load has run.
    if (!path.isNull() && isLoaded(path, ruv::Class::of<ruv::graphics::Texture>())) return getTexture(path);
    // One transparent pixel, made on first need and shared by both getters; callers must not
    // dispose it.
    if (!placeholder) {
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(1, 1, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(0.0f, 0.0f, 0.0f, 0.0f);
        pixmap->fill();
        placeholder = ruv::make<ruv::graphics::Texture>(pixmap);
        pixmap->dispose();
    }
    return placeholder;
}

Ref<ruv::graphics::Texture> VelmoriaBadgesManager::getCurrentRankBadgeTexture() { return badgeOrPlaceholder(loadedRankPath); }

Ref<ruv::graphics::Texture> VelmoriaBadgesManager::getNextRankBadgeTexture() {
    return badgeOrPlaceholder(nextRankCachePath);
}

void VelmoriaBadgesManager::dispose() {
    // Clearing the holder may drop the last other reference; this one keeps the object alive to
    // the end of the method.
    Ref<VelmoriaBadgesManager> self(this);
    disposed.store(true);
    // The next initialize() makes a fresh manager (a new application in the same process).
    if (Holder<VelmoriaBadgesManager>::get().get() == this) Holder<VelmoriaBadgesManager>::set(nullptr);
    {
        std::lock_guard<std::recursive_mutex> l(lock());
        AssetManager::dispose();
    }
    // The placeholder was made outside the asset manager, whose dispose() therefore does not cover
    // it.
    if (placeholder) placeholder->dispose();
    placeholder = nullptr;
}

}  // namespace velmoria::loader
