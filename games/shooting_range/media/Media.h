/*
 * Declares three closed sets of constants: the instances are static members and the constructors
 * are private, so a new one has to be added inside its class. Picture and sound rows are also
 * asset descriptions, so the same code can walk either all() and read getResource(). A difficulty
 * leads to its flowers through getTargetPack(), and a box kind to its picture through
 * getTextures().
 */
#pragma once
// What the shooting range draws and plays: pictures and the flower packs of each
// difficulty, sound effects, and the six kinds of box.

#include "app/framework/random/MediaLibraries.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/utils/lang/Enum.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace velmoria::games::shooting_range {

class TextureType : public ruv::Enum<TextureType>, public framework::AssetDescription {
public:
    static const TextureType WATCH,
        WATCH_HAND,
        CAROUSEL,
        BACKGROUND,
        FRAME,
        BOX_BAD,
        BOX_GOOD,
        WAVE_1,
        WAVE_2,
        WAVE_3,
        FLOWER_1,
        FLOWER_2,
        FLOWER_3,
        FLOWER_4,
        FLOWER_5,
        FLOWER_6,
        FLOWER_7,
        FLOWER_8,
        FLOWER_9,
        FLOWER_10,
        FLOWER_11,
        FLOWER_12,
        FLOWER_13,
        FLOWER_14,
        FLOWER_15,
        FLOWER_16,
        FLOWER_17,
        FLOWER_18,
        FLOWER_19,
        FLOWER_20,
        FLOWER_21,
        FLOWER_22,
        FLOWER_23,
        FLOWER_24,
        FLOWER_1_B,
        FLOWER_2_B,
        FLOWER_3_B,
        FLOWER_4_B,
        FLOWER_5_B,
        FLOWER_6_B,
        FLOWER_8_B,
        FLOWER_9_B,
        FLOWER_10_B,
        FLOWER_1_BM,
        FLOWER_2_BM,
        FLOWER_3_BM,
        FLOWER_4_BM,
        FLOWER_5_BM,
        FLOWER_6_BM,
        FLOWER_7_BM,
        FLOWER_8_BM,
        FLOWER_9_BM,
        FLOWER_10_BM,
        BOX_SMOKE_1,
        BOX_SMOKE_2,
        BOX_SMOKE_3,
        BOX_SMOKE_4,
        BOX_SMOKE_5,
        BOX_HIT,
        BOX_TIME_MINUS_7,
        BOX_TIME_MINUS_5,
        BOX_TIME_PLUS_5,
        BOX_TIME_PLUS_7,
        BOX_SPEED_UP,
        BOX_SPEED_DOWN;

    // These vectors are filled at run time in Media.cpp. A static object in another source file
    // must not read them while it is being constructed, because the order of initialization
    // between files is not fixed.
    static const std::vector<const TextureType*> BOXES, FLOWERS_LEVEL_EASY, FLOWERS_LEVEL_MEDIUM, FLOWERS_LEVEL_HARD,
        FLOWERS_LEVEL_BONUS;
    // Every row, in ordinal order (the rows by name, so a program using them links them).
    static std::initializer_list<const framework::AssetDescription*> all();

    ruv::String getResource() const override { return resource_; }
    // Kept apart from the path, because a mirrored row can name the same picture as a plain one.
    bool isFlipped() const noexcept { return flipped_; }
    // BOX_HIT, BOX_SMOKE_1 and the other effect pictures give false in spite of their names.
    bool isBox() const noexcept { return this == &BOX_BAD || this == &BOX_GOOD; }
    // StateError "Unknown difficulty" for the tutorial.
    static std::span<const TextureType* const> getTargetPack(const ::velmoria::model::definitions::GameDifficulty& difficulty);

private:
    TextureType(const char16_t* name, const char16_t* resource, bool flipped)
        : Enum(name), resource_(resource), flipped_(flipped) {}
    ruv::String resource_;
    bool flipped_;
};

namespace media {

class SoundType : public ruv::Enum<SoundType>, public framework::AssetDescription {
public:
    static const SoundType BELL, CAROUSEL_1, CAROUSEL_2, SWOOSH, BOX_FAST, BOX_SLOW, BOX_SMOKE, HIT_1, HIT_2, HIT_3, HIT_4, MISS, WRONG;
    static const std::vector<const SoundType*> HITS;
    static std::initializer_list<const framework::AssetDescription*> all();
    ruv::String getResource() const override { return resource_; }

private:
    SoundType(const char16_t* name, const char16_t* resource) : Enum(name), resource_(resource) {}
    ruv::String resource_;
};

}  // namespace media

class BoxType : public ruv::Enum<BoxType> {
public:
    static const BoxType TIME_ADD, TIME_SUB, SLOW_DOWN, SPEED_UP, HIT, CLOUD;
    // Together these cover the six kinds, three in each, and no kind is in both.
    static const std::vector<const BoxType*> GOOD_BOXES, BAD_BOXES;
    // Gives a single picture despite the plural name.
    const TextureType& getTextures() const noexcept { return *textureType_; }

private:
    BoxType(const char16_t* name, const TextureType& t) : Enum(name), textureType_(&t) {}
    // Not owned; it points at a static row and is never null, since the constructor takes a
    // reference.
    const TextureType* textureType_;
};

}  // namespace velmoria::games::shooting_range
