/*
 * Serves the game's texts from an I18N bundle, turning a word list known only at run time into the
 * separate arguments that format takes.
 */
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"

#include "engine/data/I18NBundle.h"

#include <utility>

namespace velmoria::games::protocol {

namespace {

constexpr size_t MAX_WORDS = 16;

template <size_t... I>
ruv::String formatWith(const ruv::data::I18NBundle& bundle, const ruv::String& key,
                       const std::vector<ruv::String>& words, std::index_sequence<I...>) {
    return bundle.format(key, words[I]...);
}

// Counts N up from 0 until it equals the list's size: two words pass N = 0 and 1 and format at N =
// 2.
template <size_t N>
ruv::String formatCount(const ruv::data::I18NBundle& bundle, const ruv::String& key,
                        const std::vector<ruv::String>& words) {
    if constexpr (N > MAX_WORDS) {
        // Ends the compile-time recursion; at run time, a list of 17 or more words arrives here.
        throw ruv::ArgumentError(ruv::String(u"Too many words for one sentence: ") + key);
    } else {
        if (words.size() == N) return formatWith(bundle, key, words, std::make_index_sequence<N>{});
        return formatCount<N + 1>(bundle, key, words);
    }
}

}  // namespace

BundleTextLookup::BundleTextLookup(ruv::Ref<ruv::data::I18NBundle> bundle) : bundle_(std::move(bundle)) {}
BundleTextLookup::~BundleTextLookup() = default;

ruv::String BundleTextLookup::getText(const ruv::String& key) { return bundle_->get(key); }

ruv::String BundleTextLookup::getFormattedText(const ruv::String& key, const std::vector<ruv::String>& words) {
    return formatCount<0>(*bundle_, key, words);
}

}  // namespace velmoria::games::protocol
