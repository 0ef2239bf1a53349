// The walk's table of outcomes: for every control of every place, what its tap and its
// double tap must do (tests/walk/walk_outcomes.h), matched by its name, its label in
// the walk's language or the key of a dialog button's text. Readings the outcomes
// compare are those WalkTest::see() takes.
#pragma once

#include "tests/walk/walk.h"

#include "app/screens/screen/encyclopedia/EncyclopediaFont.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"

namespace velmoria::walk {

namespace table {

// The text of a key in the language shown now.
inline std::string text(const char16_t* key) {
    // The lookup runs on each call. The matchers below keep the key and not its text, so a table
    // built once still matches after the walk changes the language.
    return loader::ApplicationTextManager::getInstance().getText(String(key)).toUtf8();
}
// The control's own name: the last part of its id, when it is a name.
inline std::string ownName(const Played& p) {
    // An id that does not end in a quote has no name and gives an empty string. The length check
    // comes first, so that size() - 2 below cannot wrap round.
    if (p.id.size() < 2 || p.id.back() != '"') return {};
    const size_t open = p.id.rfind('"', p.id.size() - 2);
    // For the id a/"bc" (6 characters) the search from index 4 finds the opening quote at 2, and
    // substr(3, 2) gives bc.
    return open == std::string::npos ? std::string() : p.id.substr(open + 1, p.id.size() - open - 2);
}
// Matches the whole last part of the id, so an unnamed child inside the named actor does not
// match. Buttons of an opened dialog are left to dialogButton and dialogButtonOf.
inline std::function<bool(const Played&)> named(std::string name) {
    return [name](const Played& p) { return !p.dialogButton && ownName(p) == name; };
}
// The pattern is compiled once, when the matcher is made. It may match anywhere in the id, so a
// pattern that means the control itself and not something inside it has to end in $.
inline std::function<bool(const Played&)> idMatches(std::string pattern) {
    return [re = std::regex(pattern)](const Played& p) { return !p.dialogButton && std::regex_search(p.id, re); };
}
// A dialog's button is known by its text in the language shown at the time of matching. An empty
// dialog name is found in every name, so it accepts the button in any dialog. The matcher keeps
// the bare key pointer, so the key must outlive the table, as a string literal does.
inline std::function<bool(const Played&)> dialogButton(const char16_t* key, std::string dialog = "") {
    return [key, dialog](const Played& p) {
        return p.dialogButton && p.label == text(key) && p.dialog.find(dialog) != std::string::npos;
    };
}
// The same match for several keys at once, whichever dialog the button belongs to.
inline std::function<bool(const Played&)> dialogButtonOf(std::vector<const char16_t*> keys) {
    return [keys](const Played& p) {
        return p.dialogButton && std::any_of(keys.begin(), keys.end(), [&](const char16_t* k) { return p.label == text(k); });
    };
}
inline std::function<bool(const Played&)> backKey() {
    return [](const Played& p) { return p.id == "back key"; };
}
// The row is held by reference and its title asked for at each match, so the definition must
// outlive the table. The id must hold MainMenu as well, since another actor may bear the same name
// as the row's title.
inline std::function<bool(const Played&)> mainMenuRow(const menu::MainMenuDefinition& row) {
    return [&row](const Played& p) { return !p.dialogButton && p.id.find("MainMenu") != std::string::npos && ownName(p) == row.getTitle().toUtf8(); };
}
// Gives null for a name that is no game's; the statistics rows use that as their test of whether a
// control is a game at all.
inline const framework::GameDefinition* gameNamed(const std::string& name) {
    for (const framework::GameDefinition* g : framework::GameDefinition::getSortedGameDefinitionList())
        if (g->name().toUtf8() == name) return g;
    return nullptr;
}
inline std::string screenOfGame(const std::string& name) {
    // A game that is unknown or has no screen class gives words with a space in them. No class
    // name can equal those, so an outcome that compares with them stays unmet and does not pass by
    // chance.
    const framework::GameDefinition* g = gameNamed(name);
    return g && g->getScreenClass() ? g->getScreenClass()->getSimpleName().toUtf8() : "no game " + name;
}
// The game after or before a game in the order of their numbers, round.
inline std::string gameBeside(const std::string& name, int by) {
    const auto all = framework::GameDefinition::getSortedGameDefinitionList();
    const framework::GameDefinition* g = gameNamed(name);
    // An unknown name, an empty reading among them, gives an empty string.
    if (!g) return "";
    const int32_t count = int32_t(framework::GameDefinition::values().size());
    // Numbers run from 1 to count, so the sum is done from 0 and 1 is added back. The second "+
    // count" is needed because % keeps the sign in C++. With ten games, one before number 1 is (0
    // - 1) % 10 = -1, then 9, then number 10; one after number 10 is 10 % 10 = 0, then number 1.
    const int32_t number = ((g->getGameNumber() - 1 + by) % count + count) % count + 1;
    const framework::GameDefinition* to = framework::GameDefinition::getGameDefinitionForGameNumber(number);
    return to ? to->name().toUtf8() : "";
}
inline std::string fontBeside(const std::string& name, bool larger, int times) {
    using screens::encyclopedia::EncyclopediaFont;
    // Finds the font by name, then takes the given number of steps from it. If a step leads back
    // to the same font, the expected name is the one shown before, and a reading that did not
    // change meets the outcome.
    for (const EncyclopediaFont* f : EncyclopediaFont::values())
        if (f->name().toUtf8() == name) {
            const EncyclopediaFont* at = f;
            for (int i = 0; i < times; ++i) at = larger ? &at->getLarger() : &at->getSmaller();
            return at->name().toUtf8();
        }
    return "";
}
// A set of words (as see() writes it: sorted, each followed by a space) with the word
// taken out, or put in.
inline std::string toggled(const std::string& set, const std::string& item) {
    std::istringstream words(set);
    std::set<std::string> items;
    for (std::string w; words >> w;) items.insert(w);
    // erase() tells how many it removed: none means the word was not in the set, so it is put in.
    // "EASY HARD " with HARD becomes "EASY ", and with MEDIUM it becomes "EASY HARD MEDIUM ".
    if (!items.erase(item)) items.insert(item);
    std::string out;
    // The sorting and the space after each word, the last one too, must stay as they are: the
    // result is compared with the reading as a whole string. An emptied set gives an empty string,
    // which is also what a missing reading gives.
    for (const std::string& w : items) out += w + " ";
    return out;
}

using namespace outcome;

// Fills the table place by place. Each row joins a matcher with a function that makes the outcome
// from the control played, so one row can serve many controls, such as every child's row or every
// game's tile. What an outcome expects is worked out from that control or from the readings before
// the step, not from a state fixed here.
inline std::vector<Expected> build() {
    using P = const Played&;
    using Menu = menu::MainMenuDefinition;
    {
        std::vector<Expected> t;
        auto add = [&](std::string place, std::string what, std::function<bool(P)> matches, std::function<Outcome(P)> tap,
                       std::function<Outcome(P)> twice = nullptr, std::string notAlways = "") {
            // The order is that of Expected's fields. The first two are both strings, so swapping
            // them would still compile.
            t.push_back({std::move(place), std::move(what), std::move(matches), std::move(tap), std::move(twice), std::move(notAlways)});
        };
        // For a control whose outcome does not depend on which one was played: the outcome is
        // copied into the function and given back each time.
        auto always = [](Outcome o) { return [o](P) { return o; }; };
        const auto unheard = always(nothing("Escape is no back key on this host"));
        const auto logoutQuestion = always(dialog("logout dialog"));
        // A missing reading counts as empty, so the child is logged out when the reading is empty
        // or gone. The screen part also asks that no dialog is left, so the logout question must
        // have closed.
        const auto loggedOut = always(both(screen("LoaderScreen"), readingIs("child", "", "logs the child out")));
        const auto toOffice = always(screen("OfficeMenuScreen"));
        // A list that slides open or closed takes one tap of a double tap: the second
        // comes while it slides.
        const auto openList = [](const std::string& list) {
            // The first of the pair is for a tap, the second for a double tap. A tap must leave
            // the list open. A double tap must leave it other than it was, in whichever direction.
            return std::pair{[list](P) { return readingIs(list, "open", "opens the " + list); },
                             [list](P) { return reading(list, nullptr, "opens or closes the " + list + " once"); }};
        };
        // Unlike a list, the switch takes both taps of a double tap: one tap must change the
        // reading, two must bring it back to its value before.
        const auto soundSwitch = std::pair{always(reading("sound", nullptr, "switches the sound")),
                                           always(readingKept("sound", "switches the sound off and on"))};
        const auto languages = openList("language list");

        // The login: the children's rows, a new profile, a download, the bottom bar.
        const std::string profileRow = R"(UserMenu.*VerticalGroup#0/"[^"]*"$)";
        add("login", "the new-profile row", named(String(menu::UserMenu::NEW_USER_BUTTON).toUtf8()), always(screen("PanoramaScreen")));
        // No name is given, so any dialog over the login meets it.
        add("login", "the download row", named(String(menu::UserMenu::DOWNLOAD_USER_BUTTON).toUtf8()), always(dialog()));
        // The name of the row is also the child expected to be logged in, so one row of the table
        // covers every profile.
        add("login", "a child's row", idMatches(profileRow), [](P p) {
            return both(screen("OfficeMenuScreen"), readingIs("child", ownName(p), "logs " + ownName(p) + " in"));
        });
        // The $ ends the match at the box itself, so the rows inside its open list do not match.
        add("login", "the language box", idMatches("UserMenu.*LocaleSelectBox#[0-9]+$"), languages.first, languages.second);
        add("login", "the sound button", idMatches("UserMenu.*SoundMuteButton#[0-9]+/Group#0$"), soundSwitch.first, soundSwitch.second);
        const std::string belowTheView = "with many profiles the download row lies below the view; the one-profile walk plays its dialog";
        // Asks only that this dialog goes or another takes its place; the screen below may change
        // meanwhile. The confirm button's outcome needs a dialog still shown, with other text than
        // before.
        add("login", "the download dialog's decline", dialogButton(u"system_decline"), always(dialogGoes()), nullptr, belowTheView);
        add("login", "the download dialog's confirm", dialogButton(u"system_confirm"), always(dialogMovesOn()), nullptr, belowTheView);
        add("login", "the back key", backKey(), unheard);

        // The form: the picture frame, the back button.
        add("form", "the picture frame", named(String(menu::createuser::FormScreen::FORM_AVATAR_IMAGE).toUtf8()),
            always(readingIs("pictures", "shown", "shows the pictures to choose from")));
        // The same matcher serves the back button of every place below; what differs is the
        // outcome each place gives it.
        const auto back = named("back button name");
        // What the tap does depends on the pictures before it: shown, they close and the form
        // stays; hidden, the form is left. A double tap ends on LoaderScreen either way, as its
        // second tap leaves the form if the first one closed the pictures.
        add("form", "the back button", back,
            always(when([](const Seen& b) { return b.reading("pictures") == "shown"; }, "the pictures show",
                        readingIs("pictures", "hidden", "closes the pictures"), screen("LoaderScreen"))),
            always(screen("LoaderScreen")));
        add("form", "the back key", backKey(), unheard);

        // The office: the help, the objects of its picture, the back button and its question.
        add("office", "the help button", named("toggle help overlay button"),
            always(reading("help", nullptr, "shows or hides the help")), always(reading("help", nullptr, "shows or hides the help once, as it fades")));
        // The loop's screen hides the function of that name, hence outcome::screen. The object's
        // name is copied into a string of the matcher's own, which outlives the loop.
        for (auto [object, screen] : {std::pair{"encyclopedia", "EncyclopediaScreen"}, {"statistics", "StatisticsScreen"},
                                      {"hall of fame", "HallOfFameScreen"}, {"profile", "ProfileScreen"}})
            add("office", std::string("the office's ") + object, [object = std::string(object)](P p) { return p.id == "office " + object; },
                always(outcome::screen(screen)));
        add("office", "the office's wall of games", [](P p) { return p.id == "office wall of games"; },
            always(readingIs("wall", "shown", "opens the wall of games")));
        add("office", "the back button", back, logoutQuestion, logoutQuestion);
        add("office", "the logout question's no", dialogButton(u"system_no", "logout dialog"), always(closesDialog()));
        add("office", "the logout question's yes", dialogButton(u"system_yes", "logout dialog"), loggedOut);
        add("office", "the back key", backKey(), unheard);

        // The wall of games: a tile for each game, the wall's frame, the back button.
        add("wall of games", "a game's tile", idMatches(R"(WallOfGames#[0-9]+/Group#1/"[A-Z_]+"$)"), [](P p) {
            std::string game;
            for (const auto* icon : screens::gamemenu::WallOfGames::GameIconDefinition::values())
                if (icon->name().toUtf8() == ownName(p)) game = icon->getGameDefinition().name().toUtf8();
            return both(screen("GamePageScreen"), readingIs("page", game, "opens the page of " + game));
        });
        add("wall of games", "the wall's frame", idMatches(R"(WallOfGames#[0-9]+/Group#0/Image#0$)"),
            always(readingIs("wall", "hidden", "closes the wall")), nullptr,
            "on a wide view the frame is most of the view, a background no finger aims at");
        add("wall of games", "the back button", back, always(readingIs("wall", "hidden", "closes the wall")));
        add("wall of games", "the back key", backKey(), unheard);

        // The main menu: its button, its rows, the profile box, the bottom bar, the logout.
        add("main menu", "the menu's button", named(String(menu::AbstractMenu::OPEN_CLOSE_MENU_BUTTON_NAME).toUtf8()), always(menuCloses()));
        add("main menu", "the language box", idMatches("MainMenu.*LocaleSelectBox#[0-9]+$"), languages.first, languages.second);
        add("main menu", "the sound button", idMatches("MainMenu.*SoundMuteButton#[0-9]+/Group#0$"), soundSwitch.first, soundSwitch.second);
        const auto profiles = openList("profile list");
        add("main menu", "the profile box", idMatches("MainMenu.*UserSelectBox#[0-9]+$"), profiles.first, profiles.second);
        // The menu stays open here and shows its games, which the reading marks by adding " games"
        // to the menu's class.
        add("main menu", "the games row", mainMenuRow(Menu::GAMES), always(menu("MainMenu games")));
        // noMenu and not menuCloses: menuCloses would ask for the same screen as before, and this
        // row may lead to another one.
        add("main menu", "the office row", mainMenuRow(Menu::OFFICE), always(both(screen("OfficeMenuScreen"), noMenu())));
        // The pairs hold pointers because mainMenuRow keeps a reference to the row. Through the
        // pointer that is the definition itself; a copy in this list would be gone after the loop.
        for (auto [row, screen] : {std::pair{&Menu::HALL_OF_FAME, "HallOfFameScreen"}, {&Menu::STATISTICS, "StatisticsScreen"},
                                   {&Menu::ENCYCLOPEDIA, "EncyclopediaScreen"}, {&Menu::ABOUT_APPLICATION, "AboutScreen"},
                                   {&Menu::PROFILE, "ProfileScreen"}})
            add("main menu", "the " + row->name().toUtf8() + " row", mainMenuRow(*row), always(outcome::screen(screen)));
        add("main menu", "the logout row", mainMenuRow(Menu::LOGOUT), logoutQuestion);
        add("main menu", "the logout question's no", dialogButton(u"system_no", "logout dialog"), always(closesDialog()));
        add("main menu", "the logout question's yes", dialogButton(u"system_yes", "logout dialog"), loggedOut);
        add("main menu", "the back key", backKey(), unheard);
        // These rows bear the game's own name, so it is compared with the page directly, without
        // the step through an icon that the wall's tiles need.
        add("main menu games", "a game's row", idMatches(R"(MainMenu.*VerticalGroup#[0-9]+/"[A-Z_]+"$)"), [](P p) {
            return both(screen("GamePageScreen"), readingIs("page", ownName(p), "opens the page of " + ownName(p)));
        });
        add("main menu games", "the back key", backKey(), unheard);

        // The encyclopedia: the recordings, the topics, the size of its letters.
        add("encyclopedia", "a recording's button", idMatches("PlaybackStateButton#[0-9]+$"),
            always(readingIs("recording", "playing", "plays the recording")), always(readingKept("recording", "plays and stops the recording")));
        // The second tap falls on the topic already shown, so a double tap ends where a tap does.
        add("encyclopedia", "a topic", idMatches(R"("menu"/"[a-z_]+"$)"),
            [](P p) { return readingIs("topic", ownName(p), "shows the topic " + ownName(p)); },
            [](P p) { return readingIs("topic", ownName(p), "shows the topic " + ownName(p)); });
        // The expected font is reckoned from the one read before the tap, one step for a tap and
        // two for a double tap, so the row holds at whatever size the walk has reached.
        for (const bool larger : {false, true})
            add("encyclopedia", larger ? "the larger letters' button" : "the smaller letters' button", named(larger ? "button plus" : "button minus"),
                always(reading("font", [larger](const std::string& was) { return fontBeside(was, larger, 1); }, larger ? "makes the letters larger" : "makes the letters smaller")),
                always(reading("font", [larger](const std::string& was) { return fontBeside(was, larger, 2); }, larger ? "makes the letters larger twice" : "makes the letters smaller twice")));
        add("encyclopedia", "the back button", back, toOffice);
        add("encyclopedia", "the back key", backKey(), unheard);

        // The statistics: the games' rows and arrows, the graph's switch, the difficulties.
        add("statistics", "a game's row", [](P p) { return !p.dialogButton && gameNamed(ownName(p)) && p.id.find("content") != std::string::npos; },
            [](P p) { return readingIs("statistics game", ownName(p), "shows the statistics of " + ownName(p)); },
            [](P p) { return readingIs("statistics game", ownName(p), "shows the statistics of " + ownName(p)); });
        // Down is one game on, up one back, and a double tap goes two, round the ends: with ten
        // games, two down from number 9 is (8 + 2) % 10 = 0, which is number 1.
        for (auto [arrow, by] : {std::pair{"down button", 1}, {"up button", -1}})
            add("statistics", std::string("the ") + arrow, named(arrow),
                always(reading("statistics game", [by = by](const std::string& was) { return gameBeside(was, by); }, by > 0 ? "shows the next game" : "shows the game before")),
                always(reading("statistics game", [by = by](const std::string& was) { return gameBeside(was, 2 * by); }, by > 0 ? "shows the game after next" : "shows the game two before")));
        add("statistics", "the games graph's label", named("graph set game"), always(readingIs("graph", "0", "shows the graph of games")));
        add("statistics", "the average graph's label", named("graph set average"), always(readingIs("graph", "1", "shows the graph of daily averages")));
        add("statistics", "a difficulty's button", idMatches(R"(HorizontalGroup#[0-9]+/"gamedifficulty_[a-z]+"$)"),
            [](P p) {
                // The matcher has already asked for this prefix with letters after it, so substr()
                // cannot start past the end of the name.
                const std::string d = ownName(p).substr(std::strlen("gamedifficulty_"));
                std::string upper = d;
                // The reading has its words in capitals. The cast is needed since toupper() is
                // undefined for a negative char.
                for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
                // With "EASY HARD " shown, a tap on gamedifficulty_easy gives EASY and expects
                // "HARD "; a tap on gamedifficulty_medium expects "EASY HARD MEDIUM ".
                return reading("difficulties shown", [upper](const std::string& was) { return toggled(was, upper); }, "shows or hides the " + d + " difficulty");
            },
            always(readingKept("difficulties shown", "shows and hides the difficulty")));
        add("statistics", "the graph's switch", idMatches(R"(Switch#[0-9]+/WidgetGroup#1$)"),
            always(nothing("a finger meets its middle step, which is disabled: the switch is dragged, or its labels tapped")));
        add("statistics", "the back button", back, toOffice);
        add("statistics", "the back key", backKey(), unheard);

        // The hall of fame: the heap of trophies (its score table), the door.
        add("hall of fame", "the heap of trophies", idMatches(R"(Stack#0/Group#1/Group#[0-9]+$)"), always(dialog("score table dialog")));
        add("hall of fame", "the door", idMatches(R"(Stack#0/Group#1/Image#1$)"), toOffice);
        // One level deeper than the heap's pattern above, which ends at the group; the $ in each
        // keeps the two apart.
        add("hall of fame", "the badge board", idMatches(R"(Stack#0/Group#1/Group#[0-9]+/Image#0$)"), always(dialog()), nullptr,
            "on a narrow view the board lies along the hall beyond the view");
        add("hall of fame", "the heap of trophies' picture", named("heap of trophies"), always(dialog("score table dialog")), nullptr,
            "on a narrow view the heap is most of the view, a background no finger aims at");
        // Image#1, the door, fits this pattern too; the door has its own row above, with another
        // outcome.
        add("hall of fame", "the mouse", idMatches(R"(Stack#0/Group#1/Image#[0-9]+$)"), always(dialog()), nullptr,
            "on a narrow view the mouse sits beyond the view");
        add("hall of fame", "a trophy", idMatches(R"(Stack#0/Group#1/"[^"]+"$)"), always(dialog()), nullptr,
            "the trophies hang along the hall beyond the view; a finger's drag brings few into reach");
        add("hall of fame", "the back button", back, toOffice);
        add("hall of fame", "the back key", backKey(), unheard);

        // The profile: the gender shown, the settings' switch.
        add("profile", "the gender's picture", [](P p) { return ownName(p) == "image female" || ownName(p) == "image male"; },
            always(nothing("the gender is chosen on the form, not changed here")));
        // A tap must leave changes allowed. The second tap of a double tap saves and takes the
        // reading back to what it was.
        add("profile", "the settings' switch", idMatches("SettingsButton#[0-9]+$"), always(readingIs("changes", "allowed", "allows changes")),
            always(readingKept("changes", "allows changes and saves them")));
        add("profile", "the back button", back, toOffice);
        add("profile", "the back key", backKey(), unheard);

        // The about screen: its links open their addresses.
        add("about", "a link", idMatches(R"(ScrollPaneWithBars#[0-9]+/Table#0/.*(Image|VelmoriaLabel)#[0-9]+$)"),
            [](P p) {
                // Copied, because the outcome is used after the played control's reference may be
                // gone.
                const std::string shown = p.label;
                return Outcome{"opens its address" + (shown.empty() ? std::string() : " " + shown), [shown](const Seen& b, const Seen& a) {
                                   const std::string was = b.reading("address opened"), is = a.reading("address opened");
                                   // The reading must have changed, so an address left from an
                                   // earlier link does not count, and it must hold the link's
                                   // label. A picture without a label has an empty one, which any
                                   // address holds.
                                   return is != was && is.find(shown) != std::string::npos ? std::string() : "address " + (is.empty() ? "none" : is);
                               }, 30};
            });
        add("about", "the back button", back, toOffice);
        add("about", "the back key", backKey(), unheard);

        // A game's page: the difficulties, the knob, the progress, the start.
        for (auto [button, step] : {std::pair{"tutorial", -1}, {"easy", 0}, {"medium", 1}, {"hard", 2}})
            add("game page", std::string("the ") + button + " button", named(std::string("difficulty button ") + button),
                always(readingIs("difficulty", std::to_string(step), std::string("chooses the ") + button + " difficulty")), nullptr,
                "only the difficulties the knob does not stand on show their buttons");
        // Whether the bonus is locked is not read beforehand, so both answers are accepted: the
        // dialog that explains the lock, or the knob on step 3, the one after hard.
        add("game page", "the bonus button", named("difficulty button bonus"),
            always(either(dialog("bonus difficulty locked dialog"), readingIs("difficulty", "3", "chooses the bonus"))), nullptr,
            "only the difficulties the knob does not stand on show their buttons");
        add("game page", "the knob", idMatches(R"(GamePageGroup#[0-9]+/Stack#[0-9]+$)"), always(nothing("the knob moves by a drag")));
        add("game page", "the progress bar", named("game progress bar"), always(screen("ProfileScreen")));
        add("game page", "the start button", named("start button"), [](P) {
            // Its opening (a preloader's page, a rule) may show over it as it comes in.
            return Outcome{"starts the page's game", [](const Seen& b, const Seen& a) {
                               // The expected screen comes from the page read before the tap, so
                               // this row serves every game. Unlike screen(), it lets a dialog lie
                               // over the game.
                               return a.screen == screenOfGame(b.reading("page")) ? std::string() : screenSeen(a);
                           }, 600};
        });
        // The bonus's lock explained, or the game's rule read before its start.
        add("game page", "a dialog's button",
            dialogButtonOf({u"system_understand", u"game_robbery_rulemessage_understand", u"game_kidnapping_rulemessage_understand",
                            u"game_on_the_trail_rule_message_understand"}),
            always(dialogGoes()));
        add("game page", "the back button", back, toOffice);
        add("game page", "the back key", backKey(), unheard);

        // A game: the back key, the result dialog's buttons.
        add("game", "the back key", backKey(), always(nothing("Escape is no back key on this host")));
        add("game", "the result's finish", dialogButton(u"victoryscreen_button_finish"), always(screen("GamePageScreen")));
        // The game starts again on the same screen class, so the outcome asks for that class with
        // the result dialog gone. It is given 600 frames, twice the usual 300.
        add("game", "the result's play again", dialogButton(u"victoryscreen_button_replay"),
            always(Outcome{"plays the game again", [](const Seen& b, const Seen& a) {
                               return a.screen == b.screen && a.dialog.empty() ? std::string() : "the " + a.screen + " " + a.dialog;
                           }, 600}));
        return t;
    }
}

}  // namespace table

// Built at the first call and kept until the program ends, so the reference stays valid and each
// later call gives the same list. Names taken from constants are fixed then; dialog texts and menu
// titles are still looked up at each match.
inline const std::vector<Expected>& WalkTest::expectations() {
    static const std::vector<Expected> list = table::build();
    return list;
}

}  // namespace velmoria::walk
