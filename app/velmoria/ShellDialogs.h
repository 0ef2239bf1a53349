#pragma once
// The shell's dialogs through the toolkit's dialog factory: the language question,
// the missing-pack notice, the loader error, the logout question and the pack
// manager's questions and notices. install() fills the seams that are still empty.
// Main thread.

namespace velmoria::app {

class Velmoria;

class ShellDialogs {
public:
    static constexpr const char16_t* LANGUAGE_REQUEST = u"languageRequest";
    // The notice that the saved data was damaged and what could be read was kept.
    static constexpr const char16_t* DAMAGED_DATA_TEXT = u"data_damaged_message";
    static constexpr float LOCALE_DIALOG_WIDTH = 320, LOCALE_DIALOG_HEIGHT = 320;
    static constexpr float ERROR_DIALOG_WIDTH = 460, ERROR_DIALOG_HEIGHT = 300;
    static constexpr float ERROR_DIALOG_DIMMER = 0.7f;
    // The loader error dialog goes at once, by either button or the back key: the
    // answer (again, back to the last language, exit) follows without a fade between.
    static constexpr bool LOADER_ERROR_DIALOG_HIDE_ANIMATION = false;
    static constexpr float LOGOUT_DIALOG_WIDTH = 400, LOGOUT_DIALOG_HEIGHT = 300;

    static void install(Velmoria& app);
    // Forgets the factory made by the installed start-up (the next application makes
    // its own on its stage).
    static void release();
};

}  // namespace velmoria::app
