/*
 * Holds the data behind a window number: its position in one of three layouts, its picture name
 * and its click-map colour share one index from 0, so reordering one table means reordering the
 * others. The layouts and the colour table are function-local statics, built on the first call and
 * then handed out by const reference. The sound and background lists are built anew on each call
 * and returned by value; they hold names only, and nothing is loaded here.
 */
#include "games/night_watch/helper/NightWatchAssets.h"

#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::games::night_watch {

namespace {

// Red goes into the top byte and full alpha into the lowest, so rgb(110, 120, 130) gives
// 0x6E7882FF. Components must stay within 0 to 255, since a larger one would spill into its
// neighbour's bits.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 24 | g << 16 | b << 8 | 0xffu; }

std::vector<ruv::String> nameList(std::initializer_list<const char16_t*> names) {
    std::vector<ruv::String> out;
    for (const char16_t* n : names) out.emplace_back(n);
    return out;
}

// A layout of the wrong length would light windows the click map cannot answer.
const std::vector<WindowPosition>& checkedLayout(const std::vector<WindowPosition>& layout, size_t size) {
    // This runs inside a static's initialiser: a throw leaves that static uninitialised, so the
    // next call tries again and a wrong table fails on every request, not just the first.
    if (layout.size() != size) throw ruv::StateError(u"Incomplete windows position info");
    return layout;
}

}  // namespace

// The folder texts repeat WINDOWS_FOLDER and SHADOWS_FOLDER and have to change with them. Window 5
// becomes "windows/5" here and "shadows/5" for SHADOWED.
const WindowTypeDefinition WindowTypeDefinition::EMPTY{u"EMPTY", u"windows/"};
const WindowTypeDefinition WindowTypeDefinition::SHADOWED{u"SHADOWED", u"shadows/"};

ruv::String WindowTypeDefinition::regionName(int32_t window) const { return folder_ + ruv::num::toString(window); }

std::vector<ruv::String> NightWatchAssets::getSoundsToLoad() {
    std::vector<ruv::String> out = nameList({SOUND_WATCH_1, SOUND_WATCH_2});
    // The loops follow the arrays' length, while the two getters below name entries 0 to 2 by
    // hand: a fourth transition sound would be preloaded from here but not returned by them.
    for (const char16_t* s : SOUND_TRANSITION_MORNING) out.emplace_back(s);
    for (const char16_t* s : SOUND_TRANSITION_EVENING) out.emplace_back(s);
    return out;
}

std::vector<ruv::String> NightWatchAssets::getMorningTransitionSounds() {
    return nameList({SOUND_TRANSITION_MORNING[0], SOUND_TRANSITION_MORNING[1], SOUND_TRANSITION_MORNING[2]});
}

std::vector<ruv::String> NightWatchAssets::getEveningTransitionSounds() {
    return nameList({SOUND_TRANSITION_EVENING[0], SOUND_TRANSITION_EVENING[1], SOUND_TRANSITION_EVENING[2]});
}

const std::array<uint32_t, TextureHelper::KEY_COUNT>& TextureHelper::colorKeys() {
    // An entry's place is its window number. All 32 colours differ, which windowForColor relies
    // on: of two equal keys it would only find the lower.
    static const std::array<uint32_t, KEY_COUNT> keys = {
        rgb(110, 120, 130), rgb(255, 255, 0),   rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(0, 0, 255),
        rgb(0, 255, 255),   rgb(0, 255, 0),     rgb(255, 255, 255), rgb(255, 100, 0),   rgb(255, 0, 100),
        rgb(255, 100, 100), rgb(100, 100, 255), rgb(0, 255, 100),   rgb(0, 100, 255),   rgb(100, 255, 255),
        rgb(100, 100, 100), rgb(200, 100, 255), rgb(200, 200, 255), rgb(100, 200, 100), rgb(200, 255, 255),
        rgb(200, 200, 200), rgb(100, 200, 255), rgb(255, 100, 200), rgb(255, 200, 0),   rgb(150, 255, 200),
        rgb(150, 255, 100), rgb(255, 255, 100), rgb(255, 150, 100), rgb(150, 150, 100), rgb(150, 255, 150),
        rgb(255, 150, 150), rgb(150, 150, 255)};
    return keys;
}

