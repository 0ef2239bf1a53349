// The text templates, the sentence templates and the Czech and Slovak sentence lists.
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"

#include "games/protocol/model/gameprotocol/Shuffle.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::games::protocol {

using PG = ProtocolGenerator;

// The number of objects is the length of positions: "FFWF" means four, the third on furniture or a
// wall. The preposition count is taken as given, so it has to equal the number of P entries in the
// leading sentences of this template's row in CZSKTextDescriptor.
PG::ProtocolText::ProtocolText(const char16_t* name, int32_t prepositions, bool furniture, const char* positions)
    : Enum(name), prepositionsCount_(prepositions), haveFurniturePosition_(furniture) {
    for (const char* p = positions; *p != 0; ++p)
        sentencePosition_.push_back(*p == 'F' ? SentencePosition::FLOOR : SentencePosition::FURNITURE_WALL);
}

// The text key comes from the name, so renaming a constant changes the resource it asks for:
// S1_FW_S_1 reads "game_protocol_sentence_s1_fw_s_1". The furniture count is taken from the types
// string and cannot disagree with it.
PG::Sentence::Sentence(const char16_t* name, bool merge, const char* types)
    : Enum(name), resourcePath_(ruv::String(u"game_protocol_sentence_") + ruv::String(name).toLowerCase()),
      furnitureCnt_(0), canBeMerge_(merge) {
    for (const char* t = types; *t != 0; ++t) {
        switch (*t) {
            case 'O': textTypes_.push_back(TextType::Object); break;
            case 'P': textTypes_.push_back(TextType::Preposition); break;
            case 'R': textTypes_.push_back(TextType::Pronoun); break;
            case 'V': textTypes_.push_back(TextType::Verb); break;
            // Reached by W and by any other unlisted letter, so a mistyped letter asks for a piece
            // of furniture.
            default:
                textTypes_.push_back(TextType::Furniture_Wall);
                ++furnitureCnt_;
        }
    }
}

