/*
 * Writes Czech phrases for objects, furniture and walls in the case a preposition asks for. Each
 * phrase starts from a row of one of three word tables, which gives gender, number, adjectives and
 * patterns. The public text methods put the inflected adjectives before the noun, and
 * getObjectTextByPreposition adapts the noun's stem before it asks the descriptor for the ending.
 * The pieces bring their own blanks, so they are joined without separators. The tables are built
 * on first use and then shared, and the text methods change no state of their own.
 */
#include "games/protocol/model/gameprotocol/generators/CZProtocolGenerator.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

namespace velmoria::games::protocol {

namespace {
using CV = AbstractObjectDescriptor::Voice;
using CN = AbstractObjectDescriptor::NounType;
using CA = AbstractObjectDescriptor::Adjective;
using CAI = CZObjectDescriptor::AdjectiveInflection;
using CIT = CZObjectDescriptor::InflectionType;
}  // namespace

// A row lists gender, number, adjectives, adjective pattern, noun pattern and the key of a
// follow-on phrase. It holds no id, and the name behind it is just a comment, so its position ties
// it to its object: a row added or moved in the middle shifts the words of all later objects. Rows
// without adjectives leave the adjective pattern null. Where there are several adjectives, as in
// BIG_ROUND_FLASK, one pattern serves them all, so it must fit each of them and agree with the
// noun's gender.
const std::vector<CZObjectDescriptor>& CZProtocolGenerator::objectDescriptors() {
    // The grammar is that of the Czech word, not of the thing. CUCKOO_CLOCK is one object but
    // PLURAL, ELEPHANT is feminine because its noun is another word that the follow-on phrase
    // completes, and BIG_BOX follows RUZE while SMALL_BOX follows ZENA. If a noun's bundle text is
    // replaced by another word, its row has to be checked too.
    static const std::vector<CZObjectDescriptor> table{
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::PAN, nullptr},  // ANGEL
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // BABY_CARRIAGE
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, u"game_protocol_descriptor_bag_of_marbles"},  // BAG_OF_MARBLES
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::PAN, nullptr},  // BEAR
    {CV::F, CN::SINGULAR, {&CA::BIG}, &CAI::FM, CIT::ZENA, nullptr},  // BIG_DOLL
    {CV::N, CN::SINGULAR, {&CA::BLUE}, &CAI::NM, CIT::MESTO, nullptr},  // BLUE_CAR
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // BOWLING
    {CV::M, CN::SINGULAR, {&CA::COLOR}, &CAI::MM, CIT::MUZ, nullptr},  // COLOR_BALL
    {CV::F, CN::PLURAL, {}, nullptr, CIT::ZENA, nullptr},  // CUBES_TOY
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::PAN, nullptr},  // DEVIL
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::PAN, nullptr},  // DOG
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, u"game_protocol_descriptor_dollhouse"},  // DOLLHOUSE
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // DRUM
    {CV::M, CN::SINGULAR, {&CA::FOOTBALL}, &CAI::MM, CIT::MUZ, nullptr},  // FOOTBALL
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // HEN
    {CV::N, CN::PLURAL, {}, nullptr, CIT::MESTO, nullptr},  // INK_STAMPS
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::MUZ, nullptr},  // NICHOLAS
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::PAN, nullptr},  // SOLDIER
    {CV::M, CN::SINGULAR, {&CA::PAPER}, &CAI::MM, CIT::PAN, nullptr},  // PAPER_DRAKE
    {CV::M, CN::SINGULAR, {&CA::PULL}, &CAI::MJ, CIT::PAN, nullptr},  // PULL_DUCK
    {CV::F, CN::SINGULAR, {&CA::RAG}, &CAI::FM, CIT::ZENA, nullptr},  // RAG_DOLL
    {CV::N, CN::SINGULAR, {&CA::RED}, &CAI::NM, CIT::MESTO, nullptr},  // RED_CAR
    {CV::M, CN::SINGULAR, {&CA::ROCK}, &CAI::MJ, CIT::MUZ, nullptr},  // ROCK_HORSE
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::PAN, nullptr},  // ROOSTER
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // SLINGSHOT
    {CV::F, CN::SINGULAR, {&CA::SMALL}, &CAI::FM, CIT::ZENA, nullptr},  // SMALL_DOLL
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // TRAIN
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // WHIPPING_TOP
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // WHISTLE
    {CV::M, CN::SINGULAR, {&CA::WOODEN}, &CAI::MM, CIT::PAN, nullptr},  // WOODEN_HORSE
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // BIG_LAMP
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // BOWL
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::RUZE, u"game_protocol_descriptor_with_jewelery"},  // BOX_WITH_JEWELERY
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // CAMERA
    {CV::N, CN::SINGULAR, {}, nullptr, CIT::MESTO, nullptr},  // CHAIR
    {CV::M, CN::SINGULAR, {&CA::CHESS}, &CAI::MM, CIT::HRAD, nullptr},  // CHESS_TABLE
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_of_coins"},  // COLLECTION_OF_COINS
    {CV::F, CN::PLURAL, {&CA::CUCKOO}, &CAI::FM, CIT::ZENA, nullptr},  // CUCKOO_CLOCK
    {CV::F, CN::SINGULAR, {&CA::GLASS}, &CAI::FM, CIT::ZENA, nullptr},  // GLASS_VASE
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // GLOBUS
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_and_panda"},  // LADY_AND_PANDA
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // LANDSCAPE
    {CV::N, CN::SINGULAR, {}, nullptr, CIT::MESTO, nullptr},  // MIRROR
    {CV::F, CN::PLURAL, {}, nullptr, CIT::ZENA, nullptr},  // PEARLS
    {CV::F, CN::PLURAL, {&CA::PENDULUM}, &CAI::FM, CIT::ZENA, nullptr},  // PENDULUM_CLOCK
    {CV::M, CN::SINGULAR, {&CA::PORCELAIN}, &CAI::MM, CIT::HRAD, nullptr},  // PORCELAIN_MUG
    {CV::M, CN::SINGULAR, {&CA::PORCELAIN}, &CAI::MM, CIT::MUZ, nullptr},  // PORCELAIN_PLATE
    {CV::M, CN::SINGULAR, {&CA::PORCELAIN}, &CAI::MM, CIT::HRAD, nullptr},  // PORCELAIN_POTTY
    {CV::F, CN::SINGULAR, {&CA::PORCELAIN}, &CAI::FM, CIT::ZENA, nullptr},  // PORCELAIN_STATUETTE
    {CV::F, CN::SINGULAR, {&CA::PORCELAIN}, &CAI::FM, CIT::ZENA, nullptr},  // PORCELAIN_VASE
    {CV::F, CN::SINGULAR, {&CA::RED}, &CAI::FM, CIT::RUZE, nullptr},  // RED_KETTLE
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::RUZE, nullptr},  // SEAT
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // SMALL_LAMP
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // TABLE
    {CV::M, CN::SINGULAR, {&CA::TEA}, &CAI::MM, CIT::HRAD, nullptr},  // TEA_SET
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // TELESCOPE
    {CV::M, CN::SINGULAR, {&CA::TIN}, &CAI::MM, CIT::MUZ, nullptr},  // TIN_PLATE
    {CV::N, CN::SINGULAR, {}, nullptr, CIT::KURE, nullptr},  // UMBRELLA
    {CV::F, CN::PLURAL, {}, nullptr, CIT::ZENA, nullptr},  // WATCH
    {CV::F, CN::SINGULAR, {&CA::BIG}, &CAI::FM, CIT::RUZE, nullptr},  // BIG_BOX
    {CV::F, CN::SINGULAR, {&CA::BIG, &CA::ROUND}, &CAI::FM, CIT::ZENA, nullptr},  // BIG_ROUND_FLASK
    {CV::F, CN::SINGULAR, {&CA::BLACK}, &CAI::FM, CIT::ZENA, nullptr},  // BLACK_INGREDIENT
    {CV::F, CN::SINGULAR, {&CA::BLACK}, &CAI::FM, CIT::ZENA, nullptr},  // BLACK_LIQUID
    {CV::F, CN::SINGULAR, {&CA::BLUE}, &CAI::FM, CIT::ZENA, nullptr},  // BLUE_LIQUID
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_in_stand"},  // BOOK_IN_STAND
    {CV::F, CN::PLURAL, {}, nullptr, CIT::ZENA, nullptr},  // BOOKS
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // DIARY
    {CV::F, CN::SINGULAR, {&CA::GRAY}, &CAI::FM, CIT::ZENA, nullptr},  // GRAY_INGREDIENT
    {CV::F, CN::SINGULAR, {&CA::GREEN}, &CAI::FM, CIT::ZENA, nullptr},  // GREEN_LIQUID
    {CV::M, CN::SINGULAR, {&CA::LIGHT}, &CAI::MJ, CIT::HRAD, nullptr},  // LIGHT_BURNER
    {CV::M, CN::SINGULAR, {&CA::LIGHT_OFF}, &CAI::MM, CIT::HRAD, nullptr},  // LIGHT_OFF_BURNER
    {CV::F, CN::SINGULAR, {&CA::LIGHT}, &CAI::FJ, CIT::ZENA, nullptr},  // LIGHT_TUBE
    {CV::F, CN::SINGULAR, {&CA::OBLONG}, &CAI::FM, CIT::ZENA, nullptr},  // OBLONG_FLASK
    {CV::F, CN::SINGULAR, {&CA::OPEN}, &CAI::FM, CIT::ZENA, nullptr},  // OPEN_BOOK
    {CV::F, CN::SINGULAR, {&CA::ORANGE}, &CAI::FM, CIT::ZENA, nullptr},  // ORANGE_LIQUID
    {CV::F, CN::SINGULAR, {&CA::PAPER}, &CAI::FM, CIT::RUZE, nullptr},  // PAPER_BOX
    {CV::N, CN::SINGULAR, {}, nullptr, CIT::MESTO, nullptr},  // PEN
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_of_boxes"},  // PILE_OF_BOXES
    {CV::F, CN::SINGULAR, {&CA::ROUND}, &CAI::FM, CIT::ZENA, nullptr},  // ROUND_FLASK
    {CV::F, CN::SINGULAR, {&CA::SMALL}, &CAI::FM, CIT::ZENA, nullptr},  // SMALL_BOX
    {CV::F, CN::SINGULAR, {&CA::SMOKE}, &CAI::FJ, CIT::ZENA, nullptr},  // SMOKE_TUBE
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // TUBE
    {CV::F, CN::PLURAL, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_in_stand"},  // TUBES_IN_STAND
    {CV::F, CN::SINGULAR, {&CA::WHITE}, &CAI::FM, CIT::ZENA, nullptr},  // WHITE_INGREDIENT
    {CV::F, CN::SINGULAR, {&CA::YELLOW}, &CAI::FM, CIT::ZENA, nullptr},  // YELLOW_LIQUID
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, nullptr},  // BAG
    {CV::F, CN::SINGULAR, {&CA::BIG}, &CAI::FM, CIT::ZENA, nullptr},  // BIG_BOOK
    {CV::M, CN::SINGULAR, {&CA::BIG}, &CAI::MM, CIT::HRAD, nullptr},  // BIG_GLOBE
    {CV::F, CN::SINGULAR, {&CA::BROWN}, &CAI::FM, CIT::ZENA, nullptr},  // BROWN_BOOK
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_elephant"},  // ELEPHANT
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_giraffe"},  // GIRAFFE
    {CV::F, CN::SINGULAR, {&CA::GRAY}, &CAI::FM, CIT::ZENA, nullptr},  // GRAY_BOOK
    {CV::F, CN::SINGULAR, {&CA::KABUKI}, &CAI::FM, CIT::ZENA, nullptr},  // KABUKI
    {CV::N, CN::SINGULAR, {}, nullptr, CIT::MESTO, nullptr},  // KIMONO
    {CV::M, CN::PLURAL, {}, nullptr, CIT::HRAD, u"game_protocol_descriptor_in_packages"},  // LETTERS
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_lion"},  // LION
    {CV::F, CN::SINGULAR, {&CA::AFRICA}, &CAI::FM, CIT::ZENA, nullptr},  // MASK_AFRICA
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::RUZE, u"game_protocol_descriptor_with_shells"},  // SHELLS
    {CV::F, CN::SINGULAR, {&CA::SMALL}, &CAI::FM, CIT::ZENA, nullptr},  // SMALL_BOOK
    {CV::M, CN::SINGULAR, {&CA::SMALL}, &CAI::MM, CIT::HRAD, nullptr},  // SMALL_GLOBE
    {CV::F, CN::SINGULAR, {}, nullptr, CIT::ZENA, u"game_protocol_descriptor_of_books"},  // PILE_OF_BOOKS
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, u"game_protocol_descriptor_with_posters"},  // STAND_FOR_POSTER
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, u"game_protocol_descriptor_with_maps"},  // TABLE_WITH_MAPS
    {CV::F, CN::SINGULAR, {&CA::CHINESE}, &CAI::FM, CIT::ZENA, nullptr},  // CHINESE_VASE
    {CV::M, CN::SINGULAR, {}, nullptr, CIT::HRAD, nullptr},  // COMPASS
    {CV::M, CN::SINGULAR, {&CA::TRAVEL}, &CAI::MM, CIT::HRAD, nullptr},  // TRAVEL_HAT
    };
    return table;
}

