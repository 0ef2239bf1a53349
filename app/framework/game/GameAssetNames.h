#pragma once
// Names every game's pictures share, in a header of their own: the games' manifests read
// them without parsing the game framework (AbstractVelmoriaGame checks that its own
// constants say the same).

namespace velmoria::framework {

struct GameAssetNames {
    static constexpr const char16_t* GLOBAL_ATLAS_NAME = u"game/_global/_global.atlas";
    static constexpr const char16_t* GAME_RULE_BACKGROUND = u"rule_background";
};

}  // namespace velmoria::framework
