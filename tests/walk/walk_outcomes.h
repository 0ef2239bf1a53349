// What each control the walk plays must do: the product as a child sees it before and
// after a step (the screen, the menu, a dialog, the labels and a few readings of what
// the place shows), and for every control of every place the outcome its step must
// have ("nothing, by design" among them). A control the walk plays with no outcome here
// fails the walk, and so does an outcome of a place walked whose control never showed.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace velmoria::walk {

// What the child sees: read after the product has come to rest.
struct Seen {
    std::string screen;      // the screen's class, "changing" while a change runs
    std::string menu;        // the open menu's class, with " games" when its games show
    std::string dialog;      // the shown dialog's name (its class when it has none)
    std::string dialogText;  // the dialog's labels, joined
    std::map<std::string, std::string> state;  // readings of what the place shows
    std::set<std::string> labels;              // the texts of the visible labels

    // The parts that differ from another reading, for the log and a fault.
    std::string differences(const Seen& other) const {
        std::string out;
        auto add = [&](const std::string& what, const std::string& was, const std::string& is) {
            if (was != is) out += (out.empty() ? "" : "; ") + what + " " + (was.empty() ? "none" : was) + " -> " + (is.empty() ? "none" : is);
        };
        add("screen", other.screen, screen);
        add("menu", other.menu, menu);
        add("dialog", other.dialog, dialog);
        add("dialog text", other.dialogText, dialogText);
        std::set<std::string> keys;
        for (const auto& [k, v] : state) keys.insert(k);
        for (const auto& [k, v] : other.state) keys.insert(k);
        for (const std::string& k : keys) {
            const auto a = other.state.find(k), b = state.find(k);
            add(k, a == other.state.end() ? "" : a->second, b == state.end() ? "" : b->second);
        }
        int gone = 0, came = 0;
        for (const std::string& l : other.labels) gone += !labels.count(l);
        for (const std::string& l : labels) came += !other.labels.count(l);
        if (gone || came) out += (out.empty() ? "" : "; ") + std::to_string(came) + " labels came, " + std::to_string(gone) + " went";
        return out;
    }
    std::string reading(const std::string& key) const {
        const auto it = state.find(key);
        return it == state.end() ? std::string() : it->second;
    }
};

// A played control as the table matches it.
struct Played {
    std::string place, id, label;
    bool dialogButton = false;  // a button of the dialog the control opened
    std::string dialog;         // that dialog's name
};

// An outcome: what it is, and what was seen instead (empty when it was met).
struct Outcome {
    std::string what;
    std::function<std::string(const Seen& before, const Seen& after)> unmet;
    // Frames it may take beyond the step's rest (a change of screen, a list's slide).
    int frames = 300;
};

