#include "games/protocol/model/gameprotocol/generators/SKProtocolGenerator.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

namespace velmoria::games::protocol {

namespace {
using V = AbstractObjectDescriptor::Voice;
using N = AbstractObjectDescriptor::NounType;
using A = AbstractObjectDescriptor::Adjective;
using AI = SKObjectDescriptor::AdjectiveInflection;
using IT = SKObjectDescriptor::InflectionType;
}  // namespace

const std::vector<SKObjectDescriptor>& SKProtocolGenerator::objectDescriptors() {
    static const std::vector<SKObjectDescriptor> table{
    {V::M, N::SINGULAR, {}, nullptr, IT::CHLAP, nullptr},  // ANGEL
    {V::M, N::SINGULAR, {}, nullptr, IT::DUB, nullptr},  // BABY_CARRIAGE
    {V::M, N::SINGULAR, {}, nullptr, IT::STROM, u"game_protocol_descriptor_bag_of_marbles"},  // BAG_OF_MARBLES
    {V::M, N::SINGULAR, {}, nullptr, IT::CHLAP, nullptr},  // BEAR
    {V::F, N::SINGULAR, {&A::BIG}, &AI::PEKNY, IT::ZENA, nullptr},  // BIG_DOLL
    {V::N, N::SINGULAR, {&A::BLUE}, &AI::PEKNY, IT::MESTO, nullptr},  // BLUE_CAR
    {V::M, N::SINGULAR, {}, nullptr, IT::STROM, nullptr},  // BOWLING
    {V::F, N::SINGULAR, {&A::COLOR}, &AI::PEKNY, IT::ZENA, nullptr},  // COLOR_BALL
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // CUBES_TOY
    {V::M, N::SINGULAR, {}, nullptr, IT::CHLAP, nullptr},  // DEVIL
    {V::M, N::SINGULAR, {}, nullptr, IT::CHLAP, nullptr},  // DOG
    {V::M, N::SINGULAR, {}, nullptr, IT::STROM, u"game_protocol_descriptor_dollhouse"},  // DOLLHOUSE
    {V::M, N::SINGULAR, {}, nullptr, IT::DUB, nullptr},  // DRUM
    {V::F, N::SINGULAR, {&A::FOOTBALL}, &AI::PEKNY, IT::ZENA, nullptr},  // FOOTBALL
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // HEN
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // INK_STAMPS
    {V::M, N::SINGULAR, {}, nullptr, IT::CHLAP, nullptr},  // NICHOLAS
    {V::M, N::SINGULAR, {}, nullptr, IT::CHLAP, nullptr},  // SOLDIER
    {V::M, N::SINGULAR, {&A::PAPER}, &AI::PEKNY, IT::CHLAP, nullptr},  // PAPER_DRAKE
    {V::M, N::SINGULAR, {&A::PULL}, &AI::CUDZI, IT::CHLAP, nullptr},  // PULL_DUCK
    {V::F, N::SINGULAR, {&A::RAG}, &AI::PEKNY, IT::ZENA, nullptr},  // RAG_DOLL
    {V::N, N::SINGULAR, {&A::RED}, &AI::PEKNY, IT::MESTO, nullptr},  // RED_CAR
    {V::M, N::SINGULAR, {&A::ROCK}, &AI::CUDZI, IT::CHLAP, nullptr},  // ROCK_HORSE
    {V::M, N::SINGULAR, {}, nullptr, IT::CHLAP, nullptr},  // ROOSTER
    {V::M, N::SINGULAR, {}, nullptr, IT::STROM, nullptr},  // SLINGSHOT
    {V::F, N::SINGULAR, {&A::SMALL}, &AI::PEKNY, IT::ZENA, nullptr},  // SMALL_DOLL
    {V::M, N::SINGULAR, {}, nullptr, IT::DUB, nullptr},  // TRAIN
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // WHIPPING_TOP
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // WHISTLE
    {V::M, N::SINGULAR, {&A::WOODEN}, &AI::PEKNY, IT::CHLAP, nullptr},  // WOODEN_HORSE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // BIG_LAMP
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // BOWL
    {V::F, N::SINGULAR, {}, nullptr, IT::ULICA, nullptr},  // BOX_WITH_JEWELERY
    {V::M, N::SINGULAR, {}, nullptr, IT::STROM, nullptr},  // CAMERA
    {V::N, N::SINGULAR, {}, nullptr, IT::MESTO, nullptr},  // CHAIR
    {V::M, N::SINGULAR, {&A::CHESS}, &AI::PEKNY, IT::DUB, nullptr},  // CHESS_TABLE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_of_coins"},  // COLLECTION_OF_COINS
    {V::F, N::PLURAL, {&A::CUCKOO}, &AI::PEKNY, IT::ZENA, nullptr},  // CUCKOO_CLOCK
    {V::F, N::SINGULAR, {&A::GLASS}, &AI::PEKNY, IT::ZENA, nullptr},  // GLASS_VASE
    {V::M, N::SINGULAR, {}, nullptr, IT::STROM, nullptr},  // GLOBUS
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_and_panda"},  // LADY_AND_PANDA
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // LANDSCAPE
    {V::N, N::SINGULAR, {}, nullptr, IT::MESTO, nullptr},  // MIRROR
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // PEARLS
    {V::F, N::PLURAL, {&A::PENDULUM}, &AI::PEKNY, IT::ZENA, nullptr},  // PENDULUM_CLOCK
    {V::M, N::SINGULAR, {&A::PORCELAIN}, &AI::PEKNY, IT::DUB, nullptr},  // PORCELAIN_MUG
    {V::M, N::SINGULAR, {&A::PORCELAIN}, &AI::PEKNY, IT::DUB, nullptr},  // PORCELAIN_PLATE
    {V::M, N::SINGULAR, {&A::PORCELAIN}, &AI::PEKNY, IT::DUB, nullptr},  // PORCELAIN_POTTY
    {V::F, N::SINGULAR, {&A::PORCELAIN}, &AI::PEKNY, IT::ZENA, nullptr},  // PORCELAIN_STATUETTE
    {V::F, N::SINGULAR, {&A::PORCELAIN}, &AI::PEKNY, IT::ZENA, nullptr},  // PORCELAIN_VASE
    {V::F, N::SINGULAR, {&A::RED}, &AI::PEKNY, IT::ULICA, nullptr},  // RED_KETTLE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // SEAT
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // SMALL_LAMP
    {V::M, N::SINGULAR, {}, nullptr, IT::DUB, nullptr},  // TABLE
    {V::M, N::SINGULAR, {&A::TEA}, &AI::PEKNY, IT::DUB, nullptr},  // TEA_SET
    {V::M, N::SINGULAR, {}, nullptr, IT::STROM, nullptr},  // TELESCOPE
    {V::M, N::SINGULAR, {&A::TIN}, &AI::PEKNY, IT::DUB, nullptr},  // TIN_PLATE
    {V::M, N::SINGULAR, {}, nullptr, IT::DUB, nullptr},  // UMBRELLA
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // WATCH
    {V::F, N::SINGULAR, {&A::BIG}, &AI::PEKNY, IT::ULICA, nullptr},  // BIG_BOX
    {V::F, N::SINGULAR, {&A::BIG, &A::ROUND}, &AI::PEKNY, IT::ZENA, nullptr},  // BIG_ROUND_FLASK
    {V::F, N::SINGULAR, {&A::BLACK}, &AI::PEKNY, IT::ZENA, nullptr},  // BLACK_INGREDIENT
    {V::F, N::SINGULAR, {&A::BLACK}, &AI::PEKNY, IT::ZENA, nullptr},  // BLACK_LIQUID
    {V::F, N::SINGULAR, {&A::BLUE}, &AI::PEKNY, IT::ZENA, nullptr},  // BLUE_LIQUID
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_in_stand"},  // BOOK_IN_STAND
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr},  // BOOKS
    {V::M, N::SINGULAR, {}, nullptr, IT::DUB, nullptr},  // DIARY
    {V::F, N::SINGULAR, {&A::GRAY}, &AI::PEKNY, IT::ZENA, nullptr},  // GRAY_INGREDIENT
    {V::F, N::SINGULAR, {&A::GREEN}, &AI::PEKNY, IT::ZENA, nullptr},  // GREEN_LIQUID
    {V::M, N::SINGULAR, {&A::LIGHT}, &AI::PAVI_R, IT::DUB, nullptr},  // LIGHT_BURNER
    {V::M, N::SINGULAR, {&A::LIGHT_OFF}, &AI::PEKNY, IT::DUB, nullptr},  // LIGHT_OFF_BURNER
    {V::F, N::SINGULAR, {&A::LIGHT}, &AI::MATKIN, IT::ZENA, nullptr},  // LIGHT_TUBE
    {V::F, N::SINGULAR, {&A::OBLONG}, &AI::PEKNY, IT::ZENA, nullptr},  // OBLONG_FLASK
    {V::F, N::SINGULAR, {&A::OPEN}, &AI::PEKNY, IT::ZENA, nullptr},  // OPEN_BOOK
    {V::F, N::SINGULAR, {&A::ORANGE}, &AI::PEKNY, IT::ZENA, nullptr},  // ORANGE_LIQUID
    {V::F, N::SINGULAR, {&A::PAPER}, &AI::PEKNY, IT::ULICA, nullptr},  // PAPER_BOX
    {V::N, N::SINGULAR, {}, nullptr, IT::MESTO, nullptr},  // PEN
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_of_boxes"},  // PILE_OF_BOXES
    {V::F, N::SINGULAR, {&A::ROUND}, &AI::PEKNY, IT::ZENA, nullptr},  // ROUND_FLASK
    {V::F, N::SINGULAR, {&A::SMALL}, &AI::PEKNY, IT::ZENA, nullptr},  // SMALL_BOX
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_smoke"},  // SMOKE_TUBE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // TUBE
    {V::F, N::PLURAL, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_in_stand"},  // TUBES_IN_STAND
    {V::F, N::SINGULAR, {&A::WHITE}, &AI::PEKNY, IT::ZENA, nullptr},  // WHITE_INGREDIENT
    {V::F, N::SINGULAR, {&A::YELLOW}, &AI::PEKNY, IT::ZENA, nullptr},  // YELLOW_LIQUID
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr},  // BAG
    {V::F, N::SINGULAR, {&A::BIG}, &AI::PEKNY, IT::ZENA, nullptr},  // BIG_BOOK
    {V::M, N::SINGULAR, {&A::BIG}, &AI::PEKNY, IT::STROM, nullptr},  // BIG_GLOBE
    {V::F, N::SINGULAR, {&A::BROWN}, &AI::PEKNY, IT::ZENA, nullptr},  // BROWN_BOOK
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_elephant"},  // ELEPHANT
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_giraffe"},  // GIRAFFE
    {V::F, N::SINGULAR, {&A::GRAY}, &AI::PEKNY, IT::ZENA, nullptr},  // GRAY_BOOK
    {V::F, N::SINGULAR, {&A::KABUKI}, &AI::PEKNY, IT::ZENA, nullptr},  // KABUKI
    {V::N, N::SINGULAR, {}, nullptr, IT::MESTO, nullptr},  // KIMONO
    {V::M, N::PLURAL, {}, nullptr, IT::DUB, u"game_protocol_descriptor_in_packages"},  // LETTERS
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_lion"},  // LION
    {V::F, N::SINGULAR, {&A::AFRICA}, &AI::PEKNY, IT::ZENA, nullptr},  // MASK_AFRICA
    {V::F, N::SINGULAR, {}, nullptr, IT::ULICA, u"game_protocol_descriptor_with_shells"},  // SHELLS
    {V::F, N::SINGULAR, {&A::SMALL}, &AI::PEKNY, IT::ZENA, nullptr},  // SMALL_BOOK
    {V::M, N::SINGULAR, {&A::SMALL}, &AI::PEKNY, IT::STROM, nullptr},  // SMALL_GLOBE
    {V::F, N::SINGULAR, {}, nullptr, IT::ZENA, u"game_protocol_descriptor_of_books"},  // PILE_OF_BOOKS
    {V::M, N::SINGULAR, {}, nullptr, IT::DUB, u"game_protocol_descriptor_with_posters"},  // STAND_FOR_POSTER
    {V::M, N::SINGULAR, {}, nullptr, IT::DUB, u"game_protocol_descriptor_with_maps"},  // TABLE_WITH_MAPS
    {V::F, N::SINGULAR, {&A::CHINESE}, &AI::PEKNY, IT::ZENA, nullptr},  // CHINESE_VASE
    {V::M, N::SINGULAR, {}, nullptr, IT::STROM, nullptr},  // COMPASS
    {V::M, N::SINGULAR, {&A::TRAVEL}, &AI::PEKNY, IT::DUB, nullptr},  // TRAVEL_HAT
    };
    return table;
}

