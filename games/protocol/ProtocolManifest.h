#pragma once
// What the protocol game loads, described for the asset generator and the audit: the
// word bundles, the rooms and their click maps (painted from the furniture and wall
// tables), the objects and cards, the strip and protocol pictures, the screen's texts,
// the result sounds and the preloader page.

#include <cstdint>
#include <string>

namespace velmoria::manifest {
class AssetManifest;
class ManifestRegistry;
}  // namespace velmoria::manifest

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::protocol::manifest {

namespace vm = velmoria::manifest;

// The game's pack folder and atlases.
inline constexpr char PROTOCOL_ASSETS[] = "game/protocol/";
inline constexpr char PROTOCOL_SCREEN_ATLAS[] = "game/protocol/protocol.atlas";
inline constexpr char PROTOCOL_PRELOADER_ATLAS[] = "_preloader/protocol/protocol.atlas";
// Screen texts live beside the word bundles, one file per country of the settings'
// locales ("text/game/protocol/protocol_cs_CZ.properties"): the bundle chain reads it
// first and falls back to the language's word list, which stays exactly the list the
// tables ask for. Language codes as in manifest::LANGUAGES.
std::string screenTextsPath(const std::string& language);

// The click map's file for a difficulty ("game/protocol/excluded/clickmap_easy.png").
std::string clickMapPath(const model::definitions::GameDifficulty& difficulty);
// The difficulty atlas that holds that room and its furniture.
std::string difficultyAtlasPath(const model::definitions::GameDifficulty& difficulty);

void describeProtocol(vm::AssetManifest& m);
void registerProtocolManifests(vm::ManifestRegistry& registry);

}  // namespace velmoria::games::protocol::manifest
