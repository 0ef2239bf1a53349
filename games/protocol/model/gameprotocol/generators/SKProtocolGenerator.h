#pragma once
// The Slovak protocol: noun stems from the bundle, the mobile o of -ok in words of more
// than one syllable and ô to o, endings through the descriptor.

#include "games/protocol/model/gameprotocol/generators/SKObjectDescriptor.h"
#include "games/protocol/model/gameprotocol/generators/WordTableGenerator.h"

namespace velmoria::games::protocol {

class SKProtocolGenerator : public WordTableGenerator<SKProtocolGenerator, SKObjectDescriptor> {
public:
    using WordTableGenerator::WordTableGenerator;

    // The word tables, one row per object, piece of furniture and wall, in the order of
    // their catalogues.
    static const std::vector<SKObjectDescriptor>& objectDescriptors();
    static const std::vector<SKObjectDescriptor>& furnitureDescriptors();
    static const std::vector<SKObjectDescriptor>& wallDescriptors();

    ruv::String getWallTextWithAdjective(ProtocolTextLookup& screen, const AbstractObjectDescriptor& descriptor,
                                         const Preposition& preposition) override;
    ruv::String getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                           const Preposition& preposition,
                                           const AbstractObjectDescriptor& descriptor) override;
    ruv::String getFurnitureTextWithAdjective(ProtocolTextLookup& screen, const FurnitureType& furniture,
                                              const Preposition& preposition,
                                              const AbstractObjectDescriptor& descriptor) override;

    static constexpr char16_t END_OK_SUFFIX[] = u"ok";

private:
    ruv::String getObjectTextByPreposition(ProtocolTextLookup& screen, const ruv::String& textPath,
                                           const SKObjectDescriptor& descriptor, const Preposition& preposition);
};

}  // namespace velmoria::games::protocol