// Every piece of furniture has at least one adjective, which tells apart pieces that share a noun,
// such as left and right shelves. Adjectives are printed in list order, so {BIG, LEFT} reads as
// big, then left. The order of the rows matters here as well and is not always by pairs:
// BONUS_CABINET_RIGHT comes after the two chests of drawers, away from BONUS_CABINET_LEFT. No row
// has a follow-on phrase, and getFurnitureTextWithAdjective would not print one.
const std::vector<CZObjectDescriptor>& CZProtocolGenerator::furnitureDescriptors() {
    static const std::vector<CZObjectDescriptor> table{
    {CV::F, CN::SINGULAR, {&CA::BIG, &CA::LEFT}, &CAI::FM, CIT::RUZE, nullptr},  // MEDIUM_BIG_SHELF_LEFT
    {CV::F, CN::SINGULAR, {&CA::BIG, &CA::RIGHT}, &CAI::FM, CIT::RUZE, nullptr},  // MEDIUM_BIG_SHELF_RIGHT
    {CV::F, CN::SINGULAR, {&CA::LEFT}, &CAI::FM, CIT::ZENA, nullptr},  // MEDIUM_CHEST_OF_DRAWERS_LEFT
    {CV::F, CN::SINGULAR, {&CA::RIGHT}, &CAI::FM, CIT::ZENA, nullptr},  // MEDIUM_CHEST_OF_DRAWERS_RIGHT
    {CV::F, CN::SINGULAR, {&CA::SMALL, &CA::LEFT}, &CAI::FM, CIT::RUZE, nullptr},  // MEDIUM_SMALL_SHELF_LEFT
    {CV::F, CN::SINGULAR, {&CA::SMALL, &CA::RIGHT}, &CAI::FM, CIT::RUZE, nullptr},  // MEDIUM_SMALL_SHELF_RIGHT
    {CV::F, CN::SINGULAR, {&CA::BIG, &CA::LEFT}, &CAI::FM, CIT::RUZE, nullptr},  // HARD_BIG_SHELF_LEFT
    {CV::F, CN::SINGULAR, {&CA::BIG, &CA::RIGHT}, &CAI::FM, CIT::RUZE, nullptr},  // HARD_BIG_SHELF_RIGHT
    {CV::M, CN::SINGULAR, {&CA::BIG}, &CAI::MM, CIT::HRAD, nullptr},  // HARD_BIG_TABLE
    {CV::F, CN::SINGULAR, {&CA::LEFT}, &CAI::FM, CIT::ZENA, nullptr},  // HARD_CHEST_OF_DRAWERS_LEFT
    {CV::F, CN::SINGULAR, {&CA::RIGHT}, &CAI::FM, CIT::ZENA, nullptr},  // HARD_CHEST_OF_DRAWERS_RIGHT
    {CV::F, CN::SINGULAR, {&CA::SMALL, &CA::LEFT}, &CAI::FM, CIT::RUZE, nullptr},  // HARD_SMALL_SHELF_LEFT
    {CV::F, CN::SINGULAR, {&CA::SMALL, &CA::RIGHT}, &CAI::FM, CIT::RUZE, nullptr},  // HARD_SMALL_SHELF_RIGHT
    {CV::M, CN::SINGULAR, {&CA::SMALL}, &CAI::MM, CIT::HRAD, nullptr},  // HARD_SMALL_TABLE
    {CV::F, CN::SINGULAR, {&CA::BIG, &CA::LEFT}, &CAI::FM, CIT::RUZE, nullptr},  // BONUS_BIG_SHELF_LEFT
    {CV::F, CN::SINGULAR, {&CA::BIG, &CA::RIGHT}, &CAI::FM, CIT::RUZE, nullptr},  // BONUS_BIG_SHELF_RIGHT
    {CV::M, CN::SINGULAR, {&CA::BIG}, &CAI::MM, CIT::HRAD, nullptr},  // BONUS_BIG_TABLE
    {CV::F, CN::SINGULAR, {&CA::LEFT}, &CAI::FM, CIT::ZENA, nullptr},  // BONUS_CABINET_LEFT
    {CV::F, CN::SINGULAR, {&CA::LEFT}, &CAI::FM, CIT::ZENA, nullptr},  // BONUS_CHEST_OF_DRAWERS_LEFT
    {CV::F, CN::SINGULAR, {&CA::RIGHT}, &CAI::FM, CIT::ZENA, nullptr},  // BONUS_CHEST_OF_DRAWERS_RIGHT
    {CV::F, CN::SINGULAR, {&CA::RIGHT}, &CAI::FM, CIT::ZENA, nullptr},  // BONUS_CABINET_RIGHT
    {CV::M, CN::SINGULAR, {&CA::ROUND}, &CAI::MM, CIT::HRAD, nullptr},  // BONUS_ROUND_TABLE
    {CV::F, CN::SINGULAR, {&CA::SMALL, &CA::LEFT}, &CAI::FM, CIT::RUZE, nullptr},  // BONUS_SMALL_SHELF_LEFT
    {CV::F, CN::SINGULAR, {&CA::SMALL, &CA::RIGHT}, &CAI::FM, CIT::RUZE, nullptr},  // BONUS_SMALL_SHELF_RIGHT
    {CV::M, CN::SINGULAR, {&CA::SMALL}, &CAI::MM, CIT::HRAD, nullptr},  // BONUS_SMALL_TABLE
    };
    return table;
}