std::optional<int32_t> TextureHelper::windowForColor(uint32_t rgba8888) {
    const auto& keys = colorKeys();
    // The search covers all 32 keys whatever layout is in play, so the result can be a number that
    // a 16-window house does not have. A colour one step off in a single channel gives nullopt.
    for (int32_t i = 0; i < KEY_COUNT; ++i)
        if (keys[static_cast<size_t>(i)] == rgba8888) return i;
    return std::nullopt;
}

// Windows 0 to 3 and the last of each layout are the house pictures' fixed points; the
// rest are placed in rows between them, each window's picture clear of the others.
const std::vector<WindowPosition>& TextureHelper::sixteenWindowsProperties() {
    // The vector is never deleted, so the returned reference stays valid even while other statics
    // are destroyed at exit. The size 16 has to match the window count in the EASY row of
    // NightWatchDifficulty; checkedLayout compares the table with this literal only.
    static const std::vector<WindowPosition>& layout = checkedLayout(
        *new std::vector<WindowPosition>{{27, 81},   {64, 276},  {165, 231}, {246, 198}, {330, 120}, {440, 120},
                                         {550, 120}, {660, 120}, {770, 120}, {880, 120}, {330, 330}, {440, 330},
                                         {550, 330}, {660, 330}, {770, 330}, {864, 295}},
        16);
    return layout;
}

// Window 7 stands beside window 6 (sharing its place, it could never be answered: one
// spot has one colour on the click map).
const std::vector<WindowPosition>& TextureHelper::twentyFourWindowsPositions() {
    static const std::vector<WindowPosition>& layout = checkedLayout(
        *new std::vector<WindowPosition>{{9, 135},   {126, 148}, {87, 378},  {500, 392}, {230, 207}, {530, 207},
                                         {374, 207}, {630, 207}, {730, 207}, {230, 300}, {330, 300}, {430, 300},
                                         {530, 300}, {630, 300}, {730, 300}, {830, 300}, {930, 300}, {230, 480},
                                         {330, 480}, {430, 480}, {530, 480}, {630, 480}, {730, 480}, {887, 157}},
        24);
    return layout;
}

const std::vector<WindowPosition>& TextureHelper::thirtyTwoWindowsPositions() {
    // Windows 4 to 12 fill the row at y 100 in steps of 85, and 13 to 20 the row at y 184, whose
    // right end is taken by window 31 at x 938. The row at y 381 leaves out x 325.
    static const std::vector<WindowPosition>& layout = checkedLayout(
        *new std::vector<WindowPosition>{{7, 281},   {90, 279},  {166, 279}, {300, 391}, {240, 100}, {325, 100},
                                         {410, 100}, {495, 100}, {580, 100}, {665, 100}, {750, 100}, {835, 100},
                                         {920, 100}, {240, 184}, {325, 184}, {410, 184}, {495, 184}, {580, 184},
                                         {665, 184}, {750, 184}, {835, 184}, {240, 381}, {410, 381}, {495, 381},
                                         {580, 381}, {665, 381}, {750, 381}, {835, 381}, {920, 381}, {240, 470},
                                         {325, 470}, {938, 184}},
        32);
    return layout;
}

std::vector<ruv::String> TextureHelper::getBackgroundTexturesNames() {
    std::vector<ruv::String> out;
    for (int32_t i = 0; i < NUMBER_OF_BACKGROUNDS_FOR_ANIMATION; ++i)
        out.push_back(NightWatchAssets::BACKGROUND_FOLDER + ruv::num::toString(i));
    return out;
}

std::vector<ruv::String> TextureHelper::getDaytimeTransitionTextureNames(bool dayToNight) {
    std::vector<ruv::String> out;
    // Day to night gives pictures 1, 2, 3; night to day gives 4, 5, 6 and then 0, so the morning
    // run ends on the first picture of the background list.
    const int32_t first = dayToNight ? 1 : NIGHT_TO_DAY_FIRST_TEXTURE_INDEX;
    for (int32_t i = first; i < first + 3; ++i) out.push_back(NightWatchAssets::BACKGROUND_FOLDER + ruv::num::toString(i));
    if (!dayToNight) out.push_back(ruv::String(NightWatchAssets::BACKGROUND_FOLDER) + u"0");
    return out;
}

}  // namespace velmoria::games::night_watch