const std::vector<SKObjectDescriptor>& SKProtocolGenerator::furnitureDescriptors() {
    static const std::vector<SKObjectDescriptor> table{
    {V::F, N::SINGULAR, {&A::BIG, &A::LEFT}, &AI::PEKNY, IT::ULICA, nullptr},  // MEDIUM_BIG_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::BIG, &A::RIGHT}, &AI::PEKNY, IT::ULICA, nullptr},  // MEDIUM_BIG_SHELF_RIGHT
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::PEKNY, IT::ZENA, nullptr},  // MEDIUM_CHEST_OF_DRAWERS_LEFT
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::PEKNY, IT::ZENA, nullptr},  // MEDIUM_CHEST_OF_DRAWERS_RIGHT
    {V::F, N::SINGULAR, {&A::SMALL, &A::LEFT}, &AI::PEKNY, IT::ULICA, nullptr},  // MEDIUM_SMALL_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::SMALL, &A::RIGHT}, &AI::PEKNY, IT::ULICA, nullptr},  // MEDIUM_SMALL_SHELF_RIGHT
    {V::F, N::SINGULAR, {&A::BIG, &A::LEFT}, &AI::PEKNY, IT::ULICA, nullptr},  // HARD_BIG_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::BIG, &A::RIGHT}, &AI::PEKNY, IT::ULICA, nullptr},  // HARD_BIG_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::BIG}, &AI::PEKNY, IT::DUB, nullptr},  // HARD_BIG_TABLE
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::PEKNY, IT::ZENA, nullptr},  // HARD_CHEST_OF_DRAWERS_LEFT
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::PEKNY, IT::ZENA, nullptr},  // HARD_CHEST_OF_DRAWERS_RIGHT
    {V::F, N::SINGULAR, {&A::SMALL, &A::LEFT}, &AI::PEKNY, IT::ULICA, nullptr},  // HARD_SMALL_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::SMALL, &A::RIGHT}, &AI::PEKNY, IT::ULICA, nullptr},  // HARD_SMALL_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::SMALL}, &AI::PEKNY, IT::DUB, nullptr},  // HARD_SMALL_TABLE
    {V::F, N::SINGULAR, {&A::BIG, &A::LEFT}, &AI::PEKNY, IT::ULICA, nullptr},  // BONUS_BIG_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::BIG, &A::RIGHT}, &AI::PEKNY, IT::ULICA, nullptr},  // BONUS_BIG_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::BIG}, &AI::PEKNY, IT::DUB, nullptr},  // BONUS_BIG_TABLE
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::PEKNY, IT::ZENA, nullptr},  // BONUS_CABINET_LEFT
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::PEKNY, IT::ZENA, nullptr},  // BONUS_CHEST_OF_DRAWERS_LEFT
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::PEKNY, IT::ZENA, nullptr},  // BONUS_CHEST_OF_DRAWERS_RIGHT
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::PEKNY, IT::ZENA, nullptr},  // BONUS_CABINET_RIGHT
    {V::M, N::SINGULAR, {&A::ROUND}, &AI::PEKNY, IT::DUB, nullptr},  // BONUS_ROUND_TABLE
    {V::F, N::SINGULAR, {&A::SMALL, &A::LEFT}, &AI::PEKNY, IT::ULICA, nullptr},  // BONUS_SMALL_SHELF_LEFT
    {V::F, N::SINGULAR, {&A::SMALL, &A::RIGHT}, &AI::PEKNY, IT::ULICA, nullptr},  // BONUS_SMALL_SHELF_RIGHT
    {V::M, N::SINGULAR, {&A::SMALL}, &AI::PEKNY, IT::DUB, nullptr},  // BONUS_SMALL_TABLE
    };
    return table;
}

