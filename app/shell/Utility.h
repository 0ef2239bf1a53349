#pragma once
// Static helpers several parts share: building a screen from its class, the checksum
// text of the build, dotted asset names, and colour tables of click-map images.

#include "app/shell/screen/IVelmoriaScreen.h"
#include "engine/utils/OrderedMap.h"
#include "engine/utils/lang/Class.h"

#include <functional>
#include <vector>

namespace ruv::graphics {
class Texture;
}
namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::shell {

class Utility {
public:
    using Parameters = std::vector<ruv::Ref<ruv::Object>>;
    using Factory = std::function<ruv::Ref<IVelmoriaScreen>(const Parameters& parameters)>;
    using ChecksumMap = ruv::utils::OrderedMap<ruv::String, ruv::String>;
    using ColorMap = std::vector<std::vector<int32_t>>;

    Utility() = delete;

    // Makes cls a screen class with a public constructor taking exactly these parameter
    // types. Only registered screen classes are ever built (a stored name cannot make
    // anything else). Registration happens at start-up, before other threads run.
    static void registerScreenConstructor(const ruv::Class& cls, std::vector<const ruv::Class*> parameterTypes,
                                          Factory factory);
    // The constructor of S taking Ref<Args>... .
    template <class S, class... Args>
    static void registerScreen() {
        registerScreenConstructor(ruv::Class::of<S>(), {&ruv::Class::of<Args>()...}, [](const Parameters& p) {
            return construct<S, Args...>(p, std::index_sequence_for<Args...>());
        });
    }
    // The registered screen class of that dotted name, or null.
    static const ruv::Class* findScreenClass(const ruv::String& name);

    // The screen built by the constructor whose parameter types are exactly the run-time
    // types of the parameters, given the initial state when there is one. None, after
    // one error line, when there is no such constructor or it failed.
    static ruv::Ref<IVelmoriaScreen> getScreenForScreenClass(const ruv::Class* screenClass,
                                                             const ruv::Ref<ScreenState>& initialState,
                                                             const Parameters& parameters);

    // "sk:<md5>, cs:<md5>" to an ordered map; none for a null text. ArgumentError for a
    // piece without exactly one ':', a repeated key, or an empty text.
    static ruv::Ref<ChecksumMap> createChecksumMapFromString(const ruv::String& text);
    // Every '/' becomes '.'.
    static ruv::String transformLocalAssetsPath(const ruv::String& path);
    // [x][y] pixel values (RGBA8888) of the region; the texture's data must be prepared
    // and is consumed here.
    static ColorMap createColorMap(ruv::g2d::TextureRegion& region);
    static ColorMap createColorMap(const ruv::Ref<ruv::graphics::Texture>& texture);

private:
    template <class S, class... Args, size_t... I>
    static ruv::Ref<IVelmoriaScreen> construct(const Parameters& p, std::index_sequence<I...>) {
        return ruv::make<S>(ruv::Ref<Args>(static_cast<Args*>(p[I].get()))...);
    }
};

}  // namespace velmoria::shell
