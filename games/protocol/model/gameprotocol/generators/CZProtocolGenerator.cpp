#include "games/protocol/model/gameprotocol/generators/CZProtocolGenerator.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

namespace velmoria::games::protocol {

namespace {
using V = AbstractObjectDescriptor::Voice;
using N = AbstractObjectDescriptor::NounType;
using A = AbstractObjectDescriptor::Adjective;
using AI = CZObjectDescriptor::AdjectiveInflection;
using IT = CZObjectDescriptor::InflectionType;
}  // namespace

const std::vector<CZObjectDescriptor>& CZProtocolGenerator::objectDescriptors() {
    static const std::vector<CZObjectDescriptor> table{
    {V::M, N::SINGULAR, {}, nullptr, IT::PAN, nullptr},  // ANGEL
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // BABY_CARRIAGE
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, u"game_protocol_descriptor_bag_of_marbles"},  // BAG_OF_MARBLES
    {V::M, N::SINGULAR, {}, nullptr, IT::PAN, nullptr},  // BEAR
    {V::F, N::SINGULAR, {&A::BIG}, &AI::FM, IT::ZENA, nullptr},  // BIG_DOLL
    {V::N, N::SINGULAR, {&A::BLUE}, &AI::NM, IT::MESTO, nullptr},  // BLUE_CAR
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // BOWLING
    {V::M, N::SINGULAR, {&A::COLOR}, &AI::MM, IT::MUZ, nullptr},  // COLOR_BALL
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // CUBES_TOY
    {V::M, N::SINGULAR, {}, nullptr, IT::PAN, nullptr},  // DEVIL
    {V::M, N::SINGULAR, {}, nullptr, IT::PAN, nullptr},  // DOG
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, u"game_protocol_descriptor_dollhouse"},  // DOLLHOUSE
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // DRUM
    {V::M, N::SINGULAR, {&A::FOOTBALL}, &AI::MM, IT::MUZ, nullptr},  // FOOTBALL
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // HEN
    {V::N, N::PLURAL, {}, nullptr, IT::MESTO, nullptr},  // INK_STAMPS
    {V::M, N::SINGULAR, {}, nullptr, IT::MUZ, nullptr},  // NICHOLAS
    {V::M, N::SINGULAR, {}, nullptr, IT::PAN, nullptr},  // SOLDIER
    {V::M, N::SINGULAR, {&A::PAPER}, &AI::MM, IT::PAN, nullptr},  // PAPER_DRAKE
    {V::M, N::SINGULAR, {&A::PULL}, &AI::MJ, IT::PAN, nullptr},  // PULL_DUCK
    {V::F, N::SINGULAR, {&A::RAG}, &AI::FM, IT::ZENA, nullptr},  // RAG_DOLL
    {V::N, N::SINGULAR, {&A::RED}, &AI::NM, IT::MESTO, nullptr},  // RED_CAR
    {V::M, N::SINGULAR, {&A::ROCK}, &AI::MJ, IT::MUZ, nullptr},  // ROCK_HORSE
    {V::M, N::SINGULAR, {}, nullptr, IT::PAN, nullptr},  // ROOSTER
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // SLINGSHOT
    {V::F, N::SINGULAR, {&A::SMALL}, &AI::FM, IT::ZENA, nullptr},  // SMALL_DOLL
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // TRAIN
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // WHIPPING_TOP
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // WHISTLE
    {V::M, N::SINGULAR, {&A::WOODEN}, &AI::MM, IT::PAN, nullptr},  // WOODEN_HORSE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // BIG_LAMP
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // BOWL
    {V::F, N::SINGULAR, {}, nullptr, IT::RUZE, u"game_protocol_descriptor_with_jewelery"},  // BOX_WITH_JEWELERY
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // CAMERA
    {V::N, N::SINGULAR, {}, nullptr, IT::MESTO, nullptr},  // CHAIR
    {V::M, N::SINGULAR, {&A::CHESS}, &AI::MM, IT::HRAD, nullptr},  // CHESS_TABLE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_of_coins"},  // COLLECTION_OF_COINS
    {V::F, N::PLURAL, {&A::CUCKOO}, &AI::FM, IT::ZENA, nullptr},  // CUCKOO_CLOCK
    {V::F, N::SINGULAR, {&A::GLASS}, &AI::FM, IT::ZENA, nullptr},  // GLASS_VASE
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // GLOBUS
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_and_panda"},  // LADY_AND_PANDA
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // LANDSCAPE
    {V::N, N::SINGULAR, {}, nullptr, IT::MESTO, nullptr},  // MIRROR
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // PEARLS
    {V::F, N::PLURAL, {&A::PENDULUM}, &AI::FM, IT::ZENA, nullptr},  // PENDULUM_CLOCK
    {V::M, N::SINGULAR, {&A::PORCELAIN}, &AI::MM, IT::HRAD, nullptr},  // PORCELAIN_MUG
    {V::M, N::SINGULAR, {&A::PORCELAIN}, &AI::MM, IT::MUZ, nullptr},  // PORCELAIN_PLATE
    {V::M, N::SINGULAR, {&A::PORCELAIN}, &AI::MM, IT::HRAD, nullptr},  // PORCELAIN_POTTY
    {V::F, N::SINGULAR, {&A::PORCELAIN}, &AI::FM, IT::ZENA, nullptr},  // PORCELAIN_STATUETTE
    {V::F, N::SINGULAR, {&A::PORCELAIN}, &AI::FM, IT::ZENA, nullptr},  // PORCELAIN_VASE
    {V::F, N::SINGULAR, {&A::RED}, &AI::FM, IT::RUZE, nullptr},  // RED_KETTLE
    {V::F, N::SINGULAR, {}, nullptr, IT::RUZE, nullptr},  // SEAT
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // SMALL_LAMP
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // TABLE
    {V::M, N::SINGULAR, {&A::TEA}, &AI::MM, IT::HRAD, nullptr},  // TEA_SET
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // TELESCOPE
    {V::M, N::SINGULAR, {&A::TIN}, &AI::MM, IT::MUZ, nullptr},  // TIN_PLATE
    {V::N, N::SINGULAR, {}, nullptr, IT::KURE, nullptr},  // UMBRELLA
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // WATCH
    {V::F, N::SINGULAR, {&A::BIG}, &AI::FM, IT::RUZE, nullptr},  // BIG_BOX
    {V::F, N::SINGULAR, {&A::BIG, &A::ROUND}, &AI::FM, IT::ZENA, nullptr},  // BIG_ROUND_FLASK
    {V::F, N::SINGULAR, {&A::BLACK}, &AI::FM, IT::ZENA, nullptr},  // BLACK_INGREDIENT
    {V::F, N::SINGULAR, {&A::BLACK}, &AI::FM, IT::ZENA, nullptr},  // BLACK_LIQUID
    {V::F, N::SINGULAR, {&A::BLUE}, &AI::FM, IT::ZENA, nullptr},  // BLUE_LIQUID
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_in_stand"},  // BOOK_IN_STAND
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // BOOKS
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // DIARY
    {V::F, N::SINGULAR, {&A::GRAY}, &AI::FM, IT::ZENA, nullptr},  // GRAY_INGREDIENT
    {V::F, N::SINGULAR, {&A::GREEN}, &AI::FM, IT::ZENA, nullptr},  // GREEN_LIQUID
    {V::M, N::SINGULAR, {&A::LIGHT}, &AI::MJ, IT::HRAD, nullptr},  // LIGHT_BURNER
    {V::M, N::SINGULAR, {&A::LIGHT_OFF}, &AI::MM, IT::HRAD, nullptr},  // LIGHT_OFF_BURNER
    {V::F, N::SINGULAR, {&A::LIGHT}, &AI::FJ, IT::ZENA, nullptr},  // LIGHT_TUBE
    {V::F, N::SINGULAR, {&A::OBLONG}, &AI::FM, IT::ZENA, nullptr},  // OBLONG_FLASK
    {V::F, N::SINGULAR, {&A::OPEN}, &AI::FM, IT::ZENA, nullptr},  // OPEN_BOOK
    {V::F, N::SINGULAR, {&A::ORANGE}, &AI::FM, IT::ZENA, nullptr},  // ORANGE_LIQUID
    {V::F, N::SINGULAR, {&A::PAPER}, &AI::FM, IT::RUZE, nullptr},  // PAPER_BOX
    {V::N, N::SINGULAR, {}, nullptr, IT::MESTO, nullptr},  // PEN
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_of_boxes"},  // PILE_OF_BOXES
    {V::F, N::SINGULAR, {&A::ROUND}, &AI::FM, IT::ZENA, nullptr},  // ROUND_FLASK
    {V::F, N::SINGULAR, {&A::SMALL}, &AI::FM, IT::ZENA, nullptr},  // SMALL_BOX
    {V::F, N::SINGULAR, {&A::SMOKE}, &AI::FJ, IT::ZENA, nullptr},  // SMOKE_TUBE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // TUBE
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_in_stand"},  // TUBES_IN_STAND
    {V::F, N::SINGULAR, {&A::WHITE}, &AI::FM, IT::ZENA, nullptr},  // WHITE_INGREDIENT
    {V::F, N::SINGULAR, {&A::YELLOW}, &AI::FM, IT::ZENA, nullptr},  // YELLOW_LIQUID
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // BAG
    {V::F, N::SINGULAR, {&A::BIG}, &AI::FM, IT::ZENA, nullptr},  // BIG_BOOK
    {V::M, N::SINGULAR, {&A::BIG}, &AI::MM, IT::HRAD, nullptr},  // BIG_GLOBE
    {V::F, N::SINGULAR, {&A::BROWN}, &AI::FM, IT::ZENA, nullptr},  // BROWN_BOOK
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_elephant"},  // ELEPHANT
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_giraffe"},  // GIRAFFE
    {V::F, N::SINGULAR, {&A::GRAY}, &AI::FM, IT::ZENA, nullptr},  // GRAY_BOOK
    {V::F, N::SINGULAR, {&A::KABUKI}, &AI::FM, IT::ZENA, nullptr},  // KABUKI
    {V::N, N::SINGULAR, {}, nullptr, IT::MESTO, nullptr},  // KIMONO
    {V::M, N::PLURAL, {}, nullptr, IT::HRAD, u"game_protocol_descriptor_in_packages"},  // LETTERS
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_lion"},  // LION
    {V::F, N::SINGULAR, {&A::AFRICA}, &AI::FM, IT::ZENA, nullptr},  // MASK_AFRICA
    {V::F, N::SINGULAR, {}, nullptr, IT::RUZE, u"game_protocol_descriptor_with_shells"},  // SHELLS
    {V::F, N::SINGULAR, {&A::SMALL}, &AI::FM, IT::ZENA, nullptr},  // SMALL_BOOK
    {V::M, N::SINGULAR, {&A::SMALL}, &AI::MM, IT::HRAD, nullptr},  // SMALL_GLOBE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_of_books"},  // PILE_OF_BOOKS
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, u"game_protocol_descriptor_with_posters"},  // STAND_FOR_POSTER
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, u"game_protocol_descriptor_with_maps"},  // TABLE_WITH_MAPS
    {V::F, N::SINGULAR, {&A::CHINESE}, &AI::FM, IT::ZENA, nullptr},  // CHINESE_VASE
    {V::M, N::SINGULAR, {}, nullptr, IT::HRAD, nullptr},  // COMPASS
    {V::M, N::SINGULAR, {&A::TRAVEL}, &AI::MM, IT::HRAD, nullptr},  // TRAVEL_HAT
    };
    return table;
}

