#pragma once
// The fixed tables behind the hall of fame wall: where each of the 84 trophies stands
// (ordinary wall and the wall of the highest rank) and how large, where the heap
// stands, how trophy pictures are named, which trophies a game can award, the heap
// pictures by star total and the mouse's remarks by number of held trophies.
// Everything is built once and read-only, from any thread, except the remark counters,
// which the main thread alone uses.

#include "app/ranks/ITrophyCatalog.h"
#include "engine/utils/lang/Enum.h"

#include <optional>
#include <vector>

namespace velmoria::ranks {

class TrophyHelper {
public:
    static constexpr const char16_t* TROPHY_SUBFOLDER_NAME = u"trophy/";
    static constexpr const char16_t* TROPHY_PREFIX = u"trophy_";
    static constexpr const char16_t* RANKED_SUBFOLDER_NAME = u"ranked/";

    // x as a fraction of the screen width, y of its height, and the scale.
    struct Properties {
        float first, second, third;
    };

    class TrophyType : public ruv::Enum<TrophyType> {
    public:
        static const TrophyType EMPTY, SMALL, FULL;
        // The last part of a picture name.
        ruv::String lowerName() const { return ruv::String(lower_); }

    private:
        friend class TrophyHelper;
        TrophyType(const char16_t* name, const char16_t* lower) : Enum(name), lower_(lower) {}
        const char16_t* lower_;
    };

    class TrophyHeapAssets : public ruv::Enum<TrophyHeapAssets> {
    public:
        static const TrophyHeapAssets HALLOFFAME_TROPHYHEAP_00, HALLOFFAME_TROPHYHEAP_01, HALLOFFAME_TROPHYHEAP_02,
            HALLOFFAME_TROPHYHEAP_03, HALLOFFAME_TROPHYHEAP_04, HALLOFFAME_TROPHYHEAP_05, HALLOFFAME_TROPHYHEAP_06,
            HALLOFFAME_TROPHYHEAP_07, HALLOFFAME_TROPHYHEAP_08, HALLOFFAME_TROPHYHEAP_09, HALLOFFAME_TROPHYHEAP_10,
            HALLOFFAME_TROPHYHEAP_15, HALLOFFAME_TROPHYHEAP_20, HALLOFFAME_TROPHYHEAP_30, HALLOFFAME_TROPHYHEAP_40,
            HALLOFFAME_TROPHYHEAP_60, HALLOFFAME_TROPHYHEAP_80, HALLOFFAME_TROPHYHEAP_100, HALLOFFAME_TROPHYHEAP_130,
            HALLOFFAME_TROPHYHEAP_160, HALLOFFAME_TROPHYHEAP_200, HALLOFFAME_TROPHYHEAP_250, HALLOFFAME_TROPHYHEAP_300,
            HALLOFFAME_TROPHYHEAP_350, HALLOFFAME_TROPHYHEAP_400, HALLOFFAME_TROPHYHEAP_450, HALLOFFAME_TROPHYHEAP_500,
            HALLOFFAME_TROPHYHEAP_550, HALLOFFAME_TROPHYHEAP_600, HALLOFFAME_TROPHYHEAP_650, HALLOFFAME_TROPHYHEAP_700;
        const ruv::String& getRankedTrophyHeapAsset() const noexcept { return rankedTrophyHeapAsset_; }
        const ruv::String& getPlainTrophyHeapAsset() const noexcept { return trophyHeapAsset_; }
        // The ranked picture while the selected user holds the highest rank.
        ruv::String getTrophyHeapAssetName() const;
        ruv::String getTrophyHeapAssetName(bool ranked) const {
            return ranked ? rankedTrophyHeapAsset_ : trophyHeapAsset_;
        }
        int32_t getStarCount() const noexcept { return starCount_; }
        // The row with the largest count not above n (the first row below 0).
        static const TrophyHeapAssets& forStarCount(int32_t n);
        static ruv::String getTrophyHeapAssetNameForStarCount(int32_t n);

    private:
        TrophyHeapAssets(const char16_t* name, int32_t starCount);
        ruv::String rankedTrophyHeapAsset_, trophyHeapAsset_;
        int32_t starCount_;
    };

    class MouseTexts : public ruv::Enum<MouseTexts> {
    public:
        static constexpr const char16_t* MOUSE_RANKUP_TEXT = u"mouse_rankup";
        static const MouseTexts MOUSE_TEXTS_0, MOUSE_TEXTS_4, MOUSE_TEXTS_6, MOUSE_TEXTS_8, MOUSE_TEXTS_11,
            MOUSE_TEXTS_15, MOUSE_TEXTS_17, MOUSE_TEXTS_19, MOUSE_TEXTS_21, MOUSE_TEXTS_24, MOUSE_TEXTS_26,
            MOUSE_TEXTS_28, MOUSE_TEXTS_31, MOUSE_TEXTS_33, MOUSE_TEXTS_35, MOUSE_TEXTS_37, MOUSE_TEXTS_39,
            MOUSE_TEXTS_41, MOUSE_TEXTS_44, MOUSE_TEXTS_46;
        // The next remark, advancing; none once the list is used up. Main thread.
        std::optional<ruv::String> getNextText() const;
        int32_t getNumOfStars() const noexcept { return numOfStars_; }
        const std::vector<const char16_t*>& getTexts() const noexcept { return texts_; }
        void resetTextCounter() const { actualIndex_ = 0; }
        static void resetAllTextCounters();
        // The next remark of the row with the largest threshold not above count.
        static std::optional<ruv::String> getMouseText(int32_t count);

    private:
        MouseTexts(const char16_t* name, std::vector<const char16_t*> texts, int32_t numOfStars)
            : Enum(name), texts_(std::move(texts)), numOfStars_(numOfStars) {}
        std::vector<const char16_t*> texts_;
        mutable int32_t actualIndex_ = 0;
        int32_t numOfStars_;
    };

    static constexpr Properties heapProperties{0.25f, -0.05f, 1};

    // "trophy/trophy_" + name key + "_" + the type in lower case.
    static ruv::String getFullPath(const ruv::String& nameKey, const TrophyType& type);
    // The same under "trophy/ranked/".
    static ruv::String getRankedFullPath(const ruv::String& nameKey, const TrophyType& type);
    // getRankedFullPath on the wall of the highest rank, getFullPath elsewhere.
    static ruv::String getPath(const ruv::String& nameKey, const TrophyType& type, bool ranked) {
        return ranked ? getRankedFullPath(nameKey, type) : getFullPath(nameKey, type);
    }
    // The place of a trophy on the ordinary or the ranked wall; none for a row of no table.
    static std::optional<Properties> trophyProperties(const ITrophyDefinition& trophy, bool ranked);
    // The 6 user trophies, then the game's 6, each in table order.
    static std::vector<ruv::Ref<ITrophyDefinition>> getPossibleTrophiesForGame(
        const model::definitions::GameDefinition& game);
    // The 78 game trophies, then the 6 user trophies.
    static std::vector<ruv::Ref<ITrophyDefinition>> allTrophies();
    // The game trophy of that constant name, else the user trophy; null for neither.
    static ruv::Ref<ITrophyDefinition> getTrophyDefinitionByName(const ruv::String& name);
    // getFullPath of every trophy with the three types (252 names).
    static std::vector<ruv::String> getTrophyNamesList();
};

}  // namespace velmoria::ranks