// The rows stand for the left, middle and right wall, in that order. MIDDLE needs the pattern FJ
// where the other two take FM, because its Czech adjective belongs to the soft declension (jarní)
// and theirs to the hard one (mladý).
const std::vector<CZObjectDescriptor>& CZProtocolGenerator::wallDescriptors() {
    static const std::vector<CZObjectDescriptor> table{
    {CV::F, CN::SINGULAR, {&CA::LEFT}, &CAI::FM, CIT::KOST, nullptr},
    {CV::F, CN::SINGULAR, {&CA::MIDDLE}, &CAI::FJ, CIT::KOST, nullptr},
    {CV::F, CN::SINGULAR, {&CA::RIGHT}, &CAI::FM, CIT::KOST, nullptr},
    };
    return table;
}

// The noun is read whole from one key, so the preposition shapes just the adjective in front of
// it. The adjective text already ends in a blank. The cast throws std::bad_cast if the descriptor
// is not a Czech one.
ruv::String CZProtocolGenerator::getWallTextWithAdjective(ProtocolTextLookup& screen,
                                                          const AbstractObjectDescriptor& descriptor,
                                                          const Preposition& preposition) {
    return dynamic_cast<const CZObjectDescriptor&>(descriptor).getAdjectiveTextByPreposition(screen, preposition) +
           screen.getText(ruv::String(u"game_protocol_wall"));
}

