#pragma once
// The Czech protocol: noun stems from the bundle with the Czech stem changes (mobile e,
// ů to o, the háček of ň and ť, k to ce in the feminine locative) and endings through the descriptor.

#include "games/protocol/model/gameprotocol/generators/CZObjectDescriptor.h"
#include "games/protocol/model/gameprotocol/generators/WordTableGenerator.h"

namespace velmoria::games::protocol {

class CZProtocolGenerator : public WordTableGenerator<CZProtocolGenerator, CZObjectDescriptor> {
public:
    using WordTableGenerator::WordTableGenerator;

    // The word tables, one row per object, piece of furniture and wall, in the order of
    // their catalogues.
    static const std::vector<CZObjectDescriptor>& objectDescriptors();
    static const std::vector<CZObjectDescriptor>& furnitureDescriptors();
    static const std::vector<CZObjectDescriptor>& wallDescriptors();

    ruv::String getWallTextWithAdjective(ProtocolTextLookup& screen, const AbstractObjectDescriptor& descriptor,
                                         const Preposition& preposition) override;
    ruv::String getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                           const Preposition& preposition,
                                           const AbstractObjectDescriptor& descriptor) override;
    ruv::String getFurnitureTextWithAdjective(ProtocolTextLookup& screen, const FurnitureType& furniture,
                                              const Preposition& preposition,
                                              const AbstractObjectDescriptor& descriptor) override;

    static constexpr char16_t END_EK_SUFFIX[] = u"ek";
    static constexpr char16_t END_K_SUFFIX[] = u"k";

private:
    ruv::String getObjectTextByPreposition(ProtocolTextLookup& screen, const ruv::String& textPath,
                                           const Preposition& preposition, const CZObjectDescriptor& descriptor);
    static char16_t removeDiacritic(char16_t c) noexcept;
};

}  // namespace velmoria::games::protocol