namespace outcome {

// The screen shown, its change over and nothing over it.
inline std::string screenSeen(const Seen& a) {
    return "the " + a.screen + (a.dialog.empty() ? "" : " under " + a.dialog) + (a.reading("change of screen").empty() ? "" : ", changing");
}
inline Outcome screen(const std::string& cls) {
    return {"leads to " + cls, [cls](const Seen&, const Seen& a) {
                return a.screen == cls && a.dialog.empty() && a.reading("change of screen").empty() ? std::string() : screenSeen(a);
            }};
}
// The same screen is shown again, its view anew or as it was (no dialog).
inline Outcome stays() {
    return {"stays on its screen", [](const Seen& b, const Seen& a) {
                return a.screen == b.screen && a.dialog.empty() ? std::string() : "the " + a.screen + (a.dialog.empty() ? "" : " under " + a.dialog);
            }, 0};
}
// A dialog whose name holds the words (any dialog when empty) comes over the place.
inline Outcome dialog(const std::string& name = "") {
    return {"opens the dialog" + (name.empty() ? std::string() : " \"" + name + "\""), [name](const Seen& b, const Seen& a) {
                if (!a.dialog.empty() && a.dialog.find(name) != std::string::npos && a.screen == b.screen) return std::string();
                return a.dialog.empty() ? "no dialog, on the " + a.screen : "the dialog \"" + a.dialog + "\" on the " + a.screen;
            }};
}
// The dialog goes and the place below is shown as it was.
inline Outcome closesDialog() {
    return {"closes its dialog", [](const Seen& b, const Seen& a) {
                return a.dialog.empty() && a.screen == b.screen ? std::string() : "the " + a.screen + (a.dialog.empty() ? "" : " under " + a.dialog);
            }};
}
// The open menu closes over the screen it covered.
inline Outcome menuCloses() {
    return {"closes the menu", [](const Seen& b, const Seen& a) {
                return a.menu.empty() && a.screen == b.screen ? std::string() : "the menu " + a.menu + " on the " + a.screen;
            }};
}
// No menu open, whatever screen shows.
inline Outcome noMenu() {
    return {"closes the menu", [](const Seen&, const Seen& a) { return a.menu.empty() ? std::string() : "the menu " + a.menu; }};
}
inline Outcome menu(const std::string& shown) {
    return {"shows the menu " + shown, [shown](const Seen& b, const Seen& a) {
                return a.menu == shown && a.screen == b.screen && a.dialog.empty() ? std::string() : "the menu " + (a.menu.empty() ? "none" : a.menu) + " on the " + a.screen;
            }};
}
// A reading of the place becomes what `to` makes of its value before (empty: any other).
inline Outcome reading(const std::string& key, std::function<std::string(const std::string&)> to = nullptr,
                       const std::string& what = "") {
    return {what.empty() ? "changes its " + key : what, [key, to](const Seen& b, const Seen& a) {
                const std::string was = b.reading(key), is = a.reading(key);
                const bool met = to ? is == to(was) : is != was;
                return met ? std::string() : key + " " + (was.empty() ? "none" : was) + " -> " + (is.empty() ? "none" : is);
            }};
}
inline Outcome readingIs(const std::string& key, const std::string& value, const std::string& what) {
    return reading(key, [value](const std::string&) { return value; }, what);
}
// A reading back where it was before the step (a double tap on a switch).
inline Outcome readingKept(const std::string& key, const std::string& what) {
    return reading(key, [](const std::string& was) { return was; }, what);
}
// Nothing the child sees changes: the screen, menu, dialog, readings and labels.
inline Outcome nothing(const std::string& why) {
    return {"nothing, by design (" + why + ")", [](const Seen& b, const Seen& a) { return b.differences(a).empty() ? std::string() : a.differences(b); }, 0};
}
// The dialog shown goes (whatever the screen below does meanwhile).
inline Outcome dialogGoes() {
    return {"closes its dialog", [](const Seen& b, const Seen& a) {
                return a.dialog.empty() || a.dialog != b.dialog ? std::string() : "the dialog \"" + a.dialog + "\" stays";
            }};
}
// The dialog stays and shows something new (the next page of its story).
inline Outcome dialogMovesOn() {
    return {"moves its dialog on", [](const Seen& b, const Seen& a) {
                return !a.dialog.empty() && a.dialogText != b.dialogText ? std::string() : "the dialog \"" + a.dialog + "\": " + a.dialogText;
            }};
}
// Either outcome.
inline Outcome either(Outcome x, Outcome y) {
    return {x.what + ", or " + y.what, [x, y](const Seen& b, const Seen& a) {
                const std::string u = x.unmet(b, a);
                return u.empty() || y.unmet(b, a).empty() ? std::string() : u;
            }, std::max(x.frames, y.frames)};
}
// Both outcomes.
inline Outcome both(Outcome x, Outcome y) {
    return {x.what + ", and " + y.what, [x, y](const Seen& b, const Seen& a) {
                std::string u = x.unmet(b, a);
                if (u.empty()) u = y.unmet(b, a);
                return u;
            }, std::max(x.frames, y.frames)};
}
// One outcome or the other, as the place stood before the step said.
inline Outcome when(std::function<bool(const Seen&)> before, const std::string& condition, Outcome yes, Outcome no) {
    return {"when " + condition + " " + yes.what + ", else " + no.what, [before, yes, no](const Seen& b, const Seen& a) {
                return before(b) ? yes.unmet(b, a) : no.unmet(b, a);
            }, std::max(yes.frames, no.frames)};
}

}  // namespace outcome

// A control of a place and what its tap and its double tap must do.
struct Expected {
    std::string place;  // the place's name, or the start of names ("game page" is every page)
    std::string what;   // the control, for a fault
    std::function<bool(const Played&)> matches;
    std::function<Outcome(const Played&)> tap;
    std::function<Outcome(const Played&)> doubleTap = nullptr;  // none: as the tap
    // Shown on every walk of its place that explores it; else why not.
    std::string notAlways = "";

    // "game page" is every game's page, "game" every game played; other places are one each.
    bool ofPlace(const std::string& name) const {
        if (name == place) return true;
        if (place == "game page") return name.rfind("game page ", 0) == 0;
        return place == "game" && name.rfind("game ", 0) == 0 && name.rfind("game page ", 0) != 0;
    }
};

}  // namespace velmoria::walk
