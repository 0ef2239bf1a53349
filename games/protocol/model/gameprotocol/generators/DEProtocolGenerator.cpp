/*
 * Builds German noun phrases for the protocol and supplies the word order of its sentences. A
 * phrase starts from a row of one of three word tables: the row gives the article, the adjectives
 * or compound part, and the ending to put on the looked-up noun. Separately, a protocol text
 * selects a list of sentences, and each sentence selects a sequence of slots. The tables are
 * static, built on first use, and tied to enums and catalogues by position alone, so their row
 * order is part of the contract.
 */
#include "games/protocol/model/gameprotocol/generators/DEProtocolGenerator.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

namespace velmoria::games::protocol {

namespace {
using DV = AbstractObjectDescriptor::Voice;
using DN = AbstractObjectDescriptor::NounType;
using DA = AbstractObjectDescriptor::Adjective;
using DIT = DEObjectDescriptor::InflectionType;

// Changes the case of the first character and leaves the rest as it is, so capitals further inside
// the text survive. Used to join two words into one compound.
ruv::String firstCharTo(const ruv::String& text, bool upper) {
    // An empty text has no first character to cut off, so it is returned unchanged.
    if (text.isEmpty()) return text;
    const ruv::String first = text.substring(0, 1);
    return (upper ? first.toUpperCase() : first.toLowerCase()) + text.substring(1);
}
}  // namespace

// The grammar of each object's German noun, not of its English name. BIG_LAMP is feminine and
// SMALL_LAMP neuter, and neither has an adjective, because the two lamps may be entirely different
// words in German. When a noun's text changes, its gender, number, declension and compound flag
// here have to be checked against the new word.
const std::vector<DEObjectDescriptor>& DEProtocolGenerator::objectDescriptors() {
    // Columns are gender, number, adjectives, declension, key of a trailing description or null,
    // and the compound flag. A row is found by its position, so a new object needs its row at the
    // same place as in the catalogue; a row put elsewhere shifts the grammar of all that follow.
    // SOLDIER and PAPER_DRAKE are the two WEAK nouns. Rows with the compound flag have exactly one
    // adjective, which getKompositaObjectText() relies on. The plural rows have no adjectives, and
    // their gender does not affect article or ending.
    static const std::vector<DEObjectDescriptor> table{
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // ANGEL
    {DV::M, DN::SINGULAR, {&DA::FOR_DOLL}, DIT::STRONG, nullptr, true},  // BABY_CARRIAGE
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // BAG_OF_MARBLES
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // BEAR
    {DV::F, DN::SINGULAR, {&DA::BIG}, DIT::STRONG, nullptr, false},  // BIG_DOLL
    {DV::N, DN::SINGULAR, {&DA::BLUE}, DIT::STRONG, nullptr, false},  // BLUE_CAR
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // BOWLING
    {DV::M, DN::SINGULAR, {&DA::COLOR}, DIT::STRONG, nullptr, false},  // COLOR_BALL
    {DV::F, DN::PLURAL, {}, DIT::STRONG, nullptr, false},  // CUBES_TOY
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // DEVIL
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // DOG
    {DV::N, DN::SINGULAR, {&DA::FOR_DOLL}, DIT::STRONG, nullptr, true},  // DOLLHOUSE
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // DRUM
    {DV::M, DN::SINGULAR, {&DA::FOOTBALL}, DIT::STRONG, nullptr, true},  // FOOTBALL
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // HEN
    {DV::F, DN::PLURAL, {}, DIT::STRONG, nullptr, false},  // INK_STAMPS
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // NICHOLAS
    {DV::M, DN::SINGULAR, {}, DIT::WEAK, nullptr, false},  // SOLDIER
    {DV::M, DN::SINGULAR, {&DA::PAPER}, DIT::WEAK, nullptr, true},  // PAPER_DRAKE
    {DV::F, DN::SINGULAR, {&DA::PULL}, DIT::STRONG, nullptr, true},  // PULL_DUCK
    {DV::F, DN::SINGULAR, {&DA::RAG}, DIT::STRONG, nullptr, true},  // RAG_DOLL
    {DV::N, DN::SINGULAR, {&DA::RED}, DIT::STRONG, nullptr, false},  // RED_CAR
    {DV::N, DN::SINGULAR, {&DA::ROCK}, DIT::STRONG, nullptr, true},  // ROCK_HORSE
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // ROOSTER
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // SLINGSHOT
    {DV::F, DN::SINGULAR, {&DA::SMALL}, DIT::STRONG, nullptr, false},  // SMALL_DOLL
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // TRAIN
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // WHIPPING_TOP
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // WHISTLE
    {DV::N, DN::SINGULAR, {&DA::WOODEN}, DIT::STRONG, nullptr, true},  // WOODEN_HORSE
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // BIG_LAMP
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // BOWL
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // BOX_WITH_JEWELERY
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // CAMERA
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // CHAIR
    {DV::M, DN::SINGULAR, {&DA::CHESS}, DIT::STRONG, nullptr, true},  // CHESS_TABLE
    {DV::F, DN::SINGULAR, {&DA::COINS}, DIT::STRONG, nullptr, true},  // COLLECTION_OF_COINS
    {DV::F, DN::SINGULAR, {&DA::CUCKOO}, DIT::STRONG, nullptr, true},  // CUCKOO_CLOCK
    {DV::F, DN::SINGULAR, {&DA::GLASS}, DIT::STRONG, nullptr, true},  // GLASS_VASE
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // GLOBUS
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, u"game_protocol_descriptor_and_panda", false},  // LADY_AND_PANDA
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // LANDSCAPE
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // MIRROR
    {DV::F, DN::PLURAL, {}, DIT::STRONG, nullptr, false},  // PEARLS
    {DV::F, DN::SINGULAR, {&DA::PENDULUM}, DIT::STRONG, nullptr, true},  // PENDULUM_CLOCK
    {DV::F, DN::SINGULAR, {&DA::PORCELAIN}, DIT::STRONG, nullptr, true},  // PORCELAIN_MUG
    {DV::M, DN::SINGULAR, {&DA::PORCELAIN}, DIT::STRONG, nullptr, true},  // PORCELAIN_PLATE
    {DV::M, DN::SINGULAR, {&DA::PORCELAIN}, DIT::STRONG, nullptr, true},  // PORCELAIN_POTTY
    {DV::F, DN::SINGULAR, {&DA::PORCELAIN}, DIT::STRONG, nullptr, true},  // PORCELAIN_STATUETTE
    {DV::F, DN::SINGULAR, {&DA::PORCELAIN}, DIT::STRONG, nullptr, true},  // PORCELAIN_VASE
    {DV::F, DN::SINGULAR, {&DA::RED}, DIT::STRONG, nullptr, false},  // RED_KETTLE
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // SEAT
    {DV::N, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // SMALL_LAMP
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // TABLE
    {DV::N, DN::SINGULAR, {&DA::TEA}, DIT::STRONG, nullptr, true},  // TEA_SET
    {DV::N, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // TELESCOPE
    {DV::M, DN::SINGULAR, {&DA::TIN}, DIT::STRONG, nullptr, true},  // TIN_PLATE
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // UMBRELLA
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // WATCH
    {DV::F, DN::SINGULAR, {&DA::BIG}, DIT::STRONG, nullptr, false},  // BIG_BOX
    {DV::F, DN::SINGULAR, {&DA::BIG, &DA::ROUND}, DIT::STRONG, nullptr, false},  // BIG_ROUND_FLASK
    {DV::F, DN::SINGULAR, {&DA::BLACK}, DIT::STRONG, nullptr, false},  // BLACK_INGREDIENT
    {DV::F, DN::SINGULAR, {&DA::BLACK}, DIT::STRONG, nullptr, false},  // BLACK_LIQUID
    {DV::F, DN::SINGULAR, {&DA::BLUE}, DIT::STRONG, nullptr, false},  // BLUE_LIQUID
    {DV::N, DN::SINGULAR, {}, DIT::STRONG, u"game_protocol_descriptor_in_stand", false},  // BOOK_IN_STAND
    {DV::N, DN::PLURAL, {}, DIT::STRONG, nullptr, false},  // BOOKS
    {DV::N, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // DIARY
    {DV::F, DN::SINGULAR, {&DA::GRAY}, DIT::STRONG, nullptr, false},  // GRAY_INGREDIENT
    {DV::F, DN::SINGULAR, {&DA::GREEN}, DIT::STRONG, nullptr, false},  // GREEN_LIQUID
    {DV::M, DN::SINGULAR, {&DA::LIGHT}, DIT::STRONG, nullptr, false},  // LIGHT_BURNER
    {DV::M, DN::SINGULAR, {&DA::LIGHT_OFF}, DIT::STRONG, nullptr, false},  // LIGHT_OFF_BURNER
    {DV::N, DN::SINGULAR, {&DA::LIGHT}, DIT::STRONG, nullptr, false},  // LIGHT_TUBE
    {DV::F, DN::SINGULAR, {&DA::OBLONG}, DIT::STRONG, nullptr, false},  // OBLONG_FLASK
    {DV::N, DN::SINGULAR, {&DA::OPEN}, DIT::STRONG, nullptr, false},  // OPEN_BOOK
    {DV::F, DN::SINGULAR, {&DA::ORANGE}, DIT::STRONG, nullptr, false},  // ORANGE_LIQUID
    {DV::F, DN::SINGULAR, {&DA::PAPER}, DIT::STRONG, nullptr, true},  // PAPER_BOX
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // PEN
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, u"game_protocol_descriptor_of_boxes", false},  // PILE_OF_BOXES
    {DV::F, DN::SINGULAR, {&DA::ROUND}, DIT::STRONG, nullptr, false},  // ROUND_FLASK
    {DV::F, DN::SINGULAR, {&DA::SMALL}, DIT::STRONG, nullptr, false},  // SMALL_BOX
    {DV::N, DN::SINGULAR, {&DA::SMOKE}, DIT::STRONG, nullptr, false},  // SMOKE_TUBE
    {DV::N, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // TUBE
    {DV::N, DN::PLURAL, {}, DIT::STRONG, u"game_protocol_descriptor_in_stand", false},  // TUBES_IN_STAND
    {DV::F, DN::SINGULAR, {&DA::WHITE}, DIT::STRONG, nullptr, false},  // WHITE_INGREDIENT
    {DV::F, DN::SINGULAR, {&DA::YELLOW}, DIT::STRONG, nullptr, false},  // YELLOW_LIQUID
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // BAG
    {DV::N, DN::SINGULAR, {&DA::BIG}, DIT::STRONG, nullptr, false},  // BIG_BOOK
    {DV::M, DN::SINGULAR, {&DA::BIG}, DIT::STRONG, nullptr, false},  // BIG_GLOBE
    {DV::N, DN::SINGULAR, {&DA::BROWN}, DIT::STRONG, nullptr, false},  // BROWN_BOOK
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // ELEPHANT
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // GIRAFFE
    {DV::N, DN::SINGULAR, {&DA::GRAY}, DIT::STRONG, nullptr, false},  // GRAY_BOOK
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // KABUKI
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // KIMONO
    {DV::F, DN::PLURAL, {}, DIT::STRONG, u"game_protocol_descriptor_in_packages", false},  // LETTERS
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // LION
    {DV::F, DN::SINGULAR, {&DA::AFRICA}, DIT::STRONG, nullptr, false},  // MASK_AFRICA
    {DV::F, DN::SINGULAR, {}, DIT::STRONG, u"game_protocol_descriptor_with_shells", false},  // SHELLS
    {DV::N, DN::SINGULAR, {&DA::SMALL}, DIT::STRONG, nullptr, false},  // SMALL_BOOK
    {DV::M, DN::SINGULAR, {&DA::SMALL}, DIT::STRONG, nullptr, false},  // SMALL_GLOBE
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, u"game_protocol_descriptor_of_books", false},  // PILE_OF_BOOKS
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // STAND_FOR_POSTER
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, u"game_protocol_descriptor_with_maps", false},  // TABLE_WITH_MAPS
    {DV::F, DN::SINGULAR, {&DA::CHINESE}, DIT::STRONG, nullptr, false},  // CHINESE_VASE
    {DV::M, DN::SINGULAR, {}, DIT::STRONG, nullptr, false},  // COMPASS
    {DV::M, DN::SINGULAR, {&DA::TRAVEL}, DIT::STRONG, nullptr, true},  // TRAVEL_HAT
    };
    return table;
}

// Every piece is singular, STRONG and not a compound, so its noun gets no ending in either case;
// article and adjectives alone show the case. Gender belongs to the row and not to the kind of
// furniture: the MEDIUM and BONUS chests of drawers are feminine, the HARD ones neuter.
const std::vector<DEObjectDescriptor>& DEProtocolGenerator::furnitureDescriptors() {
    // Adjectives are spoken in the order listed, size before side. Row order follows the catalogue
    // and not the names: BONUS_CABINET_RIGHT comes after the two BONUS chests of drawers, apart
    // from BONUS_CABINET_LEFT, and sorting the rows would mix up the grammar.
    static const std::vector<DEObjectDescriptor> table{
    {DV::N, DN::SINGULAR, {&DA::BIG, &DA::LEFT}, DIT::STRONG, nullptr, false},  // MEDIUM_BIG_SHELF_LEFT
    {DV::N, DN::SINGULAR, {&DA::BIG, &DA::RIGHT}, DIT::STRONG, nullptr, false},  // MEDIUM_BIG_SHELF_RIGHT
    {DV::F, DN::SINGULAR, {&DA::LEFT}, DIT::STRONG, nullptr, false},  // MEDIUM_CHEST_OF_DRAWERS_LEFT
    {DV::F, DN::SINGULAR, {&DA::RIGHT}, DIT::STRONG, nullptr, false},  // MEDIUM_CHEST_OF_DRAWERS_RIGHT
    {DV::N, DN::SINGULAR, {&DA::SMALL, &DA::LEFT}, DIT::STRONG, nullptr, false},  // MEDIUM_SMALL_SHELF_LEFT
    {DV::N, DN::SINGULAR, {&DA::SMALL, &DA::RIGHT}, DIT::STRONG, nullptr, false},  // MEDIUM_SMALL_SHELF_RIGHT
    {DV::N, DN::SINGULAR, {&DA::BIG, &DA::LEFT}, DIT::STRONG, nullptr, false},  // HARD_BIG_SHELF_LEFT
    {DV::N, DN::SINGULAR, {&DA::BIG, &DA::RIGHT}, DIT::STRONG, nullptr, false},  // HARD_BIG_SHELF_RIGHT
    {DV::M, DN::SINGULAR, {&DA::BIG}, DIT::STRONG, nullptr, false},  // HARD_BIG_TABLE
    {DV::N, DN::SINGULAR, {&DA::LEFT}, DIT::STRONG, nullptr, false},  // HARD_CHEST_OF_DRAWERS_LEFT
    {DV::N, DN::SINGULAR, {&DA::RIGHT}, DIT::STRONG, nullptr, false},  // HARD_CHEST_OF_DRAWERS_RIGHT
    {DV::N, DN::SINGULAR, {&DA::SMALL, &DA::LEFT}, DIT::STRONG, nullptr, false},  // HARD_SMALL_SHELF_LEFT
    {DV::N, DN::SINGULAR, {&DA::SMALL, &DA::RIGHT}, DIT::STRONG, nullptr, false},  // HARD_SMALL_SHELF_RIGHT
    {DV::M, DN::SINGULAR, {&DA::SMALL}, DIT::STRONG, nullptr, false},  // HARD_SMALL_TABLE
    {DV::N, DN::SINGULAR, {&DA::BIG, &DA::LEFT}, DIT::STRONG, nullptr, false},  // BONUS_BIG_SHELF_LEFT
    {DV::N, DN::SINGULAR, {&DA::BIG, &DA::RIGHT}, DIT::STRONG, nullptr, false},  // BONUS_BIG_SHELF_RIGHT
    {DV::M, DN::SINGULAR, {&DA::BIG}, DIT::STRONG, nullptr, false},  // BONUS_BIG_TABLE
    {DV::N, DN::SINGULAR, {&DA::LEFT}, DIT::STRONG, nullptr, false},  // BONUS_CABINET_LEFT
    {DV::F, DN::SINGULAR, {&DA::LEFT}, DIT::STRONG, nullptr, false},  // BONUS_CHEST_OF_DRAWERS_LEFT
    {DV::F, DN::SINGULAR, {&DA::RIGHT}, DIT::STRONG, nullptr, false},  // BONUS_CHEST_OF_DRAWERS_RIGHT
    {DV::N, DN::SINGULAR, {&DA::RIGHT}, DIT::STRONG, nullptr, false},  // BONUS_CABINET_RIGHT
    {DV::M, DN::SINGULAR, {&DA::ROUND}, DIT::STRONG, nullptr, false},  // BONUS_ROUND_TABLE
    {DV::N, DN::SINGULAR, {&DA::SMALL, &DA::LEFT}, DIT::STRONG, nullptr, false},  // BONUS_SMALL_SHELF_LEFT
    {DV::N, DN::SINGULAR, {&DA::SMALL, &DA::RIGHT}, DIT::STRONG, nullptr, false},  // BONUS_SMALL_SHELF_RIGHT
    {DV::M, DN::SINGULAR, {&DA::SMALL}, DIT::STRONG, nullptr, false},  // BONUS_SMALL_TABLE
    };
    return table;
}

// The three rows share one noun and differ just in the adjective, which is why
// getWallTextWithAdjective() can use a fixed key for the noun.
const std::vector<DEObjectDescriptor>& DEProtocolGenerator::wallDescriptors() {
    static const std::vector<DEObjectDescriptor> table{
    {DV::F, DN::SINGULAR, {&DA::LEFT}, DIT::STRONG, nullptr, false},  // LEFT_WALL
    {DV::F, DN::SINGULAR, {&DA::MIDDLE}, DIT::STRONG, nullptr, false},  // MIDDLE_WALL
    {DV::F, DN::SINGULAR, {&DA::RIGHT}, DIT::STRONG, nullptr, false},  // RIGHT_WALL
    };
    return table;
}

// Slots: O object, P preposition, R pronoun, V verb, W furniture or wall.
const std::vector<std::vector<ProtocolGenerator::TextType>>& DEProtocolGenerator::DESentenceDescriptor() {
    // The lambda runs once, on the first call, and the returned reference stays valid for the rest
    // of the program.
    static const std::vector<std::vector<TextType>> table = [] {
        // One string per sentence template, found by the ordinal of Sentence, so a new template
        // needs its string at the matching place. German moves the verb, which these orders spell
        // out: VOPO puts it first, OVPO second, and OPOV last. A relative clause starts at R and
        // closes with its own verb, so OPORPOVV ends with the verb of the clause followed by that
        // of the main sentence. Orders whose name ends in _A have two objects in a row and a
        // single W, where their counterparts have a W for each object.
        static constexpr const char* ORDERS[] = {
    "VOW",  // S1_FW_S_1
    "OVW",  // S1_FW_S_2
    "OWV",  // S1_FW_S_3
    "OPOV",  // S2_FL_S_1
    "OWVOW",  // S2_FW_C_1
    "OOWV",  // S2_FW_C_1_A
    "VOWOW",  // S2_FW_C_2
    "VOOW",  // S2_FW_C_2_A
    "OVWOVW",  // S2_FW_C_3
    "OOVW",  // S2_FW_C_3_A
    "OPORPOVV",  // S3_FL_C_1
    "VOPORPOV",  // S3_FL_C_2
    "OWVOPOV",  // S3_FF_C_1
    "OVPORPOV",  // S3_FL_C_3
    "VOWOVPORPOV",  // S4_FF_C_1
    "OVW",  // A1_FW_S_1
    "VOW",  // A1_FW_S_2
    "VOPO",  // A2_FL_S_1
    "OVPO",  // A2_FL_S_2
    "VOWOW",  // A2_FW_C_1
    "VOOW",  // A2_FW_C_1_A
    "OVWOVW",  // A2_FW_C_2
    "OOVW",  // A2_FW_C_2_A
    "OVPORPOV",  // A3_FL_C_1
    "OVPOOVW",  // A3_FF_C_1
    "VOPORPOV",  // A3_FL_C_2
        };
        std::vector<std::vector<TextType>> out;
        for (const char* order : ORDERS) {
            std::vector<TextType> types;
            // Translates one letter into one slot, keeping the order. W has no test of its own:
            // any letter other than O, P, R and V becomes a furniture or wall slot, so a mistyped
            // letter changes the sentence without an error.
            for (const char* c = order; *c != 0; ++c)
                types.push_back(*c == 'O'   ? TextType::Object
                                : *c == 'P' ? TextType::Preposition
                                : *c == 'R' ? TextType::Pronoun
                                : *c == 'V' ? TextType::Verb
                                            : TextType::Furniture_Wall);
            out.push_back(std::move(types));
        }
        return out;
    }();
    return table;
}

// The sentences that make up each protocol text, with the objects they speak about. Objects are
// numbered from 0 within one text, and a number that returns in a later sentence means the same
// object again, which is how one sentence builds on another.
const std::vector<ProtocolGenerator::TableTextDescriptor>& DEProtocolGenerator::DETextDescriptor() {
    using S = Sentence;
    // A row holds a count and then its sentences; the count covers those before the _A entries,
    // which stand at the end. Each sentence has one object number per slot of its order, so the
    // two tables must change together. For S3_FL_C_1, OPORPOVV with 0, 0, 1, 1, 1, 2, 1, 0 reads:
    // object 0, its preposition, object 1, the pronoun for 1, the preposition of 1, object 2, the
    // verb of 1, the verb of 0.
    static const std::vector<TableTextDescriptor> table{
    {1, {{S::S2_FL_S_1, {0, 0, 1, 0}}}},
    {1, {{S::S3_FL_C_1, {0, 0, 1, 1, 1, 2, 1, 0}}}},
    {2, {{S::S2_FL_S_1, {0, 0, 1, 0}}, {S::A3_FL_C_1, {2, 2, 2, 3, 3, 3, 0, 3}}}},
    {3, {{S::S2_FL_S_1, {0, 0, 1, 0}}, {S::A1_FW_S_1, {2, 2, 2}}, {S::A2_FL_S_1, {3, 3, 3, 0}}}},
    {2, {{S::S1_FW_S_1, {0, 0, 0}}, {S::A3_FF_C_1, {1, 1, 1, 2, 3, 3, 3}}}},
    {3, {{S::S1_FW_S_2, {0, 0, 0}}, {S::A1_FW_S_1, {1, 1, 1}}, {S::A2_FW_C_1, {2, 2, 2, 3, 3}}, {S::A2_FW_C_1_A, {2, 2, 3, 2}}}},
    {2, {{S::S3_FL_C_2, {0, 0, 0, 1, 1, 1, 2, 1}}, {S::A3_FL_C_1, {2, 2, 2, 3, 3, 3, 4, 3}}}},
    {3, {{S::S2_FL_S_1, {0, 0, 1, 0}}, {S::A1_FW_S_1, {2, 2, 2}}, {S::A3_FL_C_1, {3, 3, 3, 4, 4, 4, 0, 4}}}},
    {3, {{S::S1_FW_S_1, {0, 0, 0}}, {S::A3_FL_C_1, {1, 1, 1, 2, 2, 2, 3, 2}}, {S::A1_FW_S_2, {4, 4, 4}}}},
    {3, {{S::S2_FW_C_1, {0, 0, 0, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A1_FW_S_1, {4, 4, 4}}, {S::S2_FW_C_1_A, {0, 1, 0, 0}}}},
    {3, {{S::S1_FW_S_3, {0, 0, 0}}, {S::A2_FW_C_2, {1, 1, 1, 2, 2, 2}}, {S::A2_FW_C_1, {3, 3, 3, 4, 4}}, {S::A2_FW_C_1_A, {3, 3, 4, 3}}, {S::A2_FW_C_2_A, {1, 2, 1, 1}}}},
    {3, {{S::S3_FL_C_3, {0, 0, 0, 1, 1, 1, 2, 1}}, {S::A2_FL_S_2, {3, 3, 3, 4}}, {S::A2_FL_S_1, {5, 5, 5, 2}}}},
    {3, {{S::S3_FL_C_2, {0, 0, 0, 1, 1, 1, 2, 1}}, {S::A1_FW_S_1, {3, 3, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 2, 5}}}},
    {3, {{S::S2_FW_C_1, {0, 0, 0, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 3, 5}}, {S::S2_FW_C_1_A, {0, 1, 0, 0}}}},
    {3, {{S::S1_FW_S_2, {0, 0, 0}}, {S::A3_FL_C_1, {1, 1, 1, 2, 2, 2, 3, 2}}, {S::A2_FW_C_1, {4, 4, 4, 5, 5}}, {S::A2_FW_C_1_A, {4, 4, 5, 4}}}},
    {3, {{S::S3_FF_C_1, {0, 0, 0, 1, 1, 2, 1}}, {S::A1_FW_S_1, {3, 3, 3}}, {S::A2_FW_C_2, {4, 4, 4, 5, 5, 5}}, {S::A2_FW_C_2_A, {4, 5, 4, 4}}}},
    {3, {{S::S2_FW_C_3, {0, 0, 0, 1, 1, 1}}, {S::A2_FW_C_2, {2, 2, 2, 3, 3, 3}}, {S::A2_FW_C_1, {4, 4, 4, 5, 5}}, {S::S2_FW_C_3_A, {0, 1, 0, 0}}, {S::A2_FW_C_1_A, {4, 4, 5, 4}}, {S::A2_FW_C_2_A, {2, 3, 2, 2}}}},
    {3, {{S::S2_FL_S_1, {0, 0, 1, 0}}, {S::A3_FL_C_1, {2, 2, 2, 1, 1, 1, 3, 1}}, {S::A3_FL_C_2, {4, 4, 4, 5, 5, 5, 6, 5}}}},
    {3, {{S::S3_FL_C_1, {0, 0, 1, 1, 1, 2, 1, 0}}, {S::A1_FW_S_1, {3, 3, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 6, 5}}}},
    {3, {{S::S4_FF_C_1, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 2}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 3, 5}}, {S::A1_FW_S_1, {6, 6, 6}}}},
    {3, {{S::S3_FL_C_3, {0, 0, 0, 1, 1, 1, 2, 1}}, {S::A2_FW_C_2, {3, 3, 3, 4, 4, 4}}, {S::A3_FF_C_1, {5, 5, 5, 1, 6, 6, 6}}, {S::A2_FW_C_2_A, {3, 4, 3, 3}}}},
    {4, {{S::S1_FW_S_3, {0, 0, 0}}, {S::A2_FW_C_2, {1, 1, 1, 2, 2, 2}}, {S::A3_FL_C_2, {3, 3, 3, 4, 4, 4, 5, 4}}, {S::A1_FW_S_1, {6, 6, 6}}, {S::A2_FW_C_2_A, {1, 2, 1, 1}}}},
    {4, {{S::S2_FW_C_2, {0, 0, 0, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A1_FW_S_1, {4, 4, 4}}, {S::A2_FW_C_2, {5, 5, 5, 6, 6, 6}}, {S::S2_FW_C_2_A, {0, 0, 1, 0}}, {S::A2_FW_C_2_A, {5, 6, 5, 5}}}},
    {4, {{S::S2_FW_C_3, {0, 0, 0, 1, 1, 1}}, {S::A1_FW_S_1, {2, 2, 2}}, {S::A2_FW_C_2, {3, 3, 3, 4, 4, 4}}, {S::A2_FW_C_1, {5, 5, 5, 6, 6}}, {S::S2_FW_C_3_A, {0, 1, 0, 0}}, {S::A2_FW_C_1_A, {5, 5, 6, 5}}, {S::A2_FW_C_2_A, {3, 4, 3, 3}}}},
    {4, {{S::S3_FL_C_1, {0, 0, 1, 1, 1, 2, 1, 0}}, {S::A2_FL_S_2, {3, 3, 3, 4}}, {S::A3_FL_C_1, {5, 5, 5, 2, 2, 2, 6, 2}}, {S::A3_FL_C_2, {7, 7, 7, 6, 6, 6, 3, 6}}}},
    {4, {{S::S3_FL_C_2, {0, 0, 0, 1, 1, 1, 2, 1}}, {S::A3_FL_C_1, {3, 3, 3, 4, 4, 4, 7, 4}}, {S::A1_FW_S_1, {5, 5, 5}}, {S::A3_FL_C_2, {6, 6, 6, 2, 2, 2, 7, 2}}}},
    {4, {{S::S4_FF_C_1, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 2}}, {S::A2_FL_S_2, {4, 4, 4, 5}}, {S::A3_FL_C_1, {6, 6, 6, 5, 5, 5, 1, 5}}, {S::A1_FW_S_1, {7, 7, 7}}}},
    {5, {{S::S2_FW_C_1, {0, 0, 0, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 6, 5}}, {S::A2_FL_S_2, {6, 6, 6, 3}}, {S::A1_FW_S_2, {7, 7, 7}}, {S::S2_FW_C_1_A, {0, 1, 0, 0}}}},
    {4, {{S::S2_FW_C_3, {0, 0, 0, 1, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A2_FW_C_2, {4, 4, 4, 5, 5, 5}}, {S::A3_FL_C_2, {6, 6, 6, 3, 3, 3, 7, 3}}, {S::S2_FW_C_3_A, {0, 1, 0, 0}}, {S::A2_FW_C_2_A, {4, 5, 4, 4}}}},
    {4, {{S::S2_FW_C_2, {0, 0, 0, 1, 1}}, {S::A3_FL_C_1, {2, 2, 2, 3, 3, 3, 4, 3}}, {S::A1_FW_S_1, {5, 5, 5}}, {S::A2_FW_C_1, {6, 6, 6, 7, 7}}, {S::S2_FW_C_2_A, {0, 0, 1, 0}}, {S::A2_FW_C_1_A, {6, 6, 7, 6}}}},
    {4, {{S::S3_FF_C_1, {0, 0, 0, 1, 1, 2, 1}}, {S::A1_FW_S_1, {3, 3, 3}}, {S::A2_FW_C_2, {4, 4, 4, 5, 5, 5}}, {S::A2_FW_C_1, {6, 6, 6, 7, 7}}, {S::A2_FW_C_2_A, {4, 5, 4, 4}}, {S::A2_FW_C_1_A, {6, 6, 7, 6}}}},
    {5, {{S::S2_FW_C_1, {0, 0, 0, 1, 1}}, {S::A1_FW_S_1, {2, 2, 2}}, {S::A2_FW_C_2, {3, 3, 3, 4, 4, 4}}, {S::A1_FW_S_1, {5, 5, 5}}, {S::A2_FW_C_1, {6, 6, 6, 7, 7}}, {S::S2_FW_C_1_A, {0, 1, 0, 0}}, {S::A2_FW_C_2_A, {3, 4, 3, 3}}, {S::A2_FW_C_1_A, {6, 6, 7, 6}}}},
    };
    return table;
}

// German says "auf" for lying on a table but "an" for hanging on a wall, so ON needs a second text
// for walls.
ruv::String DEProtocolGenerator::getWallPreposition(ProtocolTextLookup& screen) {
    return screen.getText(Preposition::ON.getResourcePath() + u"_2");
}

const std::vector<ProtocolGenerator::TextType>& DEProtocolGenerator::getTextTypesBySentence(
    const Sentence& sentence) const {
    // at() throws std::out_of_range when a Sentence has no order in the table, instead of reading
    // past its end.
    return DESentenceDescriptor().at(static_cast<size_t>(sentence.ordinal()));
}

const ProtocolGenerator::TextDescriptor& DEProtocolGenerator::getTextDescriptor(const ProtocolText& text) const {
    // A ProtocolText added without a row fails here with std::out_of_range.
    return DETextDescriptor().at(static_cast<size_t>(text.ordinal()));
}

// Joins article, adjectives and the word for wall. With ON and LEFT_WALL the case is 3 and the
// gender feminine, so article and adjective ending both use "_f_d_3", as in "der linken Wand". No
// noun ending is asked for: a STRONG singular noun would get an empty one.
ruv::String DEProtocolGenerator::getWallTextWithAdjective(ProtocolTextLookup& screen,
                                                          const AbstractObjectDescriptor& descriptor,
                                                          const Preposition& preposition) {
    // The interface passes the base type, but article and endings exist only in the German
    // descriptor. A descriptor of another language throws std::bad_cast here.
    const auto& de = dynamic_cast<const DEObjectDescriptor&>(descriptor);
    // The space after the article is added by hand, while the adjective text already ends in one,
    // so the noun follows without a separator.
    return de.getClauseText(screen, preposition) + u" " + de.getAdjectiveTextByPreposition(screen, preposition) +
           screen.getText(ruv::String(u"game_protocol_wall"));
}

// Puts the article in front and leaves the rest of the phrase to
// getInflectionObjectTextWithAdjective(). The same preposition goes to both, because article,
// adjectives and noun have to agree in case.
ruv::String DEProtocolGenerator::getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                                            const Preposition& preposition,
                                                            const AbstractObjectDescriptor& descriptor) {
    const auto& de = dynamic_cast<const DEObjectDescriptor&>(descriptor);
    return de.getClauseText(screen, preposition) + u" " +
           getInflectionObjectTextWithAdjective(screen, object.getTextPath(), de, preposition);
}

