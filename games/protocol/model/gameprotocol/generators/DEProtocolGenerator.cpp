#include "games/protocol/model/gameprotocol/generators/DEProtocolGenerator.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

namespace velmoria::games::protocol {

namespace {
using V = AbstractObjectDescriptor::Voice;
using N = AbstractObjectDescriptor::NounType;
using A = AbstractObjectDescriptor::Adjective;
using IT = DEObjectDescriptor::InflectionType;

ruv::String firstCharTo(const ruv::String& text, bool upper) {
    if (text.isEmpty()) return text;
    const ruv::String first = text.substring(0, 1);
    return (upper ? first.toUpperCase() : first.toLowerCase()) + text.substring(1);
}
}  // namespace

const std::vector<DEObjectDescriptor>& DEProtocolGenerator::objectDescriptors() {
    static const std::vector<DEObjectDescriptor> table{
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // ANGEL
    {V::M, N::SINGULAR, {&A::FOR_DOLL}, IT::STRONG, nullptr, true},  // BABY_CARRIAGE
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // BAG_OF_MARBLES
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // BEAR
    {V::F, N::SINGULAR, {&A::BIG}, IT::STRONG, nullptr, false},  // BIG_DOLL
    {V::N, N::SINGULAR, {&A::BLUE}, IT::STRONG, nullptr, false},  // BLUE_CAR
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // BOWLING
    {V::M, N::SINGULAR, {&A::COLOR}, IT::STRONG, nullptr, false},  // COLOR_BALL
    {V::F, N::PLURAL, {}, IT::STRONG, nullptr, false},  // CUBES_TOY
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // DEVIL
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // DOG
    {V::N, N::SINGULAR, {&A::FOR_DOLL}, IT::STRONG, nullptr, true},  // DOLLHOUSE
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // DRUM
    {V::M, N::SINGULAR, {&A::FOOTBALL}, IT::STRONG, nullptr, true},  // FOOTBALL
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // HEN
    {V::F, N::PLURAL, {}, IT::STRONG, nullptr, false},  // INK_STAMPS
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // NICHOLAS
    {V::M, N::SINGULAR, {}, IT::WEAK, nullptr, false},  // SOLDIER
    {V::M, N::SINGULAR, {&A::PAPER}, IT::WEAK, nullptr, true},  // PAPER_DRAKE
    {V::F, N::SINGULAR, {&A::PULL}, IT::STRONG, nullptr, true},  // PULL_DUCK
    {V::F, N::SINGULAR, {&A::RAG}, IT::STRONG, nullptr, true},  // RAG_DOLL
    {V::N, N::SINGULAR, {&A::RED}, IT::STRONG, nullptr, false},  // RED_CAR
    {V::N, N::SINGULAR, {&A::ROCK}, IT::STRONG, nullptr, true},  // ROCK_HORSE
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // ROOSTER
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // SLINGSHOT
    {V::F, N::SINGULAR, {&A::SMALL}, IT::STRONG, nullptr, false},  // SMALL_DOLL
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // TRAIN
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // WHIPPING_TOP
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // WHISTLE
    {V::N, N::SINGULAR, {&A::WOODEN}, IT::STRONG, nullptr, true},  // WOODEN_HORSE
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // BIG_LAMP
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // BOWL
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // BOX_WITH_JEWELERY
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // CAMERA
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // CHAIR
    {V::M, N::SINGULAR, {&A::CHESS}, IT::STRONG, nullptr, true},  // CHESS_TABLE
    {V::F, N::SINGULAR, {&A::COINS}, IT::STRONG, nullptr, true},  // COLLECTION_OF_COINS
    {V::F, N::SINGULAR, {&A::CUCKOO}, IT::STRONG, nullptr, true},  // CUCKOO_CLOCK
    {V::F, N::SINGULAR, {&A::GLASS}, IT::STRONG, nullptr, true},  // GLASS_VASE
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // GLOBUS
    {V::F, N::SINGULAR, {}, IT::STRONG, u"game_protocol_descriptor_and_panda", false},  // LADY_AND_PANDA
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // LANDSCAPE
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // MIRROR
    {V::F, N::PLURAL, {}, IT::STRONG, nullptr, false},  // PEARLS
    {V::F, N::SINGULAR, {&A::PENDULUM}, IT::STRONG, nullptr, true},  // PENDULUM_CLOCK
    {V::F, N::SINGULAR, {&A::PORCELAIN}, IT::STRONG, nullptr, true},  // PORCELAIN_MUG
    {V::M, N::SINGULAR, {&A::PORCELAIN}, IT::STRONG, nullptr, true},  // PORCELAIN_PLATE
    {V::M, N::SINGULAR, {&A::PORCELAIN}, IT::STRONG, nullptr, true},  // PORCELAIN_POTTY
    {V::F, N::SINGULAR, {&A::PORCELAIN}, IT::STRONG, nullptr, true},  // PORCELAIN_STATUETTE
    {V::F, N::SINGULAR, {&A::PORCELAIN}, IT::STRONG, nullptr, true},  // PORCELAIN_VASE
    {V::F, N::SINGULAR, {&A::RED}, IT::STRONG, nullptr, false},  // RED_KETTLE
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // SEAT
    {V::N, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // SMALL_LAMP
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // TABLE
    {V::N, N::SINGULAR, {&A::TEA}, IT::STRONG, nullptr, true},  // TEA_SET
    {V::N, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // TELESCOPE
    {V::M, N::SINGULAR, {&A::TIN}, IT::STRONG, nullptr, true},  // TIN_PLATE
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // UMBRELLA
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // WATCH
    {V::F, N::SINGULAR, {&A::BIG}, IT::STRONG, nullptr, false},  // BIG_BOX
    {V::F, N::SINGULAR, {&A::BIG, &A::ROUND}, IT::STRONG, nullptr, false},  // BIG_ROUND_FLASK
    {V::F, N::SINGULAR, {&A::BLACK}, IT::STRONG, nullptr, false},  // BLACK_INGREDIENT
    {V::F, N::SINGULAR, {&A::BLACK}, IT::STRONG, nullptr, false},  // BLACK_LIQUID
    {V::F, N::SINGULAR, {&A::BLUE}, IT::STRONG, nullptr, false},  // BLUE_LIQUID
    {V::N, N::SINGULAR, {}, IT::STRONG, u"game_protocol_descriptor_in_stand", false},  // BOOK_IN_STAND
    {V::N, N::PLURAL, {}, IT::STRONG, nullptr, false},  // BOOKS
    {V::N, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // DIARY
    {V::F, N::SINGULAR, {&A::GRAY}, IT::STRONG, nullptr, false},  // GRAY_INGREDIENT
    {V::F, N::SINGULAR, {&A::GREEN}, IT::STRONG, nullptr, false},  // GREEN_LIQUID
    {V::M, N::SINGULAR, {&A::LIGHT}, IT::STRONG, nullptr, false},  // LIGHT_BURNER
    {V::M, N::SINGULAR, {&A::LIGHT_OFF}, IT::STRONG, nullptr, false},  // LIGHT_OFF_BURNER
    {V::N, N::SINGULAR, {&A::LIGHT}, IT::STRONG, nullptr, false},  // LIGHT_TUBE
    {V::F, N::SINGULAR, {&A::OBLONG}, IT::STRONG, nullptr, false},  // OBLONG_FLASK
    {V::N, N::SINGULAR, {&A::OPEN}, IT::STRONG, nullptr, false},  // OPEN_BOOK
    {V::F, N::SINGULAR, {&A::ORANGE}, IT::STRONG, nullptr, false},  // ORANGE_LIQUID
    {V::F, N::SINGULAR, {&A::PAPER}, IT::STRONG, nullptr, true},  // PAPER_BOX
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // PEN
    {V::M, N::SINGULAR, {}, IT::STRONG, u"game_protocol_descriptor_of_boxes", false},  // PILE_OF_BOXES
    {V::F, N::SINGULAR, {&A::ROUND}, IT::STRONG, nullptr, false},  // ROUND_FLASK
    {V::F, N::SINGULAR, {&A::SMALL}, IT::STRONG, nullptr, false},  // SMALL_BOX
    {V::N, N::SINGULAR, {&A::SMOKE}, IT::STRONG, nullptr, false},  // SMOKE_TUBE
    {V::N, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // TUBE
    {V::N, N::PLURAL, {}, IT::STRONG, u"game_protocol_descriptor_in_stand", false},  // TUBES_IN_STAND
    {V::F, N::SINGULAR, {&A::WHITE}, IT::STRONG, nullptr, false},  // WHITE_INGREDIENT
    {V::F, N::SINGULAR, {&A::YELLOW}, IT::STRONG, nullptr, false},  // YELLOW_LIQUID
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // BAG
    {V::N, N::SINGULAR, {&A::BIG}, IT::STRONG, nullptr, false},  // BIG_BOOK
    {V::M, N::SINGULAR, {&A::BIG}, IT::STRONG, nullptr, false},  // BIG_GLOBE
    {V::N, N::SINGULAR, {&A::BROWN}, IT::STRONG, nullptr, false},  // BROWN_BOOK
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // ELEPHANT
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // GIRAFFE
    {V::N, N::SINGULAR, {&A::GRAY}, IT::STRONG, nullptr, false},  // GRAY_BOOK
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // KABUKI
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // KIMONO
    {V::F, N::PLURAL, {}, IT::STRONG, u"game_protocol_descriptor_in_packages", false},  // LETTERS
    {V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // LION
    {V::F, N::SINGULAR, {&A::AFRICA}, IT::STRONG, nullptr, false},  // MASK_AFRICA
    {V::F, N::SINGULAR, {}, IT::STRONG, u"game_protocol_descriptor_with_shells", false},  // SHELLS
    {V::N, N::SINGULAR, {&A::SMALL}, IT::STRONG, nullptr, false},  // SMALL_BOOK
    {V::M, N::SINGULAR, {&A::SMALL}, IT::STRONG, nullptr, false},  // SMALL_GLOBE
    {V::M, N::SINGULAR, {}, IT::STRONG, u"game_protocol_descriptor_of_books", false},  // PILE_OF_BOOKS
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // STAND_FOR_POSTER
    {V::M, N::SINGULAR, {}, IT::STRONG, u"game_protocol_descriptor_with_maps", false},  // TABLE_WITH_MAPS
    {V::F, N::SINGULAR, {&A::CHINESE}, IT::STRONG, nullptr, false},  // CHINESE_VASE
    {V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false},  // COMPASS
    {V::M, N::SINGULAR, {&A::TRAVEL}, IT::STRONG, nullptr, true},  // TRAVEL_HAT
    };
    return table;
}

const std::vector<DEObjectDescriptor>& DEProtocolGenerator::furnitureDescriptors() {
    static const std::vector<DEObjectDescriptor> table{
    {V::N, N::SINGULAR, {&A::BIG, &A::LEFT}, IT::STRONG, nullptr, false},  // MEDIUM_BIG_SHELF_LEFT
    {V::N, N::SINGULAR, {&A::BIG, &A::RIGHT}, IT::STRONG, nullptr, false},  // MEDIUM_BIG_SHELF_RIGHT
    {V::F, N::SINGULAR, {&A::LEFT}, IT::STRONG, nullptr, false},  // MEDIUM_CHEST_OF_DRAWERS_LEFT
    {V::F, N::SINGULAR, {&A::RIGHT}, IT::STRONG, nullptr, false},  // MEDIUM_CHEST_OF_DRAWERS_RIGHT
    {V::N, N::SINGULAR, {&A::SMALL, &A::LEFT}, IT::STRONG, nullptr, false},  // MEDIUM_SMALL_SHELF_LEFT
    {V::N, N::SINGULAR, {&A::SMALL, &A::RIGHT}, IT::STRONG, nullptr, false},  // MEDIUM_SMALL_SHELF_RIGHT
    {V::N, N::SINGULAR, {&A::BIG, &A::LEFT}, IT::STRONG, nullptr, false},  // HARD_BIG_SHELF_LEFT
    {V::N, N::SINGULAR, {&A::BIG, &A::RIGHT}, IT::STRONG, nullptr, false},  // HARD_BIG_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::BIG}, IT::STRONG, nullptr, false},  // HARD_BIG_TABLE
    {V::N, N::SINGULAR, {&A::LEFT}, IT::STRONG, nullptr, false},  // HARD_CHEST_OF_DRAWERS_LEFT
    {V::N, N::SINGULAR, {&A::RIGHT}, IT::STRONG, nullptr, false},  // HARD_CHEST_OF_DRAWERS_RIGHT
    {V::N, N::SINGULAR, {&A::SMALL, &A::LEFT}, IT::STRONG, nullptr, false},  // HARD_SMALL_SHELF_LEFT
    {V::N, N::SINGULAR, {&A::SMALL, &A::RIGHT}, IT::STRONG, nullptr, false},  // HARD_SMALL_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::SMALL}, IT::STRONG, nullptr, false},  // HARD_SMALL_TABLE
    {V::N, N::SINGULAR, {&A::BIG, &A::LEFT}, IT::STRONG, nullptr, false},  // BONUS_BIG_SHELF_LEFT
    {V::N, N::SINGULAR, {&A::BIG, &A::RIGHT}, IT::STRONG, nullptr, false},  // BONUS_BIG_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::BIG}, IT::STRONG, nullptr, false},  // BONUS_BIG_TABLE
    {V::N, N::SINGULAR, {&A::LEFT}, IT::STRONG, nullptr, false},  // BONUS_CABINET_LEFT
    {V::F, N::SINGULAR, {&A::LEFT}, IT::STRONG, nullptr, false},  // BONUS_CHEST_OF_DRAWERS_LEFT
    {V::F, N::SINGULAR, {&A::RIGHT}, IT::STRONG, nullptr, false},  // BONUS_CHEST_OF_DRAWERS_RIGHT
    {V::N, N::SINGULAR, {&A::RIGHT}, IT::STRONG, nullptr, false},  // BONUS_CABINET_RIGHT
    {V::M, N::SINGULAR, {&A::ROUND}, IT::STRONG, nullptr, false},  // BONUS_ROUND_TABLE
    {V::N, N::SINGULAR, {&A::SMALL, &A::LEFT}, IT::STRONG, nullptr, false},  // BONUS_SMALL_SHELF_LEFT
    {V::N, N::SINGULAR, {&A::SMALL, &A::RIGHT}, IT::STRONG, nullptr, false},  // BONUS_SMALL_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::SMALL}, IT::STRONG, nullptr, false},  // BONUS_SMALL_TABLE
    };
    return table;
}

const std::vector<DEObjectDescriptor>& DEProtocolGenerator::wallDescriptors() {
    static const std::vector<DEObjectDescriptor> table{
    {V::F, N::SINGULAR, {&A::LEFT}, IT::STRONG, nullptr, false},  // LEFT_WALL
    {V::F, N::SINGULAR, {&A::MIDDLE}, IT::STRONG, nullptr, false},  // MIDDLE_WALL
    {V::F, N::SINGULAR, {&A::RIGHT}, IT::STRONG, nullptr, false},  // RIGHT_WALL
    };
    return table;
}

// Slots: O object, P preposition, R pronoun, V verb, W furniture or wall.
const std::vector<std::vector<ProtocolGenerator::TextType>>& DEProtocolGenerator::DESentenceDescriptor() {
    static const std::vector<std::vector<TextType>> table = [] {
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

const std::vector<ProtocolGenerator::TableTextDescriptor>& DEProtocolGenerator::DETextDescriptor() {
    using S = Sentence;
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

ruv::String DEProtocolGenerator::getWallPreposition(ProtocolTextLookup& screen) {
    return screen.getText(Preposition::ON.getResourcePath() + u"_2");
}

const std::vector<ProtocolGenerator::TextType>& DEProtocolGenerator::getTextTypesBySentence(
    const Sentence& sentence) const {
    return DESentenceDescriptor().at(static_cast<size_t>(sentence.ordinal()));
}

const ProtocolGenerator::TextDescriptor& DEProtocolGenerator::getTextDescriptor(const ProtocolText& text) const {
    return DETextDescriptor().at(static_cast<size_t>(text.ordinal()));
}

ruv::String DEProtocolGenerator::getWallTextWithAdjective(ProtocolTextLookup& screen,
                                                          const AbstractObjectDescriptor& descriptor,
                                                          const Preposition& preposition) {
    const auto& de = dynamic_cast<const DEObjectDescriptor&>(descriptor);
    return de.getClauseText(screen, preposition) + u" " + de.getAdjectiveTextByPreposition(screen, preposition) +
           screen.getText(ruv::String(u"game_protocol_wall"));
}

ruv::String DEProtocolGenerator::getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                                            const Preposition& preposition,
                                                            const AbstractObjectDescriptor& descriptor) {
    const auto& de = dynamic_cast<const DEObjectDescriptor&>(descriptor);
    return de.getClauseText(screen, preposition) + u" " +
           getInflectionObjectTextWithAdjective(screen, object.getTextPath(), de, preposition);
}

ruv::String DEProtocolGenerator::getFurnitureTextWithAdjective(ProtocolTextLookup& screen,
                                                               const FurnitureType& furniture,
                                                               const Preposition& preposition,
                                                               const AbstractObjectDescriptor& descriptor) {
    const auto& de = dynamic_cast<const DEObjectDescriptor&>(descriptor);
    return de.getClauseText(screen, preposition) + u" " +
           getInflectionObjectTextWithAdjective(screen, furniture.getTextResource(), de, preposition);
}

ruv::String DEProtocolGenerator::getInflectionObjectTextWithAdjective(ProtocolTextLookup& screen,
                                                                      const ruv::String& textPath,
                                                                      const DEObjectDescriptor& descriptor,
                                                                      const Preposition& preposition) {
    const ruv::String noun = screen.getText(textPath);
    const ruv::String ending = descriptor.getVerbalEnding(noun, preposition);
    if (descriptor.isKomposita())
        return getKompositaObjectText(screen, noun, descriptor) + ending + descriptor.getNextDescriptionText(screen);
    return descriptor.getAdjectiveTextByPreposition(screen, preposition) + noun + ending +
           descriptor.getNextDescriptionText(screen);
}

ruv::String DEProtocolGenerator::getKompositaObjectText(ProtocolTextLookup& screen, const ruv::String& noun,
                                                        const DEObjectDescriptor& descriptor) {
    const ruv::String first = descriptor.getAdjectives().at(0)->getAdjectiveTypeText(screen);
    return firstCharTo(first, true) + firstCharTo(noun, false);
}

}  // namespace velmoria::games::protocol