const std::vector<CZObjectDescriptor>& CZProtocolGenerator::furnitureDescriptors() {
    static const std::vector<CZObjectDescriptor> table{
    {V::F, N::SINGULAR, {&A::BIG, &A::LEFT}, &AI::FM, IT::RUZE, nullptr},  // MEDIUM_BIG_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::BIG, &A::RIGHT}, &AI::FM, IT::RUZE, nullptr},  // MEDIUM_BIG_SHELF_RIGHT
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::FM, IT::ZENA, nullptr},  // MEDIUM_CHEST_OF_DRAWERS_LEFT
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::FM, IT::ZENA, nullptr},  // MEDIUM_CHEST_OF_DRAWERS_RIGHT
    {V::F, N::SINGULAR, {&A::SMALL, &A::LEFT}, &AI::FM, IT::RUZE, nullptr},  // MEDIUM_SMALL_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::SMALL, &A::RIGHT}, &AI::FM, IT::RUZE, nullptr},  // MEDIUM_SMALL_SHELF_RIGHT
    {V::F, N::SINGULAR, {&A::BIG, &A::LEFT}, &AI::FM, IT::RUZE, nullptr},  // HARD_BIG_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::BIG, &A::RIGHT}, &AI::FM, IT::RUZE, nullptr},  // HARD_BIG_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::BIG}, &AI::MM, IT::HRAD, nullptr},  // HARD_BIG_TABLE
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::FM, IT::ZENA, nullptr},  // HARD_CHEST_OF_DRAWERS_LEFT
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::FM, IT::ZENA, nullptr},  // HARD_CHEST_OF_DRAWERS_RIGHT
    {V::F, N::SINGULAR, {&A::SMALL, &A::LEFT}, &AI::FM, IT::RUZE, nullptr},  // HARD_SMALL_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::SMALL, &A::RIGHT}, &AI::FM, IT::RUZE, nullptr},  // HARD_SMALL_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::SMALL}, &AI::MM, IT::HRAD, nullptr},  // HARD_SMALL_TABLE
    {V::F, N::SINGULAR, {&A::BIG, &A::LEFT}, &AI::FM, IT::RUZE, nullptr},  // BONUS_BIG_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::BIG, &A::RIGHT}, &AI::FM, IT::RUZE, nullptr},  // BONUS_BIG_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::BIG}, &AI::MM, IT::HRAD, nullptr},  // BONUS_BIG_TABLE
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::FM, IT::ZENA, nullptr},  // BONUS_CABINET_LEFT
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::FM, IT::ZENA, nullptr},  // BONUS_CHEST_OF_DRAWERS_LEFT
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::FM, IT::ZENA, nullptr},  // BONUS_CHEST_OF_DRAWERS_RIGHT
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::FM, IT::ZENA, nullptr},  // BONUS_CABINET_RIGHT
    {V::M, N::SINGULAR, {&A::ROUND}, &AI::MM, IT::HRAD, nullptr},  // BONUS_ROUND_TABLE
    {V::F, N::SINGULAR, {&A::SMALL, &A::LEFT}, &AI::FM, IT::RUZE, nullptr},  // BONUS_SMALL_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::SMALL, &A::RIGHT}, &AI::FM, IT::RUZE, nullptr},  // BONUS_SMALL_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::SMALL}, &AI::MM, IT::HRAD, nullptr},  // BONUS_SMALL_TABLE
    };
    return table;
}