const std::vector<SKObjectDescriptor>& SKProtocolGenerator::wallDescriptors() {
    static const std::vector<SKObjectDescriptor> table{
    {V::F, N::SINGULAR, {&A::LEFT}, &AI::PEKNY, IT::ULICA, nullptr},  // LEFT_WALL
    {V::F, N::SINGULAR, {&A::MIDDLE}, &AI::PEKNY, IT::ULICA, nullptr},  // MIDDLE_WALL
    {V::F, N::SINGULAR, {&A::RIGHT}, &AI::PEKNY, IT::ULICA, nullptr},  // RIGHT_WALL
    };
    return table;
}

ruv::String SKProtocolGenerator::getWallTextWithAdjective(ProtocolTextLookup& screen,
                                                          const AbstractObjectDescriptor& descriptor,
                                                          const Preposition& preposition) {
    return dynamic_cast<const SKObjectDescriptor&>(descriptor).getAdjectiveText(screen, preposition) +
           screen.getText(ruv::String(u"game_protocol_wall"));
}

ruv::String SKProtocolGenerator::getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                                            const Preposition& preposition,
                                                            const AbstractObjectDescriptor& descriptor) {
    const auto& sk = dynamic_cast<const SKObjectDescriptor&>(descriptor);
    return sk.getAdjectiveText(screen, preposition) +
           getObjectTextByPreposition(screen, object.getTextPath(), sk, preposition) +
           sk.getNextDescriptionText(screen);
}