// Joins adjectives, noun and follow-on phrase. Each adjective ends with a blank and the phrase
// begins with one, so adding a separator here would double it. The phrase is fetched without the
// preposition and therefore reads the same in every case: for BAG_OF_MARBLES the noun is declined
// and the words about the marbles stay as they are.
ruv::String CZProtocolGenerator::getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                                            const Preposition& preposition,
                                                            const AbstractObjectDescriptor& descriptor) {
    const auto& cz = dynamic_cast<const CZObjectDescriptor&>(descriptor);
    return cz.getAdjectiveTextByPreposition(screen, preposition) +
           getObjectTextByPreposition(screen, object.getTextPath(), preposition, cz) +
           cz.getNextDescriptionText(screen);
}

// Works like the object version, but stops after the noun.
ruv::String CZProtocolGenerator::getFurnitureTextWithAdjective(ProtocolTextLookup& screen,
                                                               const FurnitureType& furniture,
                                                               const Preposition& preposition,
                                                               const AbstractObjectDescriptor& descriptor) {
    const auto& cz = dynamic_cast<const CZObjectDescriptor&>(descriptor);
    return cz.getAdjectiveTextByPreposition(screen, preposition) +
           getObjectTextByPreposition(screen, furniture.getTextResource(), preposition, cz);
}