// Text templates: prepositions, furniture, where each object stands (F floor, W furniture or wall).
// Sentence templates: merge flag, word types (O object, P preposition, R pronoun, V verb, W furniture or wall).
const PG::ProtocolText PG::ProtocolText::TEXT_2_1{u"TEXT_2_1", 1, false, "FF"};
const PG::ProtocolText PG::ProtocolText::TEXT_3_1{u"TEXT_3_1", 2, false, "FFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_4_1{u"TEXT_4_1", 3, false, "FFFF"};
// Two prepositions for four objects: the first sentence places object 0 by object 1, the second
// puts object 2 on furniture or a wall, the third places object 3 by object 0.
const PG::ProtocolText PG::ProtocolText::TEXT_4_2{u"TEXT_4_2", 2, true, "FFWF"};
const PG::ProtocolText PG::ProtocolText::TEXT_4_3{u"TEXT_4_3", 1, true, "WFFW"};
const PG::ProtocolText PG::ProtocolText::TEXT_4_4{u"TEXT_4_4", 0, true, "WWWW"};
// Within one object count, the template numbered 1 is the only one without furniture, so it is the
// one EASY can get.
const PG::ProtocolText PG::ProtocolText::TEXT_5_1{u"TEXT_5_1", 4, false, "FFFFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_5_2{u"TEXT_5_2", 3, true, "FFWFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_5_3{u"TEXT_5_3", 2, true, "WFFFW"};
const PG::ProtocolText PG::ProtocolText::TEXT_5_4{u"TEXT_5_4", 1, true, "WWFFW"};
const PG::ProtocolText PG::ProtocolText::TEXT_5_5{u"TEXT_5_5", 0, true, "WWWWW"};
// The count does not follow from the number of objects. Its row has sentences with 2, 1 and 1
// prepositions, so 4 is the most that six objects can be asked for.
const PG::ProtocolText PG::ProtocolText::TEXT_6_1{u"TEXT_6_1", 4, false, "FFFFFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_6_2{u"TEXT_6_2", 4, true, "FFFWFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_6_3{u"TEXT_6_3", 3, true, "WWFFFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_6_4{u"TEXT_6_4", 2, true, "WFFFWW"};
const PG::ProtocolText PG::ProtocolText::TEXT_6_5{u"TEXT_6_5", 1, true, "WFFWWW"};
// All objects on furniture or walls and no preposition: such a template fits only when no
// preposition is required.
const PG::ProtocolText PG::ProtocolText::TEXT_6_6{u"TEXT_6_6", 0, true, "WWWWWW"};
const PG::ProtocolText PG::ProtocolText::TEXT_7_1{u"TEXT_7_1", 5, false, "FFFFFFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_7_2{u"TEXT_7_2", 4, true, "FFFWFFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_7_3{u"TEXT_7_3", 4, true, "WFFFFFW"};
const PG::ProtocolText PG::ProtocolText::TEXT_7_4{u"TEXT_7_4", 3, true, "FFFWWFW"};
const PG::ProtocolText PG::ProtocolText::TEXT_7_5{u"TEXT_7_5", 2, true, "WWWFFFW"};
const PG::ProtocolText PG::ProtocolText::TEXT_7_6{u"TEXT_7_6", 1, true, "WWFFWWW"};
const PG::ProtocolText PG::ProtocolText::TEXT_7_7{u"TEXT_7_7", 0, true, "WWWWWWW"};
// Seven prepositions come from sentences with 2, 1, 2 and 2. Objects are named more than once
// there, which lets a text have more links than a single chain of sentences would suggest.
const PG::ProtocolText PG::ProtocolText::TEXT_8_1{u"TEXT_8_1", 7, false, "FFFFFFFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_8_2{u"TEXT_8_2", 6, true, "FFFFFWFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_8_3{u"TEXT_8_3", 5, true, "WFFFFFFW"};
const PG::ProtocolText PG::ProtocolText::TEXT_8_4{u"TEXT_8_4", 4, true, "WWFFFFFW"};
const PG::ProtocolText PG::ProtocolText::TEXT_8_5{u"TEXT_8_5", 3, true, "WWFFWWFF"};
const PG::ProtocolText PG::ProtocolText::TEXT_8_6{u"TEXT_8_6", 2, true, "WWFFFWWW"};
const PG::ProtocolText PG::ProtocolText::TEXT_8_7{u"TEXT_8_7", 1, true, "WFFWWWWW"};
const PG::ProtocolText PG::ProtocolText::TEXT_8_8{u"TEXT_8_8", 0, true, "WWWWWWWW"};
// The strings must match the index rows below letter for letter, in number and order. Changing one
// here means changing every row that uses the sentence.
const PG::Sentence PG::Sentence::S1_FW_S_1{u"S1_FW_S_1", false, "VOW"};
const PG::Sentence PG::Sentence::S1_FW_S_2{u"S1_FW_S_2", false, "OVW"};
const PG::Sentence PG::Sentence::S1_FW_S_3{u"S1_FW_S_3", false, "VOW"};
const PG::Sentence PG::Sentence::S2_FL_S_1{u"S2_FL_S_1", false, "VOPO"};
// A mergeable sentence has exactly two W entries, and its variant must be defined directly after
// it, because the variant is found by ordinal + 1. Inserting a constant between the two would
// select the wrong sentence.
const PG::Sentence PG::Sentence::S2_FW_C_1{u"S2_FW_C_1", true, "VOWOW"};
// The variant has one W for the single piece left after a merge, and both objects stand before it.
// Its own merge flag is false, as there is nothing further to join.
const PG::Sentence PG::Sentence::S2_FW_C_1_A{u"S2_FW_C_1_A", false, "VOOW"};
const PG::Sentence PG::Sentence::S2_FW_C_2{u"S2_FW_C_2", true, "VOWOW"};
const PG::Sentence PG::Sentence::S2_FW_C_2_A{u"S2_FW_C_2_A", false, "VOOW"};
const PG::Sentence PG::Sentence::S2_FW_C_3{u"S2_FW_C_3", true, "OVWOVW"};
const PG::Sentence PG::Sentence::S2_FW_C_3_A{u"S2_FW_C_3_A", false, "OOVW"};
// With {0, 0, 0, 1, 1, 1, 1, 2} this reads: verb and object 0, preposition, object 1, then a
// pronoun for object 1 with its verb, preposition, object 2. So 0 is placed by 1, and 1 by 2.
const PG::Sentence PG::Sentence::S3_FL_C_1{u"S3_FL_C_1", false, "VOPORVPO"};
const PG::Sentence PG::Sentence::S3_FL_C_2{u"S3_FL_C_2", false, "VOPORVPO"};
const PG::Sentence PG::Sentence::S3_FF_C_1{u"S3_FF_C_1", false, "VOWOVPO"};
const PG::Sentence PG::Sentence::S3_FL_C_3{u"S3_FL_C_3", false, "OVPORVPO"};
// The longest sentence, with 11 entries. One object is put on furniture or a wall, then two
// prepositions chain three more.
const PG::Sentence PG::Sentence::S4_FF_C_1{u"S4_FF_C_1", false, "VOWOVPORVPO"};
// The piece comes first here, yet the solution is already recorded when the words are written, so
// the order of the letters is free.
const PG::Sentence PG::Sentence::A1_FW_S_1{u"A1_FW_S_1", false, "WVO"};
const PG::Sentence PG::Sentence::A1_FW_S_2{u"A1_FW_S_2", false, "VOW"};
const PG::Sentence PG::Sentence::A2_FL_S_1{u"A2_FL_S_1", false, "VOPO"};
const PG::Sentence PG::Sentence::A2_FL_S_2{u"A2_FL_S_2", false, "OVPO"};
const PG::Sentence PG::Sentence::A2_FW_C_1{u"A2_FW_C_1", true, "VOWOW"};
const PG::Sentence PG::Sentence::A2_FW_C_1_A{u"A2_FW_C_1_A", false, "VOOW"};
const PG::Sentence PG::Sentence::A2_FW_C_2{u"A2_FW_C_2", true, "OVWOVW"};
const PG::Sentence PG::Sentence::A2_FW_C_2_A{u"A2_FW_C_2_A", false, "OOVW"};
const PG::Sentence PG::Sentence::A3_FL_C_1{u"A3_FL_C_1", false, "OVPORVPO"};
// Mixes both kinds of placing: with {1, 1, 1, 2, 3, 3, 3} object 1 is placed by object 2, then
// object 3 goes on furniture or a wall.
const PG::Sentence PG::Sentence::A3_FF_C_1{u"A3_FF_C_1", false, "OVPOOVW"};
const PG::Sentence PG::Sentence::A3_FL_C_2{u"A3_FL_C_2", false, "VOPORVPO"};

// Gathers every template that fits and picks one by shuffling. For 4 objects and at least 2
// prepositions the candidates are TEXT_4_1 (3) and TEXT_4_2 (2); on EASY only TEXT_4_1 is left.
const PG::ProtocolText& PG::ProtocolText::getSentence(int32_t objectsCnt, int32_t betweenCnt,
                                                      framework::VelmoriaRandom& random,
                                                      const GameDifficulty& difficulty) {
    std::vector<const ProtocolText*> candidates;
    for (const ProtocolText* t : values()) {
        // The object count must match exactly, but the preposition count is a minimum, so a text
        // may use more prepositions than were asked for.
        if (t->getObjectsCount() != objectsCnt || t->prepositionsCount_ < betweenCnt) continue;
        // Difficulties are compared by address, as they are shared constants.
        if (t->haveFurniturePosition_ && &difficulty == &GameDifficulty::EASY) continue;
        candidates.push_back(t);
    }
    // Reached, for example, with 6 objects and 5 prepositions, or with fewer than 2 or more than 8
    // objects. It also keeps front() below from reading an empty list.
    if (candidates.empty())
        throw ruv::StateError(ruv::String(u"No protocol text for objects and between: ") +
                              ruv::num::toString(objectsCnt) + u", " + ruv::num::toString(betweenCnt));
    shuffleList(candidates, random);
    return *candidates.front();
}

// Meant for mergeable sentences only: for others it returns whatever constant comes next, and for
// the last one at() throws.
const PG::Sentence& PG::Sentence::getAlternativeSentence(const Sentence& sentence) {
    return *values().at(static_cast<size_t>(sentence.ordinal() + 1));
}

// Each row holds the number of sentences to write, then the sentences with one object index per
// word type. Merged variants follow after that number, and every mergeable sentence in a row needs
// its variant there, or the lookup after a merge throws.
const std::vector<PG::TableTextDescriptor>& PG::CZSKTextDescriptor() {
    using S = Sentence;
    // Built on the first call and kept, so references into it stay valid. Rows follow the order of
    // the text templates. TEXT_4_4 has ordinal 5: three sentences are written, and the fourth
    // entry, A2_FW_C_1_A with {2, 2, 3, 2}, replaces A2_FW_C_1 when objects 2 and 3 share a piece.
    // For a preposition the index names the object being placed, and the next entry names its
    // reference.
    static const std::vector<TableTextDescriptor> table{
    {1, {{S::S2_FL_S_1, {0, 0, 0, 1}}}},
    {1, {{S::S3_FL_C_1, {0, 0, 0, 1, 1, 1, 1, 2}}}},
    {2, {{S::S2_FL_S_1, {0, 0, 0, 1}}, {S::A3_FL_C_1, {2, 2, 2, 3, 3, 3, 3, 0}}}},
    {3, {{S::S2_FL_S_1, {0, 0, 0, 1}}, {S::A1_FW_S_1, {2, 2, 2}}, {S::A2_FL_S_1, {3, 3, 3, 0}}}},
    {2, {{S::S1_FW_S_1, {0, 0, 0}}, {S::A3_FF_C_1, {1, 1, 1, 2, 3, 3, 3}}}},
    {3, {{S::S1_FW_S_2, {0, 0, 0}}, {S::A1_FW_S_1, {1, 1, 1}}, {S::A2_FW_C_1, {2, 2, 2, 3, 3}}, {S::A2_FW_C_1_A, {2, 2, 3, 2}}}},
    {2, {{S::S3_FL_C_2, {0, 0, 0, 1, 1, 1, 1, 2}}, {S::A3_FL_C_1, {2, 2, 2, 3, 3, 3, 3, 4}}}},
    {3, {{S::S2_FL_S_1, {0, 0, 0, 1}}, {S::A1_FW_S_1, {2, 2, 2}}, {S::A3_FL_C_1, {3, 3, 3, 4, 4, 4, 4, 0}}}},
    {3, {{S::S1_FW_S_1, {0, 0, 0}}, {S::A3_FL_C_1, {1, 1, 1, 2, 2, 2, 2, 3}}, {S::A1_FW_S_2, {4, 4, 4}}}},
    {3, {{S::S2_FW_C_1, {0, 0, 0, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A1_FW_S_1, {4, 4, 4}}, {S::S2_FW_C_1_A, {0, 0, 1, 0}}}},
    {3, {{S::S1_FW_S_3, {0, 0, 0}}, {S::A2_FW_C_2, {1, 1, 1, 2, 2, 2}}, {S::A2_FW_C_1, {3, 3, 3, 4, 4}}, {S::A2_FW_C_1_A, {3, 3, 4, 3}}, {S::A2_FW_C_2_A, {1, 2, 1, 1}}}},
    {3, {{S::S3_FL_C_3, {0, 0, 0, 1, 1, 1, 1, 2}}, {S::A2_FL_S_2, {3, 3, 3, 4}}, {S::A2_FL_S_1, {5, 5, 5, 2}}}},
    {3, {{S::S3_FL_C_2, {0, 0, 0, 1, 1, 1, 1, 2}}, {S::A1_FW_S_1, {3, 3, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 5, 2}}}},
    {3, {{S::S2_FW_C_1, {0, 0, 0, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 5, 3}}, {S::S2_FW_C_1_A, {0, 0, 1, 0}}}},
    {3, {{S::S1_FW_S_2, {0, 0, 0}}, {S::A3_FL_C_1, {1, 1, 1, 2, 2, 2, 2, 3}}, {S::A2_FW_C_1, {4, 4, 4, 5, 5}}, {S::A2_FW_C_1_A, {4, 4, 5, 4}}}},
    {3, {{S::S3_FF_C_1, {0, 0, 0, 1, 1, 1, 2}}, {S::A1_FW_S_1, {3, 3, 3}}, {S::A2_FW_C_2, {4, 4, 4, 5, 5, 5}}, {S::A2_FW_C_2_A, {4, 5, 4, 4}}}},
    {3, {{S::S2_FW_C_3, {0, 0, 0, 1, 1, 1}}, {S::A2_FW_C_2, {2, 2, 2, 3, 3, 3}}, {S::A2_FW_C_1, {4, 4, 4, 5, 5}}, {S::S2_FW_C_3_A, {0, 1, 0, 0}}, {S::A2_FW_C_1_A, {4, 4, 5, 4}}, {S::A2_FW_C_2_A, {2, 3, 2, 2}}}},
    {3, {{S::S2_FL_S_1, {0, 0, 0, 1}}, {S::A3_FL_C_1, {2, 2, 2, 1, 1, 1, 1, 3}}, {S::A3_FL_C_2, {4, 4, 4, 5, 5, 5, 5, 6}}}},
    {3, {{S::S3_FL_C_1, {0, 0, 0, 1, 1, 1, 1, 2}}, {S::A1_FW_S_1, {3, 3, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 5, 6}}}},
    {3, {{S::S4_FF_C_1, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 5, 3}}, {S::A1_FW_S_1, {6, 6, 6}}}},
    {3, {{S::S3_FL_C_3, {0, 0, 0, 1, 1, 1, 1, 2}}, {S::A2_FW_C_2, {3, 3, 3, 4, 4, 4}}, {S::A3_FF_C_1, {5, 5, 5, 1, 6, 6, 6}}, {S::A2_FW_C_2_A, {3, 4, 3, 3}}}},
    {4, {{S::S1_FW_S_3, {0, 0, 0}}, {S::A2_FW_C_2, {1, 1, 1, 2, 2, 2}}, {S::A3_FL_C_2, {3, 3, 3, 4, 4, 4, 4, 5}}, {S::A1_FW_S_1, {6, 6, 6}}, {S::A2_FW_C_2_A, {1, 2, 1, 1}}}},
    {4, {{S::S2_FW_C_2, {0, 0, 0, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A1_FW_S_1, {4, 4, 4}}, {S::A2_FW_C_2, {5, 5, 5, 6, 6, 6}}, {S::S2_FW_C_2_A, {0, 0, 1, 0}}, {S::A2_FW_C_2_A, {5, 6, 5, 5}}}},
    {4, {{S::S2_FW_C_3, {0, 0, 0, 1, 1, 1}}, {S::A1_FW_S_1, {2, 2, 2}}, {S::A2_FW_C_2, {3, 3, 3, 4, 4, 4}}, {S::A2_FW_C_1, {5, 5, 5, 6, 6}}, {S::S2_FW_C_3_A, {0, 1, 0, 0}}, {S::A2_FW_C_1_A, {5, 5, 6, 5}}, {S::A2_FW_C_2_A, {3, 4, 3, 3}}}},
    {4, {{S::S3_FL_C_1, {0, 0, 0, 1, 1, 1, 1, 2}}, {S::A2_FL_S_2, {3, 3, 3, 4}}, {S::A3_FL_C_1, {5, 5, 5, 2, 2, 2, 2, 6}}, {S::A3_FL_C_2, {7, 7, 7, 6, 6, 6, 6, 3}}}},
    {4, {{S::S3_FL_C_2, {0, 0, 0, 1, 1, 1, 1, 2}}, {S::A3_FL_C_1, {3, 3, 3, 4, 4, 4, 4, 7}}, {S::A1_FW_S_1, {5, 5, 5}}, {S::A3_FL_C_2, {6, 6, 6, 2, 2, 2, 2, 7}}}},
    {4, {{S::S4_FF_C_1, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3}}, {S::A2_FL_S_2, {4, 4, 4, 5}}, {S::A3_FL_C_1, {6, 6, 6, 5, 5, 5, 5, 1}}, {S::A1_FW_S_1, {7, 7, 7}}}},
    {5, {{S::S2_FW_C_1, {0, 0, 0, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A3_FL_C_1, {4, 4, 4, 5, 5, 5, 5, 6}}, {S::A2_FL_S_2, {6, 6, 6, 3}}, {S::A1_FW_S_2, {7, 7, 7}}, {S::S2_FW_C_1_A, {0, 0, 1, 0}}}},
    {4, {{S::S2_FW_C_3, {0, 0, 0, 1, 1, 1}}, {S::A2_FL_S_2, {2, 2, 2, 3}}, {S::A2_FW_C_2, {4, 4, 4, 5, 5, 5}}, {S::A3_FL_C_2, {6, 6, 6, 3, 3, 3, 3, 7}}, {S::S2_FW_C_3_A, {0, 1, 0, 0}}, {S::A2_FW_C_2_A, {4, 5, 4, 4}}}},
    {4, {{S::S2_FW_C_2, {0, 0, 0, 1, 1}}, {S::A3_FL_C_1, {2, 2, 2, 3, 3, 3, 3, 4}}, {S::A1_FW_S_1, {5, 5, 5}}, {S::A2_FW_C_1, {6, 6, 6, 7, 7}}, {S::S2_FW_C_2_A, {0, 0, 1, 0}}, {S::A2_FW_C_1_A, {6, 6, 7, 6}}}},
    {4, {{S::S3_FF_C_1, {0, 0, 0, 1, 1, 1, 2}}, {S::A1_FW_S_1, {3, 3, 3}}, {S::A2_FW_C_2, {4, 4, 4, 5, 5, 5}}, {S::A2_FW_C_1, {6, 6, 6, 7, 7}}, {S::A2_FW_C_2_A, {4, 5, 4, 4}}, {S::A2_FW_C_1_A, {6, 6, 7, 6}}}},
    {5, {{S::S2_FW_C_1, {0, 0, 0, 1, 1}}, {S::A1_FW_S_1, {2, 2, 2}}, {S::A2_FW_C_2, {3, 3, 3, 4, 4, 4}}, {S::A1_FW_S_1, {5, 5, 5}}, {S::A2_FW_C_1, {6, 6, 6, 7, 7}}, {S::S2_FW_C_1_A, {0, 0, 1, 0}}, {S::A2_FW_C_2_A, {3, 4, 3, 3}}, {S::A2_FW_C_1_A, {6, 6, 7, 6}}}},
    };
    return table;
}

}  // namespace velmoria::games::protocol