// Differs from the object version just in where the key of the noun comes from, so a change to the
// phrase order has to be made in both.
ruv::String DEProtocolGenerator::getFurnitureTextWithAdjective(ProtocolTextLookup& screen,
                                                               const FurnitureType& furniture,
                                                               const Preposition& preposition,
                                                               const AbstractObjectDescriptor& descriptor) {
    const auto& de = dynamic_cast<const DEObjectDescriptor&>(descriptor);
    return de.getClauseText(screen, preposition) + u" " +
           getInflectionObjectTextWithAdjective(screen, furniture.getTextResource(), de, preposition);
}

// Builds everything after the article: adjectives or compound part, noun, ending and trailing
// description. PAPER_DRAKE shows the compound path: if its noun is Drache and the case is 3, WEAK
// gives "n" after the vowel, and Papier joined with Drache becomes Papierdrachen.
ruv::String DEProtocolGenerator::getInflectionObjectTextWithAdjective(ProtocolTextLookup& screen,
                                                                      const ruv::String& textPath,
                                                                      const DEObjectDescriptor& descriptor,
                                                                      const Preposition& preposition) {
    // The noun has to be looked up before its ending is known, since the ending depends on the
    // last letter of the translated word and not on the key.
    const ruv::String noun = screen.getText(textPath);
    const ruv::String ending = descriptor.getVerbalEnding(noun, preposition);
    // In a compound the first part is not declined, so the adjective endings are skipped and the
    // ending goes on the joined word. The case still shows in the article and in that ending.
    if (descriptor.isKomposita())
        return getKompositaObjectText(screen, noun, descriptor) + ending + descriptor.getNextDescriptionText(screen);
    // The ending must come before the trailing description, because it belongs to the noun: for
    // PILE_OF_BOXES the pile is declined, not the boxes. Nothing is put between ending and
    // description, so a space there has to come from the description text.
    return descriptor.getAdjectiveTextByPreposition(screen, preposition) + noun + ending +
           descriptor.getNextDescriptionText(screen);
}

// Joins the first adjective and the noun into one German word, without a space or an adjective
// ending. Further adjectives would be dropped, so a compound row should list exactly one.
ruv::String DEProtocolGenerator::getKompositaObjectText(ProtocolTextLookup& screen, const ruv::String& noun,
                                                        const DEObjectDescriptor& descriptor) {
    // at(0) throws std::out_of_range if a row has the compound flag but no adjective.
    const ruv::String first = descriptor.getAdjectives().at(0)->getAdjectiveTypeText(screen);
    // German writes a compound with one capital, at its start: "papier" and "Drache" become
    // "Papierdrache". Both letters are set here, so the result does not depend on how the two
    // texts are capitalised.
    return firstCharTo(first, true) + firstCharTo(noun, false);
}

}  // namespace velmoria::games::protocol