// Takes the háček off ť and ň, lower case only, and returns any other character as it is, so the l
// of "stůl" passes through.
char16_t CZProtocolGenerator::removeDiacritic(char16_t c) noexcept {
    if (c == u'\u0165') return u't';
    if (c == u'\u0148') return u'n';
    return c;
}

// Builds the noun in the case of the preposition. Two paths return early with a finished word: the
// genitive plural of feminine and neuter nouns, and the feminine locative of a stem in k. All
// others end with the adapted stem plus the ending from the descriptor. In the nominative the stem
// is left as the bundle gives it, and only the ending is added.
ruv::String CZProtocolGenerator::getObjectTextByPreposition(ProtocolTextLookup& screen, const ruv::String& textPath,
                                                            const Preposition& preposition,
                                                            const CZObjectDescriptor& descriptor) {
    using C = AbstractObjectDescriptor::CaseType;
    // A working copy, since the steps below edit it in place.
    std::u16string stem(screen.getText(textPath).view());
    const C& caseType = descriptor.getCaseTypeByPreposition(preposition);
    const bool plural = &descriptor.getNounType() == &CN::PLURAL;
    // Czech feminine and neuter nouns often have no ending in the genitive plural and may gain a
    // vowel inside the stem, as in hračka, hraček, which stem plus ending cannot express. The
    // bundle therefore holds the whole form under the noun's key plus the genitive suffix. A
    // PLURAL row such as BOOKS or INK_STAMPS needs that extra entry, while the masculine LETTERS
    // goes the normal way.
    if (&caseType == &C::GENETIV && &descriptor.getVoice() != &CV::M && plural)
        return screen.getText(textPath + C::GENETIV.getPathResource());
    // Must be asked before the stem is edited, because the ů step may strip the háček from the
    // very letter the answer depends on. The call gets a temporary string, so just its result
    // counts and the stem stays untouched.
    const bool soften = changeLastCharacterInflection(ruv::String(stem));
    const std::u16string_view ek = END_EK_SUFFIX;
    if (&caseType != &C::NOMINATIV) {
        // Drops the mobile e: "domek" has five letters, the one at index 3 goes, and "domk" is
        // left to take the ending. The size test comes first because the subtraction is unsigned
        // and would wrap on a shorter stem.
        if (stem.size() >= ek.size() && stem.compare(stem.size() - ek.size(), ek.size(), ek) == 0)
            stem.erase(stem.size() - 2, 1);
        // A ů before the last letter turns into o as soon as the word is declined: "stůl" becomes
        // "stol". The size test again guards the unsigned subtraction.
        if (stem.size() >= 2 && stem[stem.size() - 2] == u'\u016f') {
            stem[stem.size() - 2] = u'o';
            // "kůň" becomes "kon" here. The softness that ň loses can return in the ending, where
            // soften turns a leading e into ě, as in "koně".
            stem.back() = removeDiacritic(stem.back());
        }
    }
    bool secondForm = false;
    // Looks at the edited stem, so "domk" counts as a stem in k. The emptiness test is needed
    // because back() on an empty string is undefined.
    if (&caseType == &C::LOKAL && !stem.empty() && stem.back() == END_K_SUFFIX[0]) {
        // The k changes to c and the ending is always e, so "hračk" gives "hračce" and no ending
        // is looked up.
        if (&descriptor.getVoice() == &CV::F) return ruv::String(stem.substr(0, stem.size() - 1) + u"ce");
        // Stems in k of the HRAD pattern take another locative ending than the rest of the
        // pattern, as "domku" beside "hradě". Other patterns keep their usual entry.
        secondForm = &descriptor.getInflectionType() == &CIT::HRAD;
    }
    return ruv::String(stem) + descriptor.getNounInflection(screen, preposition, soften, secondForm);
}

}  // namespace velmoria::games::protocol
