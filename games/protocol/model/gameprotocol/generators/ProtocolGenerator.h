#pragma once
// Writes a round's protocol: picks a text template, walks its sentences, asks the
// language for every word group and records the solution the check later tests.
// Words from the bundle never carry markup: a "[" is written "[[". Where each object's
// words land is kept as spans of the finished text, so the game colours them by
// position, never by searching the text.

#include "games/protocol/model/gameprotocol/ObjectsController.h"
#include "games/protocol/model/gameprotocol/PositionCounter.h"
#include "games/protocol/model/gameprotocol/generators/AbstractObjectDescriptor.h"

#include <optional>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::protocol {

class FurnitureType;
class WallType;
class ProtocolRoundSource;

class ProtocolGenerator {
public:
    using Type = gameobjects::GameObjectType;
    using GameDifficulty = model::definitions::GameDifficulty;

    static constexpr char16_t EMPTY_CHAR[] = u"<EMPTY>";
    static constexpr char16_t NEXT_BIG_CHAR_PATTERN[] = u"<BIG>";
    static constexpr int32_t MAX_FURNITURE = 2;

    enum class TextType { Object, Preposition, Pronoun, Verb, Furniture_Wall };
    enum class SentencePosition { FLOOR, FURNITURE_WALL };

    class ProtocolText : public ruv::Enum<ProtocolText> {
    public:
        static const ProtocolText TEXT_2_1, TEXT_3_1, TEXT_4_1, TEXT_4_2, TEXT_4_3, TEXT_4_4, TEXT_5_1, TEXT_5_2,
            TEXT_5_3, TEXT_5_4, TEXT_5_5, TEXT_6_1, TEXT_6_2, TEXT_6_3, TEXT_6_4, TEXT_6_5, TEXT_6_6, TEXT_7_1,
            TEXT_7_2, TEXT_7_3, TEXT_7_4, TEXT_7_5, TEXT_7_6, TEXT_7_7, TEXT_8_1, TEXT_8_2, TEXT_8_3, TEXT_8_4,
            TEXT_8_5, TEXT_8_6, TEXT_8_7, TEXT_8_8;
        const std::vector<SentencePosition>& getSentencePosition() const noexcept { return sentencePosition_; }
        int32_t getObjectsCount() const noexcept { return static_cast<int32_t>(sentencePosition_.size()); }
        int32_t getPrepositionsCount() const noexcept { return prepositionsCount_; }
        bool isHaveFurniturePosition() const noexcept { return haveFurniturePosition_; }
        // A random template of that many objects with at least that many prepositions
        // (no furniture on EASY); StateError when none fits.
        static const ProtocolText& getSentence(int32_t objectsCnt, int32_t betweenCnt,
                                               framework::VelmoriaRandom& random, const GameDifficulty& difficulty);

    private:
        ProtocolText(const char16_t* name, int32_t prepositions, bool furniture, const char* positions);
        std::vector<SentencePosition> sentencePosition_;
        int32_t prepositionsCount_;
        bool haveFurniturePosition_;
    };

    class Sentence : public ruv::Enum<Sentence> {
    public:
        static const Sentence S1_FW_S_1, S1_FW_S_2, S1_FW_S_3, S2_FL_S_1, S2_FW_C_1, S2_FW_C_1_A, S2_FW_C_2,
            S2_FW_C_2_A, S2_FW_C_3, S2_FW_C_3_A, S3_FL_C_1, S3_FL_C_2, S3_FF_C_1, S3_FL_C_3, S4_FF_C_1, A1_FW_S_1,
            A1_FW_S_2, A2_FL_S_1, A2_FL_S_2, A2_FW_C_1, A2_FW_C_1_A, A2_FW_C_2, A2_FW_C_2_A, A3_FL_C_1, A3_FF_C_1,
            A3_FL_C_2;
        const std::vector<TextType>& getTextTypes() const noexcept { return textTypes_; }
        const ruv::String& getResourcePath() const noexcept { return resourcePath_; }
        int32_t getFurnitureCnt() const noexcept { return furnitureCnt_; }
        bool isCanBeMerge() const noexcept { return canBeMerge_; }
        // The template declared right after a mergeable one.
        static const Sentence& getAlternativeSentence(const Sentence& sentence);

    private:
        Sentence(const char16_t* name, bool merge, const char* types);
        std::vector<TextType> textTypes_;
        ruv::String resourcePath_;
        int32_t furnitureCnt_;
        bool canBeMerge_;
    };

    class SentenceDescriptor {
    public:
        SentenceDescriptor(const Sentence& sentence, std::vector<int32_t> index)
            : sentence_(&sentence), descriptorIndex_(std::move(index)) {}
        const Sentence& getSentence() const noexcept { return *sentence_; }
        const std::vector<int32_t>& getDescriptorIndex() const noexcept { return descriptorIndex_; }

    private:
        const Sentence* sentence_;
        std::vector<int32_t> descriptorIndex_;
    };

    class TextDescriptor {
    public:
        virtual ~TextDescriptor() = default;
        virtual const std::vector<SentenceDescriptor>& getSentenceDescriptors() const = 0;
        virtual int32_t getSentenceCnt() const = 0;
        // StateError "Cannot get index descriptor array for sentence: <name>" when absent.
        virtual const std::vector<int32_t>& getIndexDescriptorBySentect(const Sentence& sentence) const;
    };

    // One row per text template: the sentences and object indices of a text.
    class TableTextDescriptor : public TextDescriptor {
    public:
        TableTextDescriptor(int32_t sentenceCnt, std::vector<SentenceDescriptor> sentences)
            : sentenceDescriptors_(std::move(sentences)), sentenceCnt_(sentenceCnt) {}
        const std::vector<SentenceDescriptor>& getSentenceDescriptors() const override { return sentenceDescriptors_; }
        int32_t getSentenceCnt() const override { return sentenceCnt_; }

