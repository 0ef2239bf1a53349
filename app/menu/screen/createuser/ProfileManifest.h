#pragma once
// What the profile screens load from the asset pack: the form's and the story's
// atlases, texts, sounds and spoken hints, and the profile screen's application texts.

namespace velmoria::manifest {
class ManifestRegistry;
}

namespace velmoria::menu::createuser {

void registerProfileManifests(manifest::ManifestRegistry& registry);

}  // namespace velmoria::menu::createuser
