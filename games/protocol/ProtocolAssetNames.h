#pragma once
// Every name the protocol game asks the pack for, and the scenario steps it announces.
// The pictures of objects, furniture and rooms are named by their table rows
// (GameObjectType card and object paths, plus "_m" for the middle-wall picture;
// FurnitureType::getPathResource; Level::getRoomTexturePath); everything else is here.

namespace velmoria::games::protocol::assets {

// The screen's folder in the pack: "game/" + the screen name + "/".
inline constexpr const char16_t* SCREEN_NAME = u"protocol";
inline constexpr const char16_t* SCREEN_ASSETS_PATH = u"game/protocol/";
// One atlas per difficulty: SCREEN_ASSETS_PATH + "easy" / "medium" / "hard" / "bonus" + ".atlas".
inline constexpr const char16_t* ATLAS_SUFFIX = u".atlas";
// One click map per difficulty, loaded as it is (RGBA8888):
// SCREEN_ASSETS_PATH + CLICK_MAP_PREFIX + the difficulty's name in lower case + CLICK_MAP_SUFFIX.
inline constexpr const char16_t* CLICK_MAP_PREFIX = u"excluded/clickmap_";
inline constexpr const char16_t* CLICK_MAP_SUFFIX = u".png";
// The ratio of the room's height the EASY click map covers (the others cover all of it).
inline constexpr float EASY_CLICK_MAP_RATIO = 0.594f;

// Regions of the screen's atlas (every difficulty's atlas holds them).
inline constexpr const char16_t* RULE_BACKGROUND = u"gfx/menu/rule_background";
inline constexpr const char16_t* CARDS_WIDGET_BACKGROUND = u"gfx/menu/cards_widget_background";
inline constexpr const char16_t* EMPTY_CARD = u"gfx/menu/next";
inline constexpr const char16_t* ARROW_UP = u"gfx/menu/arrow_up";
inline constexpr const char16_t* ARROW_UP_PRESSED = u"gfx/menu/arrow_up_pressed";
inline constexpr const char16_t* ARROW_UP_DISABLED = u"gfx/menu/arrow_up_disabled";
inline constexpr const char16_t* ARROW_DOWN = u"gfx/menu/arrow_down";
inline constexpr const char16_t* ARROW_DOWN_PRESSED = u"gfx/menu/arrow_down_pressed";
inline constexpr const char16_t* ARROW_DOWN_DISABLED = u"gfx/menu/arrow_down_disabled";
// The middle-wall picture of a wall object: its object path + this.
inline constexpr const char16_t* MIDDLE_SUFFIX = u"_m";

// The application's own picture (internal textures) on the round button.
inline constexpr const char16_t* ROUND_BUTTON_ICON = u"gfx/button/yes_icon.png";

// Texts of the screen's bundle, which is the protocol word bundle
// ("text/game/protocol/protocol_<ll>.properties"): the game reads both from it.
inline constexpr const char16_t* COMPLETE_BUTTON_TEXT = u"game_protocol_complete_button";
// Formatted with the correct objects and all objects of the game.
inline constexpr const char16_t* VICTORY_SUMMARY_TEXT = u"game_protocol_victory_summary";
// Result texts and sounds by stars 0..3.
inline constexpr const char16_t* RESULT_TEXTS[] = {u"game_protocol_result_0", u"game_protocol_result_1",
                                                   u"game_protocol_result_2", u"game_protocol_result_3"};
inline constexpr const char16_t* RESULT_SOUNDS[] = {u"common/sfx/result_0.mp3", u"common/sfx/result_1.mp3",
                                                    u"common/sfx/result_2.mp3", u"common/sfx/result_3.mp3"};
// The preloader page's names are ProtocolPreloader.h's.

// Scenario steps (AbstractVelmoriaScreen::triggerScenarioStepEvent).
inline constexpr const char16_t* EVENT_NEW_ROUND = u"new round event";
inline constexpr const char16_t* EVENT_FINISH_CONTROL = u"finish control event";
// + the object type's name.
inline constexpr const char16_t* EVENT_DROP = u"drop event: ";
inline constexpr const char16_t* EVENT_BIGGER_SCALE = u"bigger scale event: ";
inline constexpr const char16_t* EVENT_SMALLER_SCALE = u"smaller scale event: ";

// Actor names on the stage.
inline constexpr const char16_t* ROOM_GROUP = u"room group";
inline constexpr const char16_t* CARDS_WIDGET_GROUP = u"cards widget group";
inline constexpr const char16_t* ROUND_BUTTON = u"round button";
inline constexpr const char16_t* UP_BUTTON = u"up button";
inline constexpr const char16_t* DOWN_BUTTON = u"down button";
inline constexpr const char16_t* FIXED_OBJECT = u"fixed object";
// + the object type's name.
inline constexpr const char16_t* OBJECT_PREFIX = u"object ";
// + the furniture type's name.
inline constexpr const char16_t* FURNITURE_PREFIX = u"furniture ";

// Scores.
inline constexpr const char16_t* SCORE_ROUNDS = u"score_rounds";
inline constexpr const char16_t* SCORE_OBJECTS_CONTROLLED = u"objects_controlled";
inline constexpr const char16_t* SCORE_ROUNDS_MISTAKE = u"rounds_mistake";
inline constexpr const char16_t* SCORE_FINISHED_ROUNDS = u"finished_rounds";
// "%d_round_time" with the round number from 1.
inline constexpr const char16_t* SCORE_ROUND_TIME_SUFFIX = u"_round_time";

}  // namespace velmoria::games::protocol::assets
