/*
 * Supplies the Slovak word tables and puts together the declined names of objects, furniture and
 * walls. A name starts with the adjectives from the descriptor; objects and furniture then go
 * through getObjectTextByPreposition, which adjusts the stem and adds the ending, while walls use
 * one fixed noun. The same preposition is passed to the adjective and the noun part, which keeps
 * their cases in agreement. The tables are built once and only read afterwards, and the text
 * methods keep no state between calls.
 */
#include "games/protocol/model/gameprotocol/generators/SKProtocolGenerator.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

namespace velmoria::games::protocol {

namespace {
using SV = AbstractObjectDescriptor::Voice;
using SN = AbstractObjectDescriptor::NounType;
using SA = AbstractObjectDescriptor::Adjective;
using SAI = SKObjectDescriptor::AdjectiveInflection;
using SIT = SKObjectDescriptor::InflectionType;
}  // namespace

// The table lives until the program exits, so callers may hold on to the reference. A row has no
// key of its own: only its position, echoed by the trailing comment, ties it to an object. A new
// row therefore has to go in at the same place as in the catalogue, since one inserted too early
// shifts the grammar of all the objects after it.
const std::vector<SKObjectDescriptor>& SKProtocolGenerator::objectDescriptors() {
    // Columns are voice, number, adjectives, adjective pattern, noun pattern and the path of a
    // text that follows the noun. Voice and number describe the Slovak word, not the English name,
    // which is why WATCH and CUCKOO_CLOCK are plural. The adjective pattern is null exactly where
    // the adjective list is empty. It belongs to the row, not to the adjective: LIGHT goes with
    // PAVI_R for LIGHT_BURNER but with MATKIN for LIGHT_TUBE. The vector copies its rows from an
    // initializer list, so the descriptor must stay copyable.
    static const std::vector<SKObjectDescriptor> table{
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::CHLAP, nullptr},  // ANGEL
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::DUB, nullptr},  // BABY_CARRIAGE
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::STROM, u"game_protocol_descriptor_bag_of_marbles"},  // BAG_OF_MARBLES
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::CHLAP, nullptr},  // BEAR
    {SV::F, SN::SINGULAR, {&SA::BIG}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BIG_DOLL
    {SV::N, SN::SINGULAR, {&SA::BLUE}, &SAI::PEKNY, SIT::MESTO, nullptr},  // BLUE_CAR
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::STROM, nullptr},  // BOWLING
    {SV::F, SN::SINGULAR, {&SA::COLOR}, &SAI::PEKNY, SIT::ZENA, nullptr},  // COLOR_BALL
    {SV::F, SN::PLURAL, {}, nullptr, SIT::ZENA, nullptr},  // CUBES_TOY
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::CHLAP, nullptr},  // DEVIL
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::CHLAP, nullptr},  // DOG
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::STROM, u"game_protocol_descriptor_dollhouse"},  // DOLLHOUSE
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::DUB, nullptr},  // DRUM
    {SV::F, SN::SINGULAR, {&SA::FOOTBALL}, &SAI::PEKNY, SIT::ZENA, nullptr},  // FOOTBALL
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // HEN
    {SV::F, SN::PLURAL, {}, nullptr, SIT::ZENA, nullptr},  // INK_STAMPS
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::CHLAP, nullptr},  // NICHOLAS
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::CHLAP, nullptr},  // SOLDIER
    {SV::M, SN::SINGULAR, {&SA::PAPER}, &SAI::PEKNY, SIT::CHLAP, nullptr},  // PAPER_DRAKE
    {SV::M, SN::SINGULAR, {&SA::PULL}, &SAI::CUDZI, SIT::CHLAP, nullptr},  // PULL_DUCK
    {SV::F, SN::SINGULAR, {&SA::RAG}, &SAI::PEKNY, SIT::ZENA, nullptr},  // RAG_DOLL
    {SV::N, SN::SINGULAR, {&SA::RED}, &SAI::PEKNY, SIT::MESTO, nullptr},  // RED_CAR
    {SV::M, SN::SINGULAR, {&SA::ROCK}, &SAI::CUDZI, SIT::CHLAP, nullptr},  // ROCK_HORSE
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::CHLAP, nullptr},  // ROOSTER
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::STROM, nullptr},  // SLINGSHOT
    {SV::F, SN::SINGULAR, {&SA::SMALL}, &SAI::PEKNY, SIT::ZENA, nullptr},  // SMALL_DOLL
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::DUB, nullptr},  // TRAIN
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // WHIPPING_TOP
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // WHISTLE
    {SV::M, SN::SINGULAR, {&SA::WOODEN}, &SAI::PEKNY, SIT::CHLAP, nullptr},  // WOODEN_HORSE
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // BIG_LAMP
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // BOWL
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ULICA, nullptr},  // BOX_WITH_JEWELERY
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::STROM, nullptr},  // CAMERA
    {SV::N, SN::SINGULAR, {}, nullptr, SIT::MESTO, nullptr},  // CHAIR
    {SV::M, SN::SINGULAR, {&SA::CHESS}, &SAI::PEKNY, SIT::DUB, nullptr},  // CHESS_TABLE
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_of_coins"},  // COLLECTION_OF_COINS
    {SV::F, SN::PLURAL, {&SA::CUCKOO}, &SAI::PEKNY, SIT::ZENA, nullptr},  // CUCKOO_CLOCK
    {SV::F, SN::SINGULAR, {&SA::GLASS}, &SAI::PEKNY, SIT::ZENA, nullptr},  // GLASS_VASE
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::STROM, nullptr},  // GLOBUS
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_and_panda"},  // LADY_AND_PANDA
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // LANDSCAPE
    {SV::N, SN::SINGULAR, {}, nullptr, SIT::MESTO, nullptr},  // MIRROR
    {SV::F, SN::PLURAL, {}, nullptr, SIT::ZENA, nullptr},  // PEARLS
    {SV::F, SN::PLURAL, {&SA::PENDULUM}, &SAI::PEKNY, SIT::ZENA, nullptr},  // PENDULUM_CLOCK
    {SV::M, SN::SINGULAR, {&SA::PORCELAIN}, &SAI::PEKNY, SIT::DUB, nullptr},  // PORCELAIN_MUG
    {SV::M, SN::SINGULAR, {&SA::PORCELAIN}, &SAI::PEKNY, SIT::DUB, nullptr},  // PORCELAIN_PLATE
    {SV::M, SN::SINGULAR, {&SA::PORCELAIN}, &SAI::PEKNY, SIT::DUB, nullptr},  // PORCELAIN_POTTY
    {SV::F, SN::SINGULAR, {&SA::PORCELAIN}, &SAI::PEKNY, SIT::ZENA, nullptr},  // PORCELAIN_STATUETTE
    {SV::F, SN::SINGULAR, {&SA::PORCELAIN}, &SAI::PEKNY, SIT::ZENA, nullptr},  // PORCELAIN_VASE
    {SV::F, SN::SINGULAR, {&SA::RED}, &SAI::PEKNY, SIT::ULICA, nullptr},  // RED_KETTLE
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // SEAT
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // SMALL_LAMP
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::DUB, nullptr},  // TABLE
    {SV::M, SN::SINGULAR, {&SA::TEA}, &SAI::PEKNY, SIT::DUB, nullptr},  // TEA_SET
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::STROM, nullptr},  // TELESCOPE
    {SV::M, SN::SINGULAR, {&SA::TIN}, &SAI::PEKNY, SIT::DUB, nullptr},  // TIN_PLATE
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::DUB, nullptr},  // UMBRELLA
    {SV::F, SN::PLURAL, {}, nullptr, SIT::ZENA, nullptr},  // WATCH
    {SV::F, SN::SINGULAR, {&SA::BIG}, &SAI::PEKNY, SIT::ULICA, nullptr},  // BIG_BOX
    {SV::F, SN::SINGULAR, {&SA::BIG, &SA::ROUND}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BIG_ROUND_FLASK
    {SV::F, SN::SINGULAR, {&SA::BLACK}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BLACK_INGREDIENT
    {SV::F, SN::SINGULAR, {&SA::BLACK}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BLACK_LIQUID
    {SV::F, SN::SINGULAR, {&SA::BLUE}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BLUE_LIQUID
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_in_stand"},  // BOOK_IN_STAND
    {SV::F, SN::PLURAL, {}, nullptr, SIT::ZENA, nullptr},  // BOOKS
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::DUB, nullptr},  // DIARY
    {SV::F, SN::SINGULAR, {&SA::GRAY}, &SAI::PEKNY, SIT::ZENA, nullptr},  // GRAY_INGREDIENT
    {SV::F, SN::SINGULAR, {&SA::GREEN}, &SAI::PEKNY, SIT::ZENA, nullptr},  // GREEN_LIQUID
    {SV::M, SN::SINGULAR, {&SA::LIGHT}, &SAI::PAVI_R, SIT::DUB, nullptr},  // LIGHT_BURNER
    {SV::M, SN::SINGULAR, {&SA::LIGHT_OFF}, &SAI::PEKNY, SIT::DUB, nullptr},  // LIGHT_OFF_BURNER
    {SV::F, SN::SINGULAR, {&SA::LIGHT}, &SAI::MATKIN, SIT::ZENA, nullptr},  // LIGHT_TUBE
    {SV::F, SN::SINGULAR, {&SA::OBLONG}, &SAI::PEKNY, SIT::ZENA, nullptr},  // OBLONG_FLASK
    {SV::F, SN::SINGULAR, {&SA::OPEN}, &SAI::PEKNY, SIT::ZENA, nullptr},  // OPEN_BOOK
    {SV::F, SN::SINGULAR, {&SA::ORANGE}, &SAI::PEKNY, SIT::ZENA, nullptr},  // ORANGE_LIQUID
    {SV::F, SN::SINGULAR, {&SA::PAPER}, &SAI::PEKNY, SIT::ULICA, nullptr},  // PAPER_BOX
    {SV::N, SN::SINGULAR, {}, nullptr, SIT::MESTO, nullptr},  // PEN
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_of_boxes"},  // PILE_OF_BOXES
    {SV::F, SN::SINGULAR, {&SA::ROUND}, &SAI::PEKNY, SIT::ZENA, nullptr},  // ROUND_FLASK
    {SV::F, SN::SINGULAR, {&SA::SMALL}, &SAI::PEKNY, SIT::ZENA, nullptr},  // SMALL_BOX
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_smoke"},  // SMOKE_TUBE
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // TUBE
    {SV::F, SN::PLURAL, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_in_stand"},  // TUBES_IN_STAND
    {SV::F, SN::SINGULAR, {&SA::WHITE}, &SAI::PEKNY, SIT::ZENA, nullptr},  // WHITE_INGREDIENT
    {SV::F, SN::SINGULAR, {&SA::YELLOW}, &SAI::PEKNY, SIT::ZENA, nullptr},  // YELLOW_LIQUID
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, nullptr},  // BAG
    {SV::F, SN::SINGULAR, {&SA::BIG}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BIG_BOOK
    {SV::M, SN::SINGULAR, {&SA::BIG}, &SAI::PEKNY, SIT::STROM, nullptr},  // BIG_GLOBE
    {SV::F, SN::SINGULAR, {&SA::BROWN}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BROWN_BOOK
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_elephant"},  // ELEPHANT
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_giraffe"},  // GIRAFFE
    {SV::F, SN::SINGULAR, {&SA::GRAY}, &SAI::PEKNY, SIT::ZENA, nullptr},  // GRAY_BOOK
    {SV::F, SN::SINGULAR, {&SA::KABUKI}, &SAI::PEKNY, SIT::ZENA, nullptr},  // KABUKI
    {SV::N, SN::SINGULAR, {}, nullptr, SIT::MESTO, nullptr},  // KIMONO
    {SV::M, SN::PLURAL, {}, nullptr, SIT::DUB, u"game_protocol_descriptor_in_packages"},  // LETTERS
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_lion"},  // LION
    {SV::F, SN::SINGULAR, {&SA::AFRICA}, &SAI::PEKNY, SIT::ZENA, nullptr},  // MASK_AFRICA
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ULICA, u"game_protocol_descriptor_with_shells"},  // SHELLS
    {SV::F, SN::SINGULAR, {&SA::SMALL}, &SAI::PEKNY, SIT::ZENA, nullptr},  // SMALL_BOOK
    {SV::M, SN::SINGULAR, {&SA::SMALL}, &SAI::PEKNY, SIT::STROM, nullptr},  // SMALL_GLOBE
    {SV::F, SN::SINGULAR, {}, nullptr, SIT::ZENA, u"game_protocol_descriptor_of_books"},  // PILE_OF_BOOKS
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::DUB, u"game_protocol_descriptor_with_posters"},  // STAND_FOR_POSTER
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::DUB, u"game_protocol_descriptor_with_maps"},  // TABLE_WITH_MAPS
    {SV::F, SN::SINGULAR, {&SA::CHINESE}, &SAI::PEKNY, SIT::ZENA, nullptr},  // CHINESE_VASE
    {SV::M, SN::SINGULAR, {}, nullptr, SIT::STROM, nullptr},  // COMPASS
    {SV::M, SN::SINGULAR, {&SA::TRAVEL}, &SAI::PEKNY, SIT::DUB, nullptr},  // TRAVEL_HAT
    };
    // Initialisation happens on the first call and is thread-safe by the language rules. Being
    // local to the function, the table does not depend on the order in which constants of other
    // source files are set up, provided that nothing calls this during static initialisation.
    return table;
}