    private:
        std::vector<SentenceDescriptor> sentenceDescriptors_;
        int32_t sentenceCnt_;
    };

    // The Czech and Slovak sentence lists, one row per template ordinal.
    static const std::vector<TableTextDescriptor>& CZSKTextDescriptor();

    // Where a word of an object landed in the finished text (UTF-16 units).
    struct ObjectSpan {
        const Type* object;
        int32_t start;
        int32_t length;
        bool operator==(const ObjectSpan&) const = default;
    };
    using ObjectsText = std::vector<std::pair<const Type*, std::vector<ruv::String>>>;

    ProtocolGenerator(framework::VelmoriaRandom& random, const GameDifficulty& difficulty,
                      ProtocolRoundSource& gameState);
    virtual ~ProtocolGenerator() = default;
    ProtocolGenerator(const ProtocolGenerator&) = delete;
    ProtocolGenerator& operator=(const ProtocolGenerator&) = delete;

    // The language hooks.
    virtual ruv::String getWallTextWithAdjective(ProtocolTextLookup& screen,
                                                 const AbstractObjectDescriptor& descriptor,
                                                 const Preposition& preposition) = 0;
    virtual ruv::String getObjectCardText(ProtocolTextLookup& screen, const Type& object) = 0;
    virtual ruv::String getObjectTextWithAdjective(ProtocolTextLookup& screen, const Type& object,
                                                   const Preposition& preposition,
                                                   const AbstractObjectDescriptor& descriptor) = 0;
    virtual ruv::String getFurnitureTextWithAdjective(ProtocolTextLookup& screen, const FurnitureType& furniture,
                                                      const Preposition& preposition,
                                                      const AbstractObjectDescriptor& descriptor) = 0;
    virtual const AbstractObjectDescriptor& getObjectDescriptorByObjectType(const Type& object) const = 0;
    virtual const AbstractObjectDescriptor& getFurnitureDescriptorByType(const FurnitureType& furniture) const = 0;
    virtual const AbstractObjectDescriptor& getWallDescriptorByType(const WallType& wall) const = 0;

    void setSentenceByObjectsCnt(int32_t objectsCnt, int32_t betweenCnt, framework::VelmoriaRandom& random);
    void clearData();
    ruv::String getProtocolMessage(ProtocolTextLookup& screen);

    const ProtocolText* getProtocolText() const noexcept { return protocolText_; }
    PositionCounter& getPositionCounter() noexcept { return positionCounter_; }
    ObjectsController& getController() noexcept { return controller_; }
    const ObjectsText& getObjectsText() const noexcept { return objectsText_; }
    const std::vector<ObjectSpan>& getObjectsSpans() const noexcept { return objectsSpans_; }
    const GameDifficulty& getDifficulty() const noexcept { return *difficulty_; }

    // Whether the text ends in "ň", "ť", a blank or "|" (the pattern ".*[ň |ť]$" as it stands).
    virtual bool changeLastCharacterInflection(const ruv::String& text) const;
    virtual ruv::String getWallPreposition(ProtocolTextLookup& screen);
    virtual const std::vector<TextType>& getTextTypesBySentence(const Sentence& sentence) const;
    virtual const TextDescriptor& getTextDescriptor(const ProtocolText& text) const;

    // "[" written as "[[", so a word never opens colour markup.
    static ruv::String escapeMarkup(const ruv::String& text);
    // Wraps each span in "[GREEN]" or "[RED]" and "[]" by its object's verdict; spans of
    // objects without a verdict stay as they are.
    static ruv::String colourBySpans(const ruv::String& text, const std::vector<ObjectSpan>& spans,
                                     const std::vector<std::pair<const Type*, bool>>& verdicts);

protected:
    framework::VelmoriaRandom& random_;
    ProtocolRoundSource& gameState_;
    const GameDifficulty* difficulty_;

private:
    using Piece = const TypeObjectDescriptor*;
    bool generateFurnitureForSentence(std::vector<Piece>& picks, std::optional<std::vector<const FurnitureType*>>& furniture,
                                      std::vector<const WallType*>& walls, const std::vector<TextType>& types,
                                      const std::vector<int32_t>& index, bool canBeMerge);
    std::vector<ruv::String> prepareProtocolObjectsText(ProtocolTextLookup& screen, const std::vector<TextType>& types,
                                                        const std::vector<Piece>& picks,
                                                        const std::vector<int32_t>& index, bool merged);
    ruv::String prepareObject(ProtocolTextLookup& screen, const Type& object, const Preposition& preposition,
                              const AbstractObjectDescriptor& descriptor);
    ruv::String preparePreposition(ProtocolTextLookup& screen, const Type& object, const Preposition& preposition,
                                   const std::vector<int32_t>& index, size_t j);
    const Type* getRandomNextGameObjectType();
    void addNewObjectsText(const Type& object, const ruv::String& text);
    const Type& objectAt(int32_t index) const;

    const ProtocolText* protocolText_ = nullptr;
    std::vector<const Type*>* objectTypeList_ = nullptr;
    ObjectsController controller_;
    PositionCounter positionCounter_;
    int32_t startIndexVerb_ = 0;
    ObjectsText objectsText_;
    std::vector<ObjectSpan> objectsSpans_;
    // The phrases of the sentence being written whose place in the text is kept.
    struct Tag {
        size_t word;
        const Type* object;
        int32_t offset;
        int32_t length;
    };
    std::vector<Tag> tags_;
    size_t currentWord_ = 0;
};

}  // namespace velmoria::games::protocol
