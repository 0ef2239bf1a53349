/*
 * Serves the robbery model from memory: texts are looked up in a map the test fills, and each
 * picture request is noted by name and answered with a new empty region.
 */
#pragma once
// Texts from a map and empty pictures, for the model without a game.

#include "games/robbery/RobberySources.h"

#include "engine/data/I18NBundle.h"
#include "engine/g2d/TextureRegion.h"

#include <map>

namespace robbery_test {

class MapTexts : public velmoria::robbery::TextSource {
public:
    std::map<ruv::String, ruv::String> texts;
    ruv::String getText(const ruv::String& key) override {
        auto it = texts.find(key);
        if (it == texts.end())
            throw ruv::data::MissingResourceException(ruv::String(u"Can't find bundle key ") + key, u"MapTexts", key);
        return it->second;
    }
    ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>& arguments) override {
        ruv::String text = getText(key);
        // Arguments go in one after another, {0} first, each over the text left by the one before,
        // so an argument that itself contains {1} is filled in again by the next one.
        for (size_t i = 0; i < arguments.size(); ++i)
            text = text.replace(ruv::String(u"{") + ruv::num::toString(static_cast<int32_t>(i)) + u"}", arguments[i]);
        return text;
    }
};

class NoPictures : public velmoria::robbery::RegionSource {
public:
    ruv::Ref<ruv::g2d::TextureRegion> getRegion(const ruv::String& name) override {
        asked.push_back(name);
        return ruv::make<ruv::g2d::TextureRegion>();
    }
    std::vector<ruv::String> asked;
};

}  // namespace robbery_test