// Many rows are equal in content, such as MEDIUM_BIG_SHELF_LEFT and HARD_BIG_SHELF_LEFT, yet each
// must stay, because the position is what counts. The order is not one to tidy up either:
// BONUS_CABINET_LEFT stands before the two bonus chests of drawers and BONUS_CABINET_RIGHT after
// them.
const std::vector<SKObjectDescriptor>& SKProtocolGenerator::furnitureDescriptors() {
    // Where there are two adjectives, their order here is the order in the text, size before side.
    // Both take the one pattern of the row, so adjectives that need different patterns cannot
    // share a row. The last column is null throughout, in line with getFurnitureTextWithAdjective,
    // which adds nothing after the noun.
    static const std::vector<SKObjectDescriptor> table{
    {SV::F, SN::SINGULAR, {&SA::BIG, &SA::LEFT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // MEDIUM_BIG_SHELF_LEFT
    {SV::F, SN::SINGULAR, {&SA::BIG, &SA::RIGHT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // MEDIUM_BIG_SHELF_RIGHT
    {SV::F, SN::SINGULAR, {&SA::LEFT}, &SAI::PEKNY, SIT::ZENA, nullptr},  // MEDIUM_CHEST_OF_DRAWERS_LEFT
    {SV::F, SN::SINGULAR, {&SA::RIGHT}, &SAI::PEKNY, SIT::ZENA, nullptr},  // MEDIUM_CHEST_OF_DRAWERS_RIGHT
    {SV::F, SN::SINGULAR, {&SA::SMALL, &SA::LEFT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // MEDIUM_SMALL_SHELF_LEFT
    {SV::F, SN::SINGULAR, {&SA::SMALL, &SA::RIGHT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // MEDIUM_SMALL_SHELF_RIGHT
    {SV::F, SN::SINGULAR, {&SA::BIG, &SA::LEFT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // HARD_BIG_SHELF_LEFT
    {SV::F, SN::SINGULAR, {&SA::BIG, &SA::RIGHT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // HARD_BIG_SHELF_RIGHT
    {SV::M, SN::SINGULAR, {&SA::BIG}, &SAI::PEKNY, SIT::DUB, nullptr},  // HARD_BIG_TABLE
    {SV::F, SN::SINGULAR, {&SA::LEFT}, &SAI::PEKNY, SIT::ZENA, nullptr},  // HARD_CHEST_OF_DRAWERS_LEFT
    {SV::F, SN::SINGULAR, {&SA::RIGHT}, &SAI::PEKNY, SIT::ZENA, nullptr},  // HARD_CHEST_OF_DRAWERS_RIGHT
    {SV::F, SN::SINGULAR, {&SA::SMALL, &SA::LEFT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // HARD_SMALL_SHELF_LEFT
    {SV::F, SN::SINGULAR, {&SA::SMALL, &SA::RIGHT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // HARD_SMALL_SHELF_RIGHT
    {SV::M, SN::SINGULAR, {&SA::SMALL}, &SAI::PEKNY, SIT::DUB, nullptr},  // HARD_SMALL_TABLE
    {SV::F, SN::SINGULAR, {&SA::BIG, &SA::LEFT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // BONUS_BIG_SHELF_LEFT
    {SV::F, SN::SINGULAR, {&SA::BIG, &SA::RIGHT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // BONUS_BIG_SHELF_RIGHT
    {SV::M, SN::SINGULAR, {&SA::BIG}, &SAI::PEKNY, SIT::DUB, nullptr},  // BONUS_BIG_TABLE
    {SV::F, SN::SINGULAR, {&SA::LEFT}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BONUS_CABINET_LEFT
    {SV::F, SN::SINGULAR, {&SA::LEFT}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BONUS_CHEST_OF_DRAWERS_LEFT
    {SV::F, SN::SINGULAR, {&SA::RIGHT}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BONUS_CHEST_OF_DRAWERS_RIGHT
    {SV::F, SN::SINGULAR, {&SA::RIGHT}, &SAI::PEKNY, SIT::ZENA, nullptr},  // BONUS_CABINET_RIGHT
    {SV::M, SN::SINGULAR, {&SA::ROUND}, &SAI::PEKNY, SIT::DUB, nullptr},  // BONUS_ROUND_TABLE
    {SV::F, SN::SINGULAR, {&SA::SMALL, &SA::LEFT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // BONUS_SMALL_SHELF_LEFT
    {SV::F, SN::SINGULAR, {&SA::SMALL, &SA::RIGHT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // BONUS_SMALL_SHELF_RIGHT
    {SV::M, SN::SINGULAR, {&SA::SMALL}, &SAI::PEKNY, SIT::DUB, nullptr},  // BONUS_SMALL_TABLE
    };
    return table;
}

// The rows run left, middle, right and differ only in the adjective; feminine singular is what
// selects its ending.
const std::vector<SKObjectDescriptor>& SKProtocolGenerator::wallDescriptors() {
    static const std::vector<SKObjectDescriptor> table{
    {SV::F, SN::SINGULAR, {&SA::LEFT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // LEFT_WALL
    {SV::F, SN::SINGULAR, {&SA::MIDDLE}, &SAI::PEKNY, SIT::ULICA, nullptr},  // MIDDLE_WALL
    {SV::F, SN::SINGULAR, {&SA::RIGHT}, &SAI::PEKNY, SIT::ULICA, nullptr},  // RIGHT_WALL
    };
    return table;
}

// Only the adjective is declined here. The noun is a single resource read without an ending, so
// its text is the same for each preposition.
ruv::String SKProtocolGenerator::getWallTextWithAdjective(ProtocolTextLookup& screen,
                                                          const AbstractObjectDescriptor& descriptor,
                                                          const Preposition& preposition) {
    // The reference cast throws std::bad_cast if the descriptor is not a Slovak one, so
    // descriptors from another language's table must not be passed in. The space between adjective
    // and noun comes from getAdjectiveText.
    return dynamic_cast<const SKObjectDescriptor&>(descriptor).getAdjectiveText(screen, preposition) +
           screen.getText(ruv::String(u"game_protocol_wall"));
}

// For BIG_ROUND_FLASK the parts are: big with its ending and a space, round with its ending and a
// space, then the noun stem with its ending, and last the text that follows the noun.
ruv::String SKProtocolGenerator::getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                                            const Preposition& preposition,
                                                            const AbstractObjectDescriptor& descriptor) {
    const auto& sk = dynamic_cast<const SKObjectDescriptor&>(descriptor);
    // The closing text gets no preposition, so it reads the same in each case, as "of coins" does
    // after a declined "collection". No separator is added in front of it here, so any space has
    // to come with that text.
    return sk.getAdjectiveText(screen, preposition) +
           getObjectTextByPreposition(screen, object.getTextPath(), sk, preposition) +
           sk.getNextDescriptionText(screen);
}

// Works like the object version, but takes the noun path from the furniture type and ends with the
// declined noun.
ruv::String SKProtocolGenerator::getFurnitureTextWithAdjective(ProtocolTextLookup& screen,
                                                               const FurnitureType& furniture,
                                                               const Preposition& preposition,
                                                               const AbstractObjectDescriptor& descriptor) {
    const auto& sk = dynamic_cast<const SKObjectDescriptor&>(descriptor);
    return sk.getAdjectiveText(screen, preposition) +
           getObjectTextByPreposition(screen, furniture.getTextResource(), sk, preposition);
}

// Declines one noun in up to three steps: pick a ready-made genitive plural if the word needs one,
// otherwise adjust the stem for cases other than the nominative, then add the ending. textPath is
// both the key of the stem and the base of the genitive plural key, so the two texts must be named
// alike.
ruv::String SKProtocolGenerator::getObjectTextByPreposition(ProtocolTextLookup& screen, const ruv::String& textPath,
                                                            const SKObjectDescriptor& descriptor,
                                                            const Preposition& preposition) {
    using C = AbstractObjectDescriptor::CaseType;
    const ruv::String read = screen.getText(textPath);
    // The changes are made on a copy, because the syllable count below needs the word as it was
    // read.
    std::u16string noun(read.view());
    // Cases, voices and numbers are compared by address, so these must be references to the shared
    // constants; a copy with the same content would not match.
    const C& caseType = descriptor.getCaseTypeByPreposition(preposition);
    const bool plural = &descriptor.getNounType() == &SN::PLURAL;
    // Feminine and neuter genitive plurals in Slovak often change inside the stem, as kniha gives
    // kníh, which an added ending cannot express. They are therefore stored as whole words under
    // textPath plus the genitive suffix, and returned without an ending. A feminine or neuter
    // plural row such as BOOKS needs that extra text, while LETTERS, being masculine, takes the
    // ordinary route below.
    if (&caseType == &C::GENETIV && &descriptor.getVoice() != &SV::M && plural)
        return screen.getText(textPath + C::GENETIV.getPathResource());
    // The nominative keeps the stem as stored, in the singular and the plural alike; only its
    // ending can differ.
    if (&caseType != &C::NOMINATIV) {
        // The view leaves out the terminating zero of the array, so size() is 2. The erase below
        // counts on that length.
        const std::u16string_view ok = END_OK_SUFFIX;
        // The size test comes first because the unsigned subtraction would wrap around for a
        // shorter word. A word of several syllables loses the o: stolok has 6 letters, so the one
        // at index 4 goes and stolk is left for the ending. A one-syllable word such as rok keeps
        // its vowel, as dropping it would leave no syllable at all.
        if (noun.size() >= ok.size() && noun.compare(noun.size() - ok.size(), ok.size(), ok) == 0 &&
            descriptor.getSyllableCount(read) > 1)
            noun.erase(noun.size() - 2, 1);
        // Shortens ô when it is the last letter but one, so stôl becomes stol and nôž becomes nož.
        // The size is checked again because the step above may have removed a letter. The stem
        // must hold ô as the single unit U+00F4; an o followed by a combining accent would not
        // match.
        if (noun.size() >= 2 && noun[noun.size() - 2] == u'\u00f4') noun[noun.size() - 2] = u'o';
    }
    // The ending is looked up with the same preposition that decided the stem change, so stem and
    // ending belong to the same case. It may be empty, and then the stem stands alone.
    return ruv::String(noun) + descriptor.getNounInflection(screen, preposition);
}

}  // namespace velmoria::games::protocol
