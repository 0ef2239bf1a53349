#pragma once
// The kidnapping game's pictures (markers and building tiles) and short sounds.

#include "app/framework/random/MediaLibraries.h"
#include "engine/utils/lang/Enum.h"

#include <cstdint>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::kidnapping {

class TextureTypes : public ruv::Enum<TextureTypes>, public framework::AssetDescription {
public:
    static const TextureTypes POSITION_CURRENT, OVERLAY, EAR, POSITION_LINE_NWSE, POSITION_LINE_NESW, WRONG, CORRECT,
        POSITION_NEXT_NW, POSITION_NEXT_NE, POSITION_NEXT_SW, POSITION_NEXT_SE, POSITION_NEXT_NW_PRESSED,
        POSITION_NEXT_NE_PRESSED, POSITION_NEXT_SW_PRESSED, POSITION_NEXT_SE_PRESSED, PAPER;

    ruv::String getResource() const override { return ruv::String(resource_); }

private:
    TextureTypes(const char16_t* name, const char16_t* resource) : Enum(name), resource_(resource) {}
    const char16_t* resource_;
};

namespace assets {

// A building tile: its footprint in map cells and the shift of its picture.
class TileType : public ruv::Enum<TileType>, public framework::AssetDescription {
public:
    static constexpr const char16_t* BASE_DIR = u"tiles/";
    // PLAYGOUND is the row's name as stored; it draws "playground".
    static const TileType HOUSE1, HOUSE2, HOUSE3, HOUSE4, HOUSE5, HOUSE6, HOUSE7, HOUSE8, PLAYGOUND, PARK, POST,
        SCHOOL, VILLA1, VILLA2, VILLA3, VILLA4;

    int32_t getSwSize() const noexcept { return swSize_; }
    int32_t getSeSize() const noexcept { return seSize_; }
    int32_t getYOffset() const noexcept { return yOffset_; }
    ruv::String getResource() const override { return ruv::String(BASE_DIR) + name_; }

    // One draw below the number of rows, uniform over the table.
    static const TileType& getRandomTile(framework::VelmoriaRandom& random);

private:
    TileType(const char16_t* name, const char16_t* picture)
        : Enum(name), swSize_(1), seSize_(1), name_(picture), yOffset_(78) {}
    int32_t swSize_, seSize_;
    const char16_t* name_;
    int32_t yOffset_;
};

class SoundType : public ruv::Enum<SoundType>, public framework::AssetDescription {
public:
    static const SoundType SOUND_CORRECT, SOUND_ERROR;
    ruv::String getResource() const override { return ruv::String(resource_); }

private:
    SoundType(const char16_t* name, const char16_t* resource) : Enum(name), resource_(resource) {}
    const char16_t* resource_;
};

}  // namespace assets
}  // namespace velmoria::games::kidnapping
