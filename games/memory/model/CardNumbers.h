#pragma once
// The digit pictures of the number cards, and where a number card sits beside its object.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::games::memory {

class CardNumbers : public ruv::Enum<CardNumbers> {
public:
    // ZERO is the last row.
    static const CardNumbers ONE, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, ZERO;

    // The first row with that id; ZERO for any number outside 0..9.
    static const CardNumbers& findAssetById(int32_t id);

    int32_t getId() const noexcept { return id_; }
    const ruv::String& getNumberAssetPath() const noexcept { return numberAssetPath_; }

private:
    CardNumbers(const char16_t* name, int32_t id, const char16_t* numberAssetPath)
        : Enum(name), id_(id), numberAssetPath_(numberAssetPath) {}
    int32_t id_;
    ruv::String numberAssetPath_;
};

struct CardBounds {
    float x, y, width, height;
    bool operator==(const CardBounds&) const = default;
};

struct NumberCardLayout {
    static constexpr int32_t CARD_IMAGE_WIDTH = 29;
    static constexpr int32_t CARD_IMAGE_HEIGHT = 35;
    static constexpr int32_t CARD_NUMBER_WIDTH = 10;
    static constexpr int32_t CARD_NUMBER_HEIGHT = 20;
    static constexpr int32_t CARD_NUMBER_OFFSET_X = 7;
    static constexpr int32_t CARD_NUMBER_OFFSET_Y = 7;
    static constexpr int32_t DEFAULT_FIXED_CARD_ID = -1;

    // The card's right edge on the object's vertical centre line; its top edge no higher
    // than the object's middle, its bottom never above the object's bottom.
    static CardBounds cardBounds(float objectX, float objectY, float objectWidth, float objectHeight);
};

}  // namespace velmoria::games::memory