const std::vector<CZObjectDescriptor>& CZProtocolGenerator::wallDescriptors() {
    static const std::vector<CZObjectDescriptor> table{
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::FM, IT::KOST, nullptr},
    {V::F, N::SINGULAR, {&A::MIDDLE}, &AI::FJ, IT::KOST, nullptr},
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::FM, IT::KOST, nullptr},
    };
    return table;
}

ruv::String CZProtocolGenerator::getWallTextWithAdjective(ProtocolTextLookup& screen,
                                                          const AbstractObjectDescriptor& descriptor,
                                                          const Preposition& preposition) {
    return dynamic_cast<const CZObjectDescriptor&>(descriptor).getAdjectiveTextByPreposition(screen, preposition) +
           screen.getText(ruv::String(u"game_protocol_wall"));
}

ruv::String CZProtocolGenerator::getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                                            const Preposition& preposition,
                                                            const AbstractObjectDescriptor& descriptor) {
    const auto& cz = dynamic_cast<const CZObjectDescriptor&>(descriptor);
    return cz.getAdjectiveTextByPreposition(screen, preposition) +
           getObjectTextByPreposition(screen, object.getTextPath(), preposition, cz) +
           cz.getNextDescriptionText(screen);
}

ruv::String CZProtocolGenerator::getFurnitureTextWithAdjective(ProtocolTextLookup& screen,
                                                               const FurnitureType& furniture,
                                                               const Preposition& preposition,
                                                               const AbstractObjectDescriptor& descriptor) {
    const auto& cz = dynamic_cast<const CZObjectDescriptor&>(descriptor);
    return cz.getAdjectiveTextByPreposition(screen, preposition) +
           getObjectTextByPreposition(screen, furniture.getTextResource(), preposition, cz);
}

