#pragma once
// The kidnapping's rule as a child hears it, the test's own reading: the example first,
// under the ear overlay, then one sound for each street while its arrow blinks; the right street is the one whose
// sound is the example's recording (its number and letter: "-HL" is the same recording
// spoken slower, the example "VZ" is the tune of "A"). The ear learns which sound plays at
// which arrow from the sounds themselves, never from the game's right arrow.

#include "games/kidnapping/KidnappingGame.h"
#include "games/kidnapping/map/KidnappingMap.h"
#include "games/kidnapping/model/DirectionSounds.h"
#include "games/kidnapping/model/GameState.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmoria::games::kidnapping::testing {

// The recording a sound's name stands for: "level2/5-B-HL" and "level2/5-B" are one,
// "level3/7-VZ" and "level3/7-A" are one.
inline std::string recordingOf(std::string name) {
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.ends_with("-HL")) name.resize(name.size() - 3);
    if (name.ends_with("-VZ")) name.replace(name.size() - 2, 2, "A");
    return name;
}

class RoundEar {
public:
    // The sounds of the stop, as a set: which of them is which the ear finds out.
    explicit RoundEar(const model::DirectionSounds::SoundPack& pack) {
        for (const ruv::String* n : {&pack.getExampleName(), &pack.getCorrectName(), &pack.getWrong1Name(), &pack.getWrong2Name()})
            names_.insert(n->toUtf8());
    }

    // One frame: what plays, and what the screen shows meanwhile. What plays while the ear
    // overlay shows is the example (the arrows of a crossing come back as they were left,
    // so their fading tells nothing then); what plays while one arrow blinks is its street's.
    // The screen, not the game's events: those come over the bus, late on a busy machine.
    void listen(KidnappingGame& game) {
        ruv::scene2d::Actor* overlay = game.getMap()->getOverlay();
        const bool examplePlaying = overlay && overlay->isVisible() && overlay->getColor().a > 0.01f;
        // Blinking: one arrow faded while the others are shown (all faded: not yet shown).
        std::vector<Arrow*> blinking, shown;
        for (Arrow* a : game.getArrows()) (a->getColor().a < 0.99f ? blinking : shown).push_back(a);
        if (shown.empty()) blinking.clear();
        for (const std::string& name : names_) {
            auto music = game.getMusic(model::DirectionSounds::SoundPack::musicPath(ruv::String(name.c_str())));
            if (!music || !music->isPlaying()) continue;
            if (examplePlaying) ++example_[name];
            else if (blinking.size() == 1) ++heard_[blinking.front()][name];
        }
    }

    // The arrow whose sound is the example's recording; none unless exactly one is.
    Arrow* choose() const {
        const std::string example = mostOf(example_);
        if (example.empty()) return nullptr;
        Arrow* found = nullptr;
        for (const auto& [arrow, sounds] : heard_)
            if (recordingOf(mostOf(sounds)) == recordingOf(example)) {
                if (found) return nullptr;
                found = arrow;
            }
        return found;
    }

    std::string describe() const {
        std::string out = "example " + mostOf(example_) + ";";
        for (const auto& [arrow, sounds] : heard_) out += " " + mostOf(sounds);
        return out;
    }

private:
    static std::string mostOf(const std::map<std::string, int>& votes) {
        std::string best;
        int most = 0;
        for (const auto& [name, count] : votes)
            if (count > most) {
                most = count;
                best = name;
            }
        return best;
    }

    std::set<std::string> names_;
    std::map<std::string, int> example_;
    std::map<Arrow*, std::map<std::string, int>> heard_;
};

}  // namespace velmoria::games::kidnapping::testing
