#pragma once
// The German protocol: article, adjectives, noun with its dative ending and compounds,
// with its own slot orders and sentence lists.

#include "games/protocol/model/gameprotocol/generators/DEObjectDescriptor.h"
#include "games/protocol/model/gameprotocol/generators/WordTableGenerator.h"

namespace velmoria::games::protocol {

class DEProtocolGenerator : public WordTableGenerator<DEProtocolGenerator, DEObjectDescriptor> {
public:
    using WordTableGenerator::WordTableGenerator;

    // The word tables, one row per object, piece of furniture and wall, in the order of
    // their catalogues.
    static const std::vector<DEObjectDescriptor>& objectDescriptors();
    static const std::vector<DEObjectDescriptor>& furnitureDescriptors();
    static const std::vector<DEObjectDescriptor>& wallDescriptors();

    ruv::String getWallTextWithAdjective(ProtocolTextLookup& screen, const AbstractObjectDescriptor& descriptor,
                                         const Preposition& preposition) override;
    ruv::String getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                           const Preposition& preposition,
                                           const AbstractObjectDescriptor& descriptor) override;
    ruv::String getFurnitureTextWithAdjective(ProtocolTextLookup& screen, const FurnitureType& furniture,
                                              const Preposition& preposition,
                                              const AbstractObjectDescriptor& descriptor) override;

    // The entry of ON's key followed by "_2".
    ruv::String getWallPreposition(ProtocolTextLookup& screen) override;
    const std::vector<TextType>& getTextTypesBySentence(const Sentence& sentence) const override;
    const TextDescriptor& getTextDescriptor(const ProtocolText& text) const override;

    // The German slot order of each sentence template, and the German sentence lists.
    static const std::vector<std::vector<TextType>>& DESentenceDescriptor();
    static const std::vector<TableTextDescriptor>& DETextDescriptor();

private:
    ruv::String getInflectionObjectTextWithAdjective(ProtocolTextLookup& screen, const ruv::String& textPath,
                                                     const DEObjectDescriptor& descriptor,
                                                     const Preposition& preposition);
    ruv::String getKompositaObjectText(ProtocolTextLookup& screen, const ruv::String& noun,
                                       const DEObjectDescriptor& descriptor);
};

}  // namespace velmoria::games::protocol
