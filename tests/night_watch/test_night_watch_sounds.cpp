// The night watch's transition sounds: evening and morning come with a whole call (an
// owl's hoot, a rooster's crow, a blackbird's phrase), not a fragment of one, and it ends
// before the game moves on.
#include "app/manifest/AssetManifest.h"
#include "games/night_watch/NightWatchGame.h"
#include "games/night_watch/NightWatchModule.h"
#include "games/night_watch/helper/NightWatchAssets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace test_night_watch_sounds {

namespace {

namespace vm = velmoria::manifest;
using velmoria::games::night_watch::NightWatchAssets;
using velmoria::games::night_watch::NightWatchGame;

TEST(NightWatchSounds, TransitionsAreWholeCallsThatEndBeforeTheGameMovesOn) {
    vm::ManifestRegistry registry;
    velmoria::games::night_watch::registerNightWatchManifests(registry);
    vm::AssetManifest m;
    for (const auto& describer : registry.describers()) describer.second(m);
    std::set<std::string> transitions;
    for (const bool evening : {true, false})
        for (const auto& name : evening ? NightWatchAssets::getEveningTransitionSounds()
                                        : NightWatchAssets::getMorningTransitionSounds())
            transitions.insert(vm::soundName(name.toUtf8()));
    ASSERT_EQ(transitions.size(), 6u);
    size_t found = 0;
    for (const vm::SoundEntry& e : m.sounds()) {
        if (!transitions.count(vm::soundName(e.path))) continue;
        ++found;
        // A call takes a second at least; shorter, the child hears a click.
        EXPECT_GE(e.seconds, 1.2f) << e.path;
        EXPECT_LE(e.seconds, NightWatchGame::TRANSITION_DELAY) << e.path;
    }
    EXPECT_EQ(found, transitions.size());
}

}  // namespace

}  // namespace test_night_watch_sounds