ruv::String SKProtocolGenerator::getFurnitureTextWithAdjective(ProtocolTextLookup& screen,
                                                               const FurnitureType& furniture,
                                                               const Preposition& preposition,
                                                               const AbstractObjectDescriptor& descriptor) {
    const auto& sk = dynamic_cast<const SKObjectDescriptor&>(descriptor);
    return sk.getAdjectiveText(screen, preposition) +
           getObjectTextByPreposition(screen, furniture.getTextResource(), sk, preposition);
}

ruv::String SKProtocolGenerator::getObjectTextByPreposition(ProtocolTextLookup& screen, const ruv::String& textPath,
                                                            const SKObjectDescriptor& descriptor,
                                                            const Preposition& preposition) {
    using C = AbstractObjectDescriptor::CaseType;
    const ruv::String read = screen.getText(textPath);
    std::u16string noun(read.view());
    const C& caseType = descriptor.getCaseTypeByPreposition(preposition);
    const bool plural = &descriptor.getNounType() == &N::PLURAL;
    if (&caseType == &C::GENETIV && &descriptor.getVoice() != &V::M && plural)
        return screen.getText(textPath + C::GENETIV.getPathResource());
    if (&caseType != &C::NOMINATIV) {
        const std::u16string_view ok = END_OK_SUFFIX;
        if (noun.size() >= ok.size() && noun.compare(noun.size() - ok.size(), ok.size(), ok) == 0 &&
            descriptor.getSyllableCount(read) > 1)
            noun.erase(noun.size() - 2, 1);
        if (noun.size() >= 2 && noun[noun.size() - 2] == u'\u00f4') noun[noun.size() - 2] = u'o';
    }
    return ruv::String(noun) + descriptor.getNounInflection(screen, preposition);
}

}  // namespace velmoria::games::protocol
