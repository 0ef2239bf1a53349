/*
 * Resolves trophies, star totals and trophy counts to wall positions, picture paths and mouse
 * remarks by searching static rows. Positions are found through a name index built on first use;
 * heap pictures and remarks are chosen by threshold, the largest one not above the given number
 * winning. The enum-like rows are constructed during static initialisation, and the heap rows
 * store both of their picture paths then, so later calls only choose between them. Trophy lists
 * are gathered afresh on each call from the game and user trophy tables. The one state that
 * changes here is the position each remark row keeps in its own list, which runs out until it is
 * reset.
 */
#include "app/ranks/TrophyHelper.h"

#include "app/model/definitions/GameDefinition.h"
#include "app/ranks/TrophyDefinitions.h"
#include "app/shell/VelmoriaSettings.h"

#include <map>

namespace velmoria::ranks {

namespace {
using ruv::Ref;
using ruv::String;

// One table row holding both layouts of a trophy, so a lookup finds the row once and then picks
// the wall. The initialisers are positional: swapping the two brace groups would compile and
// exchange the walls.
struct Placement {
    // Must equal the trophy's name() exactly, since it is the only link between the two. A
    // misspelt name raises no error; the trophy simply gets no position.
    const char16_t* name;
    // Positions can lie far beyond 1 because x counts in screen widths and the wall is wider than
    // one screen. ROBBERY_BONUS, for example, stands at x 10.43 on the ordinary wall, over ten
    // widths from the origin, but at 1.57 on the ranked one.
    TrophyHelper::Properties ordinary, ranked;
};

// By trophy constant name: x, y, scale on the ordinary wall, then on the ranked wall.
const Placement PLACEMENTS[] = {
    {u"ROBBERY_PLAY1", {2.4f, 0.4f, 1}, {1.41f, 0.62f, 0.6f}},
    {u"ROBBERY_PLAY2", {2.05f, 0.4f, 1}, {1.69f, 0.43f, 0.6f}},
    {u"ROBBERY_PLAY3", {2.15f, 0.6f, 1}, {1.8f, 0.37f, 0.6f}},
    {u"ROBBERY_DIFF1", {2.25f, 0.2f, 1}, {1.4f, 0.3f, 0.6f}},
    {u"ROBBERY_DIFF2", {2.65f, 0.2f, 1}, {2.01f, 0.32f, 0.7f}},
    {u"ROBBERY_BONUS", {10.43f, 0.275f, 0.6f}, {1.57f, 0.31f, 0.6f}},
    {u"PURSUIT_PLAY1", {1.51f, 0.62f, 1}, {2.32f, 0.48f, 0.6f}},
    {u"PURSUIT_PLAY2", {1.35f, 0.55f, 1}, {2.63f, 0.32f, 0.6f}},
    {u"PURSUIT_PLAY3", {1.51f, 0.33f, 1}, {2.44f, 0.6f, 0.6f}},
    {u"PURSUIT_DIFF1", {1.74f, 0.68f, 1}, {2.9f, 0.5f, 0.6f}},
    {u"PURSUIT_DIFF2", {1.81f, 0.39f, 1}, {2.64f, 0.62f, 0.6f}},
    {u"PURSUIT_BONUS", {10.63f, 0.5f, 0.6f}, {2.44f, 0.15f, 0.6f}},
    {u"KIDNAPPING_PLAY1", {0.95f, 0.65f, 1}, {3.19f, 0.5f, 0.8f}},
    {u"KIDNAPPING_PLAY2", {1, 0.2f, 1}, {3.3f, 0.15f, 0.8f}},
    {u"KIDNAPPING_PLAY3", {1.15f, 0.5f, 1}, {3.52f, 0.1f, 0.8f}},
    {u"KIDNAPPING_DIFF1", {0.75f, 0.4f, 1}, {3.67f, 0.16f, 0.8f}},
    {u"KIDNAPPING_DIFF2", {0.6f, 0.7f, 1}, {3.39f, 0.32f, 0.8f}},
    {u"KIDNAPPING_BONUS", {10.53f, 0.07f, 0.56f}, {3.54f, 0.6f, 0.7f}},
    {u"NIGHT_WATCH_PLAY1", {3.5f, 0.5f, 1}, {3.84f, 0.5f, 0.7f}},
    {u"NIGHT_WATCH_PLAY2", {3.63f, 0.6f, 1}, {3.95f, 0.33f, 0.7f}},
    {u"NIGHT_WATCH_PLAY3", {3.8f, 0.5f, 1}, {4.19f, 0.33f, 0.7f}},
    {u"NIGHT_WATCH_DIFF1", {3.78f, 0.77f, 1}, {4.02f, 0.64f, 0.7f}},
    {u"NIGHT_WATCH_DIFF2", {3.25f, 0.5f, 1}, {4.35f, 0.4f, 0.7f}},
    {u"NIGHT_WATCH_BONUS", {10.13f, 0.7f, 0.5f}, {4.07f, 0.2f, 0.6f}},
    {u"SHOOTING_RANGE_PLAY1", {4, 0.7f, 1}, {4.5f, 0.64f, 0.7f}},
    {u"SHOOTING_RANGE_PLAY2", {4.1f, 0.4f, 1}, {4.7f, 0.5f, 0.7f}},
    {u"SHOOTING_RANGE_PLAY3", {4.5f, 0.55f, 1}, {4.86f, 0.64f, 0.7f}},
    {u"SHOOTING_RANGE_DIFF1", {4.35f, 0.5f, 0.6f}, {4.56f, 0.18f, 0.7f}},
    {u"SHOOTING_RANGE_DIFF2", {4.27f, 0.7f, 0.8f}, {4.98f, 0.41f, 0.7f}},
    {u"SHOOTING_RANGE_BONUS", {10.01f, 0.15f, 0.6f}, {4.85f, 0.1f, 0.7f}},
    {u"IN_THE_DARKNESS_PLAY1", {4.7f, 0.43f, 0.7f}, {5.1f, 0.62f, 0.6f}},
    {u"IN_THE_DARKNESS_PLAY2", {5.05f, 0.77f, 0.7f}, {5.17f, 0.32f, 0.7f}},
    {u"IN_THE_DARKNESS_PLAY3", {4.85f, 0.1f, 0.7f}, {5.21f, 0.8f, 0.7f}},
    {u"IN_THE_DARKNESS_DIFF1", {4.85f, 0.65f, 0.7f}, {5.32f, 0.6f, 0.7f}},
    {u"IN_THE_DARKNESS_DIFF2", {5.21f, 0.4f, 0.7f}, {5.45f, 0.4f, 0.7f}},
    {u"IN_THE_DARKNESS_BONUS", {10.66f, 0.13f, 0.5f}, {5.29f, 0.2f, 0.7f}},
    {u"CRIME_SCENE_PLAY1", {5.6f, 0.65f, 0.5f}, {5.62f, 0.69f, 0.6f}},
    {u"CRIME_SCENE_PLAY2", {5.45f, 0.42f, 0.5f}, {5.76f, 0.4f, 0.6f}},
    {u"CRIME_SCENE_PLAY3", {5.75f, 0.23f, 0.5f}, {5.63f, 0.17f, 0.7f}},
    {u"CRIME_SCENE_DIFF1", {6.36f, 0.12f, 0.5f}, {5.86f, 0.1f, 0.7f}},
    {u"CRIME_SCENE_DIFF2", {6.1f, 0.14f, 0.5f}, {6.01f, 0.2f, 0.7f}},
    {u"CRIME_SCENE_BONUS", {10.93f, 0.3f, 0.6f}, {6.32f, 0.15f, 0.7f}},
    {u"RUNES_PLAY1", {5.89f, 0.81f, 0.5f}, {6.45f, 0.72f, 0.7f}},
    {u"RUNES_PLAY2", {5.63f, 0.21f, 0.5f}, {6.5f, 0.18f, 0.7f}},
    {u"RUNES_PLAY3", {5.36f, 0.63f, 0.5f}, {6.6f, 0.6f, 0.7f}},
    {u"RUNES_DIFF1", {5.37f, 0.1f, 0.5f}, {6.64f, 0.15f, 0.7f}},
    {u"RUNES_DIFF2", {5.98f, 0.21f, 0.5f}, {6.74f, 0.55f, 0.7f}},
    {u"RUNES_BONUS", {10.83f, 0.21f, 0.6f}, {6.86f, 0.14f, 0.7f}},
    {u"PROTOCOL_PLAY1", {6.6f, 0.5f, 0.5f}, {7.03f, 0.7f, 0.7f}},
    {u"PROTOCOL_PLAY2", {6.72f, 0.2f, 0.5f}, {7.04f, 0.15f, 0.7f}},
    {u"PROTOCOL_PLAY3", {6.87f, 0.28f, 0.5f}, {7.34f, 0.31f, 0.7f}},
    {u"PROTOCOL_DIFF1", {7.05f, 0.2f, 0.5f}, {7.17f, 0.15f, 0.7f}},
    {u"PROTOCOL_DIFF2", {7.2f, 0.4f, 0.5f}, {7.49f, 0.4f, 0.7f}},
    {u"PROTOCOL_BONUS", {10.23f, 0.2f, 0.6f}, {7.62f, 0.15f, 0.7f}},
    {u"SAFE_PLAY1", {7.4f, 0.55f, 0.5f}, {7.81f, 0.5f, 0.7f}},
    {u"SAFE_PLAY2", {7.48f, 0.2f, 0.5f}, {8.1f, 0.33f, 0.7f}},
    {u"SAFE_PLAY3", {7.6f, 0.33f, 0.5f}, {7.94f, 0.55f, 0.7f}},
    {u"SAFE_DIFF1", {7.7f, 0.6f, 0.5f}, {8.41f, 0.5f, 0.7f}},
    {u"SAFE_DIFF2", {7.8f, 0.22f, 0.5f}, {8.21f, 0.15f, 0.7f}},
    {u"SAFE_BONUS", {10.38f, 0.03f, 0.5f}, {7.89f, 0.1f, 0.7f}},
    {u"ON_THE_TRAIL_PLAY1", {8, 0.35f, 0.5f}, {8.65f, 0.35f, 0.7f}},
    {u"ON_THE_TRAIL_PLAY2", {8.14f, 0.45f, 0.5f}, {9.23f, 0.6f, 0.7f}},
    {u"ON_THE_TRAIL_PLAY3", {8.26f, 0.28f, 0.5f}, {8.93f, 0.3f, 0.6f}},
    {u"ON_THE_TRAIL_DIFF1", {8.05f, 0.1f, 0.5f}, {9.2f, 0.15f, 0.7f}},
    {u"ON_THE_TRAIL_DIFF2", {8.37f, 0.15f, 0.5f}, {8.73f, 0.11f, 0.6f}},
    {u"ON_THE_TRAIL_BONUS", {10.14f, 0.1f, 0.5f}, {9.08f, 0.2f, 0.6f}},
    {u"MEMORY_GAME_PLAY1", {8.49f, 0.27f, 0.5f}, {9.42f, 0.3f, 0.7f}},
    {u"MEMORY_GAME_PLAY2", {8.84f, 0.62f, 0.5f}, {9.6f, 0.62f, 0.7f}},
    {u"MEMORY_GAME_PLAY3", {8.94f, 0.45f, 0.5f}, {9.88f, 0.4f, 0.7f}},
    {u"MEMORY_GAME_DIFF1", {8.66f, 0.7f, 0.5f}, {9.72f, 0.63f, 0.7f}},
    {u"MEMORY_GAME_DIFF2", {8.74f, 0.4f, 0.5f}, {9.62f, 0.1f, 0.7f}},
    {u"MEMORY_GAME_BONUS", {9.96f, 0.7f, 0.5f}, {10.07f, 0.4f, 0.7f}},
    {u"ATTENTION_GAME_PLAY1", {9.1f, 0.65f, 0.6f}, {10.29f, 0.5f, 0.7f}},
    {u"ATTENTION_GAME_PLAY2", {9.15f, 0.2f, 0.6f}, {10.49f, 0.1f, 0.7f}},
    {u"ATTENTION_GAME_PLAY3", {9.6f, 0.38f, 0.6f}, {10.5f, 0.5f, 0.7f}},
    {u"ATTENTION_GAME_DIFF1", {9.45f, 0.45f, 0.6f}, {10.66f, 0.49f, 0.7f}},
    {u"ATTENTION_GAME_DIFF2", {9.29f, 0.4f, 0.6f}, {10.77f, 0.49f, 0.7f}},
    {u"ATTENTION_GAME_BONUS", {11.05f, 0.41f, 0.6f}, {10.89f, 0.15f, 0.7f}},
    {u"CONSECUTIVELY_DAYSBACK_3", {0.87f, 0.38f, 1}, {0.7f, 0.4f, 0.6f}},
    {u"CONSECUTIVELY_DAYSBACK_5", {1.3f, 0.75f, 1}, {0.89f, 0.32f, 0.6f}},
    {u"CONSECUTIVELY_DAYSBACK_8", {2.45f, 0.6f, 1}, {1.02f, 0.52f, 0.6f}},
    {u"ONEDAYALLGAMES_0STARS", {3.05f, 0.55f, 1}, {0.79f, 0.5f, 0.6f}},
    {u"CONSECUTIVELYALLGAMES_MEDIUMDIFFICULTY", {1.92f, 0.65f, 1}, {1.22f, 0.35f, 0.6f}},
    {u"CONSECUTIVELYALLGAMES_HARDDIFFICULTY", {1.3f, 0.05f, 1}, {0.85f, 0.1f, 0.7f}},
};

// Builds the index once, on the first call; C++ guarantees that concurrent first callers wait for
// the same initialisation. The map is only read afterwards.
const std::map<String, const Placement*>& placementsByName() {
    static const auto* table = [] {
        // Allocated with new and never deleted, so the index has no destructor run at program exit
        // and stays usable for late callers.
        auto* m = new std::map<String, const Placement*>();
        // The map stores pointers into PLACEMENTS instead of copies, which works because that
        // array lives as long as the program. If two rows shared a name, the later one would
        // silently replace the earlier.
        for (const Placement& p : PLACEMENTS) (*m)[String(p.name)] = &p;
        return m;
    }();
    // The reference stays valid for the whole run, so callers may hold iterators into it.
    return *table;
}

// Joins the folder, the optional ranked part and the plain number: count 15 gives
// "trophy/trophyheap/15", or "trophy/trophyheap/ranked/15" when ranked. Here the ranked folder
// comes after "trophyheap/", whereas getRankedFullPath puts it directly after "trophy/". The
// number comes from the count and not from the row's constant name, so the padded _05 in a name
// does not reach the path.
String heapAsset(bool ranked, int32_t count) {
    return String(TrophyHelper::TROPHY_SUBFOLDER_NAME) + u"trophyheap/" +
           (ranked ? String(TrophyHelper::RANKED_SUBFOLDER_NAME) : String(u"")) + ruv::num::toString(count);
}

// Asks the settings anew each time, so the answer follows a change of rank or user without
// anything being refreshed here.
bool highestRankLook() {
    // Without a settings instance the answer is false, which leads to the ordinary pictures.
    auto settings = shell::VelmoriaSettings::getInstance();
    return settings && settings->isUserHighestRank();
}
}  // namespace

// ---- trophy types

const TrophyHelper::TrophyType TrophyHelper::TrophyType::EMPTY{u"EMPTY", u"empty"};
// The second string becomes the end of every picture path built for this type, so changing it
// renames all the pictures that are looked up.
const TrophyHelper::TrophyType TrophyHelper::TrophyType::SMALL{u"SMALL", u"small"};
const TrophyHelper::TrophyType TrophyHelper::TrophyType::FULL{u"FULL", u"full"};

// Leaves the joining to trophyPicturePath, while getRankedFullPath builds its own string. A change
// to the naming pattern therefore has to be made in both places.
String TrophyHelper::getFullPath(const String& nameKey, const TrophyType& type) {
    return trophyPicturePath(nameKey, type.lower_);
}

// With name key "abc" and SMALL the result is "trophy/ranked/trophy_abc_small". The leading String
// matters: it makes each + a string concatenation, as two raw char16_t pointers cannot be added.
String TrophyHelper::getRankedFullPath(const String& nameKey, const TrophyType& type) {
    return String(TROPHY_SUBFOLDER_NAME) + RANKED_SUBFOLDER_NAME + TROPHY_PREFIX + nameKey + u"_" + type.lowerName();
}

// ---- heap pictures

TrophyHelper::TrophyHeapAssets::TrophyHeapAssets(const char16_t* name, int32_t starCount)
    : Enum(name),
      rankedTrophyHeapAsset_(heapAsset(true, starCount)),
      trophyHeapAsset_(heapAsset(false, starCount)),
      starCount_(starCount) {}

// These rows must rise by star count, because forStarCount walks values() from the back and stops
// at the first fit. A new row belongs at its place by count, not at the end.
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_00{u"HALLOFFAME_TROPHYHEAP_00", 0};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_01{u"HALLOFFAME_TROPHYHEAP_01", 1};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_02{u"HALLOFFAME_TROPHYHEAP_02", 2};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_03{u"HALLOFFAME_TROPHYHEAP_03", 3};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_04{u"HALLOFFAME_TROPHYHEAP_04", 4};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_05{u"HALLOFFAME_TROPHYHEAP_05", 5};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_06{u"HALLOFFAME_TROPHYHEAP_06", 6};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_07{u"HALLOFFAME_TROPHYHEAP_07", 7};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_08{u"HALLOFFAME_TROPHYHEAP_08", 8};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_09{u"HALLOFFAME_TROPHYHEAP_09", 9};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_10{u"HALLOFFAME_TROPHYHEAP_10", 10};
// From here on the counts leave gaps, and a total inside a gap keeps the picture below it: 11 to
// 14 stars still show the row for 10.
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_15{u"HALLOFFAME_TROPHYHEAP_15", 15};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_20{u"HALLOFFAME_TROPHYHEAP_20", 20};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_30{u"HALLOFFAME_TROPHYHEAP_30", 30};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_40{u"HALLOFFAME_TROPHYHEAP_40", 40};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_60{u"HALLOFFAME_TROPHYHEAP_60", 60};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_80{u"HALLOFFAME_TROPHYHEAP_80", 80};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_100{u"HALLOFFAME_TROPHYHEAP_100", 100};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_130{u"HALLOFFAME_TROPHYHEAP_130", 130};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_160{u"HALLOFFAME_TROPHYHEAP_160", 160};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_200{u"HALLOFFAME_TROPHYHEAP_200", 200};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_250{u"HALLOFFAME_TROPHYHEAP_250", 250};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_300{u"HALLOFFAME_TROPHYHEAP_300", 300};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_350{u"HALLOFFAME_TROPHYHEAP_350", 350};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_400{u"HALLOFFAME_TROPHYHEAP_400", 400};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_450{u"HALLOFFAME_TROPHYHEAP_450", 450};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_500{u"HALLOFFAME_TROPHYHEAP_500", 500};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_550{u"HALLOFFAME_TROPHYHEAP_550", 550};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_600{u"HALLOFFAME_TROPHYHEAP_600", 600};
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_650{u"HALLOFFAME_TROPHYHEAP_650", 650};
// The last row has no upper limit, so a total of 5000 gets the same picture as 700.
const TrophyHelper::TrophyHeapAssets TrophyHelper::TrophyHeapAssets::HALLOFFAME_TROPHYHEAP_700{u"HALLOFFAME_TROPHYHEAP_700", 700};

// The choice is made at the moment of the call, so a caller that keeps the returned name must ask
// again after the rank changes.
String TrophyHelper::TrophyHeapAssets::getTrophyHeapAssetName() const {
    return getTrophyHeapAssetName(highestRankLook());
}

// For n = 12 the scan passes 700 down to 15, all too large, and returns the row for 10. An exact
// match such as n = 20 returns its own row, since the comparison includes equality.
const TrophyHelper::TrophyHeapAssets& TrophyHelper::TrophyHeapAssets::forStarCount(int32_t n) {
    const auto& rows = values();
    // Going from the largest count down makes the first fitting row the best one; going upwards,
    // the row for 0 would match every n from 0 on.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if ((*it)->starCount_ <= n) return **it;
    // Reached only for a negative n, because the row for 0 accepts everything else.
    return *rows.front();
}

// Combines both choices: the star total picks the row, then the current user's rank picks which of
// its two pictures is named.
String TrophyHelper::TrophyHeapAssets::getTrophyHeapAssetNameForStarCount(int32_t n) {
    return forStarCount(n).getTrophyHeapAssetName();
}

// ---- mouse remarks

const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_0{u"MOUSE_TEXTS_0", {u"mouse_0_1", u"mouse_0_2", u"mouse_0_3", u"mouse_0_4"}, 0};
// A row with a single text speaks once and then stays silent until its counter is reset. The last
// argument is the threshold that getMouseText compares; the number in the constant's name has no
// effect on the choice.
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_4{u"MOUSE_TEXTS_4", {u"mouse_4_1"}, 4};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_6{u"MOUSE_TEXTS_6", {u"mouse_6_1"}, 6};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_8{u"MOUSE_TEXTS_8", {u"mouse_8_1"}, 8};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_11{u"MOUSE_TEXTS_11", {u"mouse_11_1"}, 11};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_15{u"MOUSE_TEXTS_15", {u"mouse_15_1"}, 15};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_17{u"MOUSE_TEXTS_17", {u"mouse_17_1"}, 17};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_19{u"MOUSE_TEXTS_19", {u"mouse_19_1"}, 19};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_21{u"MOUSE_TEXTS_21", {u"mouse_21_1"}, 21};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_24{u"MOUSE_TEXTS_24", {u"mouse_24_1"}, 24};
// Three remarks are shared by the counts 26 and 27, as the next row takes over at 28.
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_26{u"MOUSE_TEXTS_26", {u"mouse_26_1", u"mouse_26_2", u"mouse_26_3"}, 26};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_28{u"MOUSE_TEXTS_28", {u"mouse_28_1"}, 28};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_31{u"MOUSE_TEXTS_31", {u"mouse_31_1"}, 31};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_33{u"MOUSE_TEXTS_33", {u"mouse_33_1"}, 33};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_35{u"MOUSE_TEXTS_35", {u"mouse_35_1"}, 35};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_37{u"MOUSE_TEXTS_37", {u"mouse_37_1"}, 37};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_39{u"MOUSE_TEXTS_39", {u"mouse_39_1"}, 39};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_41{u"MOUSE_TEXTS_41", {u"mouse_41_1"}, 41};
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_44{u"MOUSE_TEXTS_44", {u"mouse_44_1"}, 44};
// Serves every count from 46 upwards, with three remarks before it falls silent.
const TrophyHelper::MouseTexts TrophyHelper::MouseTexts::MOUSE_TEXTS_46{u"MOUSE_TEXTS_46", {u"mouse_46_1", u"mouse_46_2", u"mouse_46_3"}, 46};

// Const only in form: it moves the mutable actualIndex_ on. As the rows are static, all callers
// share that position, and the unguarded increment is why the call is tied to one thread.
std::optional<String> TrophyHelper::MouseTexts::getNextText() const {
    // The index stops at the list's size and is not raised further, so repeated calls on a used-up
    // row keep answering nullopt. MOUSE_TEXTS_4 returns "mouse_4_1" first, leaving the index at 1,
    // and nothing from then on.
    if (actualIndex_ >= static_cast<int32_t>(texts_.size())) return std::nullopt;
    return String(texts_[static_cast<size_t>(actualIndex_++)]);
}

// Each row counts for itself, so all of them are rewound, including rows that an earlier count had
// selected.
void TrophyHelper::MouseTexts::resetAllTextCounters() {
    for (const MouseTexts* row : values()) row->resetTextCounter();
}

// Once the selected row is used up the result is nullopt; there is no fall back to unused remarks
// of a lower row. Each call that returns a text also consumes it, so this cannot be used just to
// look.
std::optional<String> TrophyHelper::MouseTexts::getMouseText(int32_t count) {
    // Starting from the row for 0 means there is always a candidate, even for a negative count.
    const MouseTexts* candidate = &MOUSE_TEXTS_0;
    // Compares thresholds across all rows and so, unlike forStarCount, does not depend on their
    // order. For count 10 the candidate moves from 0 to 4, 6 and 8, and the row for 11 is refused.
    for (const MouseTexts* row : values())
        if (row->numOfStars_ <= count && row->numOfStars_ > candidate->numOfStars_) candidate = row;
    return candidate->getNextText();
}

// ---- tables

std::optional<TrophyHelper::Properties> TrophyHelper::trophyProperties(const ITrophyDefinition& trophy, bool ranked) {
    // The first call from anywhere builds the index; later ones cost only a map search.
    const auto& table = placementsByName();
    auto it = table.find(trophy.name());
    // An unknown name is an ordinary outcome here, so callers have to test the optional before
    // using the position.
    if (it == table.end()) return std::nullopt;
    // Returns a copy of the three numbers, so a caller that adjusts them does not alter the table.
    return ranked ? it->second->ranked : it->second->ordinary;
}

// The game is recognised by address, not by comparing contents. Pass the same GameDefinition
// object that the trophy rows refer to; a copy of it would match no game trophy and yield the user
// trophies alone.
std::vector<Ref<ITrophyDefinition>> TrophyHelper::getPossibleTrophiesForGame(
    const model::definitions::GameDefinition& game) {
    std::vector<Ref<ITrophyDefinition>> out;
    // User trophies are tied to no single game, so they are added without a check and come first.
    for (const UserTrophyDefinition* row : UserTrophyDefinition::values())
        out.emplace_back(const_cast<UserTrophyDefinition*>(row));
    // allTrophies() also contains the user rows, but the dynamic_cast gives null for them, which
    // keeps them from being added a second time.
    for (const Ref<ITrophyDefinition>& trophy : allTrophies())
        if (auto* row = dynamic_cast<const GameTrophyDefinition*>(trophy.get()); row && &row->getGameDefinition() == &game)
            out.push_back(trophy);
    return out;
}

// Builds a new vector on each call, so callers may change the list itself. Its entries refer to
// the shared table rows, not to copies.
std::vector<Ref<ITrophyDefinition>> TrophyHelper::allTrophies() {
    std::vector<Ref<ITrophyDefinition>> out;
    // values() gives const pointers while Ref<ITrophyDefinition> needs a non-const one, hence the
    // cast. Holders of the result must still treat the rows as read-only.
    for (const GameTrophyDefinition* row : GameTrophyDefinition::values())
        out.emplace_back(const_cast<GameTrophyDefinition*>(row));
    for (const UserTrophyDefinition* row : UserTrophyDefinition::values())
        out.emplace_back(const_cast<UserTrophyDefinition*>(row));
    return out;
}

// Gathers the full list and compares names one by one, so repeated lookups are better kept by the
// caller. Game trophies are listed first and would win if a user trophy had the same name.
Ref<ITrophyDefinition> TrophyHelper::getTrophyDefinitionByName(const String& name) {
    for (const Ref<ITrophyDefinition>& trophy : allTrophies())
        if (trophy->name() == name) return trophy;
    // Callers must check for null before using the result, for instance when the name comes from
    // stored data.
    return nullptr;
}

// Covers the ordinary wall only, because it uses getFullPath; the pictures under "ranked/" are not
// in the list. The names of one trophy stand together, one for each type, so 84 trophies with 3
// types make the 252 entries.
std::vector<String> TrophyHelper::getTrophyNamesList() {
    std::vector<String> names;
    for (const Ref<ITrophyDefinition>& trophy : allTrophies())
        for (const TrophyType* type : TrophyType::values()) names.push_back(getFullPath(trophy->getTrophyNameKey(), *type));
    return names;
}

}  // namespace velmoria::ranks
