#pragma once
// What the protocol game's text side loads: one word bundle per language, written from
// the reviewed word lists. Inline: only the describers' library compiles it.

#include "app/manifest/AssetManifest.h"
#include "games/protocol/text/ProtocolTexts.h"

namespace velmoria::games::protocol::manifest {

namespace vm = velmoria::manifest;

inline void describeProtocol(vm::AssetManifest& m) {
    for (text::ProtocolLanguage language : text::PROTOCOL_LANGUAGES) {
        vm::DataFileEntry e;
        e.home = vm::AssetHome::Internal;
        e.path = std::string(text::PROTOCOL_BUNDLE) + "_" + text::languageCode(language) + ".properties";
        e.content = text::protocolProperties(language);
        m.add(std::move(e));
    }
}

inline void registerProtocolManifests(vm::ManifestRegistry& registry) {
    registry.add("protocol game", describeProtocol);
}

}  // namespace velmoria::games::protocol::manifest