char16_t CZProtocolGenerator::removeDiacritic(char16_t c) noexcept {
    if (c == u'\u0165') return u't';
    if (c == u'\u0148') return u'n';
    return c;
}

ruv::String CZProtocolGenerator::getObjectTextByPreposition(ProtocolTextLookup& screen, const ruv::String& textPath,
                                                            const Preposition& preposition,
                                                            const CZObjectDescriptor& descriptor) {
    using C = AbstractObjectDescriptor::CaseType;
    std::u16string stem(screen.getText(textPath).view());
    const C& caseType = descriptor.getCaseTypeByPreposition(preposition);
    const bool plural = &descriptor.getNounType() == &N::PLURAL;
    if (&caseType == &C::GENETIV && &descriptor.getVoice() != &V::M && plural)
        return screen.getText(textPath + C::GENETIV.getPathResource());
    const bool soften = changeLastCharacterInflection(ruv::String(stem));
    const std::u16string_view ek = END_EK_SUFFIX;
    if (&caseType != &C::NOMINATIV) {
        if (stem.size() >= ek.size() && stem.compare(stem.size() - ek.size(), ek.size(), ek) == 0)
            stem.erase(stem.size() - 2, 1);
        if (stem.size() >= 2 && stem[stem.size() - 2] == u'\u016f') {
            stem[stem.size() - 2] = u'o';
            stem.back() = removeDiacritic(stem.back());
        }
    }
    bool secondForm = false;
    if (&caseType == &C::LOKAL && !stem.empty() && stem.back() == END_K_SUFFIX[0]) {
        if (&descriptor.getVoice() == &V::F) return ruv::String(stem.substr(0, stem.size() - 1) + u"ce");
        secondForm = &descriptor.getInflectionType() == &IT::HRAD;
    }
    return ruv::String(stem) + descriptor.getNounInflection(screen, preposition, soften, secondForm);
}

}  // namespace velmoria::games::protocol
