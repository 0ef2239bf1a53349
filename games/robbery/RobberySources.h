#pragma once
// What the robbery model needs of the game: its texts and its pictures. The game (and
// tests) implement these, so the model never holds the game itself.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <vector>

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::robbery {

class TextSource {
public:
    virtual ~TextSource() = default;
    // The text of the key; a missing key raises the bundle's missing-resource error.
    virtual ruv::String getText(const ruv::String& key) = 0;
    // The text of the key with {0}, {1}, ... filled in order.
    virtual ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>& arguments) = 0;
};

class RegionSource {
public:
    virtual ~RegionSource() = default;
    virtual ruv::Ref<ruv::g2d::TextureRegion> getRegion(const ruv::String& name) = 0;
};

}  // namespace velmoria::robbery
