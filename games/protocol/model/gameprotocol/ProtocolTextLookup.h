#pragma once
// The text lookup the protocol words come from: the screen's bundle in the game, a
// bundle read from the pack in tests. A missing key is the lookup's error.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <vector>

namespace ruv::data {
class I18NBundle;
}

namespace velmoria::games::protocol {

class ProtocolTextLookup {
public:
    virtual ~ProtocolTextLookup() = default;
    virtual ruv::String getText(const ruv::String& key) = 0;
    // The text of the key with {0}, {1}, ... replaced by the words.
    virtual ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>& words) = 0;
};

// Over one bundle (MessageFormat of the bundle's locale); at most 16 words.
class BundleTextLookup : public ProtocolTextLookup {
public:
    explicit BundleTextLookup(ruv::Ref<ruv::data::I18NBundle> bundle);
    ~BundleTextLookup() override;
    ruv::String getText(const ruv::String& key) override;
    ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>& words) override;

private:
    ruv::Ref<ruv::data::I18NBundle> bundle_;
};

}  // namespace velmoria::games::protocol
