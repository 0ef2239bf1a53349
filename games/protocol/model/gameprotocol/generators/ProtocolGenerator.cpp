/*
 * Turns the chosen text template into the finished protocol text while recording the solution, the
 * phrases used for each object and where those phrases land. getProtocolMessage drives the work:
 * for each sentence it draws furniture or wall pieces, builds one word group per text type, has
 * the screen format them and turns temporary markers into spans. The helpers share members:
 * currentWord_ and tags_ serve one sentence, startIndexVerb_ one message, objectsText_ and the
 * solution last until clearData. setSentenceByObjectsCnt has to run first, because protocolText_
 * starts as null and is dereferenced here.
 */
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolRoundSource.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/Shuffle.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"

#include <algorithm>

namespace velmoria::games::protocol {

using PG = ProtocolGenerator;
using ruv::String;

namespace {

// Private-use characters around the words of one sentence while it is formatted: the
// start and end of tag k are START + k and END + k.
constexpr char16_t TAG_START = 0xE000, TAG_END = 0xE400, TAG_LIMIT = 0xE800;

String one(char16_t c) { return String(std::u16string_view(&c, 1)); }

}  // namespace

// Compares addresses, since the sentences are shared constants. The search covers the whole row,
// including entries past getSentenceCnt, which is where the merged variants are listed. With a
// repeated sentence the first entry wins.
const std::vector<int32_t>& PG::TextDescriptor::getIndexDescriptorBySentect(const Sentence& sentence) const {
    for (const SentenceDescriptor& d : getSentenceDescriptors())
        if (&d.getSentence() == &sentence) return d.getDescriptorIndex();
    throw ruv::StateError(String(u"Cannot get index descriptor array for sentence: ") + sentence.name());
}

// random and gameState are kept as references and difficulty as a pointer, so all three must
// outlive the generator.
PG::ProtocolGenerator(framework::VelmoriaRandom& random, const GameDifficulty& difficulty,
                      ProtocolRoundSource& gameState)
    : random_(random), gameState_(gameState), difficulty_(&difficulty) {}

// The template is drawn with the generator passed in, while later draws for the message use the
// member random_.
void PG::setSentenceByObjectsCnt(int32_t objectsCnt, int32_t betweenCnt, framework::VelmoriaRandom& random) {
    protocolText_ = &ProtocolText::getSentence(objectsCnt, betweenCnt, random, *difficulty_);
}

// Run this between rounds: getProtocolMessage resets only the spans itself, so phrases and
// solution entries of an earlier round would otherwise stay and mix with the new ones. The chosen
// template is kept.
void PG::clearData() {
    controller_.clearSolution();
    objectsText_.clear();
    objectsSpans_.clear();
    positionCounter_.clearData();
}

bool PG::changeLastCharacterInflection(const String& text) const {
    // Without this check an empty text would be read at index -1.
    if (text.isEmpty()) return false;
    const char16_t last = text.charAt(text.length() - 1);
    return last == u'\u0148' || last == u' ' || last == u'|' || last == u'\u0165';
}

// An override changes only the wording: the solution records Preposition::ON for wall pieces
// whatever this returns.
String PG::getWallPreposition(ProtocolTextLookup& screen) { return Preposition::ON.getPrepositionText(screen); }

// An override must return a list that matches the index row of the same sentence entry for entry,
// because both are read with the same j.
const std::vector<PG::TextType>& PG::getTextTypesBySentence(const Sentence& sentence) const {
    return sentence.getTextTypes();
}

// Rows are found by ordinal, so row n of the table must describe the n-th template; at() throws
// when the row is absent.
const PG::TextDescriptor& PG::getTextDescriptor(const ProtocolText& text) const {
    return CZSKTextDescriptor().at(static_cast<size_t>(text.ordinal()));
}

// "a[b" becomes "a[[b". Escaping twice would give "a[[[[b", so words stay raw until their whole
// sentence has been formatted and are escaped there once.
String PG::escapeMarkup(const String& text) {
    if (text.indexOf(u'[') < 0) return text;
    std::u16string out;
    for (char16_t c : text.view()) {
        out += c;
        if (c == u'[') out += u'[';
    }
    return String(out);
}

// Collects an opening and a closing mark per span, sorts them and copies the text piece by piece
// between them. For "[BLACK]Lampa[]" with span start 7, length 5 and a true verdict, the result is
// "[BLACK][GREEN]Lampa[][]".
String PG::colourBySpans(const String& text, const std::vector<ObjectSpan>& spans,
                         const std::vector<std::pair<const Type*, bool>>& verdicts) {
    // Positions count in the original text, so tags already inserted never shift the marks that
    // follow.
    struct Mark {
        int32_t at;
        bool open;
        bool correct;
    };
    std::vector<Mark> marks;
    for (const ObjectSpan& s : spans) {
        for (const auto& [type, correct] : verdicts) {
            if (type != s.object) continue;
            marks.push_back({s.start, true, correct});
            marks.push_back({s.start + s.length, false, correct});
        }
    }
    // Closings before openings at one position, so adjacent spans do not nest.
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
        return a.at != b.at ? a.at < b.at : (!a.open && b.open);
    });
    std::u16string out;
    int32_t from = 0;
    const std::u16string_view all = text.view();
    for (const Mark& m : marks) {
        out += all.substr(static_cast<size_t>(from), static_cast<size_t>(m.at - from));
        from = m.at;
        out += m.open ? (m.correct ? u"[GREEN]" : u"[RED]") : u"[]";
    }
    out += all.substr(static_cast<size_t>(from));
    return String(out);
}

// Gives the type itself and not its slot in the list, so the reference stays good when the list
// changes during a message. at() throws on an index beyond the list.
const PG::Type& PG::objectAt(int32_t index) const { return *objectTypeList_->at(static_cast<size_t>(index)); }

// Entries keep the order of first mention, and an object named in several sentences gathers all
// its phrases under one entry.
void PG::addNewObjectsText(const Type& object, const String& text) {
    for (auto& [type, texts] : objectsText_)
        if (type == &object) {
            texts.push_back(text);
            return;
        }
    objectsText_.emplace_back(&object, std::vector<String>{text});
}

String PG::getProtocolMessage(ProtocolTextLookup& screen) {
    // Points at the round's own list; the numbers in the index rows are positions in it.
    objectTypeList_ = &gameState_.getProtocolObjectTypes();
    positionCounter_.initRoots(*objectTypeList_);
    const TextDescriptor& descriptor = getTextDescriptor(*protocolText_);
    const auto& sentences = descriptor.getSentenceDescriptors();
    const size_t sentenceCnt = static_cast<size_t>(descriptor.getSentenceCnt());
    // Both pools live for the whole message, so a piece used in one sentence is not drawn in a
    // later one until its pool runs empty.
    std::optional<std::vector<const FurnitureType*>> furniturePool = FurnitureType::getFurnitureByDifficulty(*difficulty_);
    std::vector<const WallType*> wallPool = WallType::values();
    // Picks which of the two verb variants comes first; each verb written afterwards switches to
    // the other.
    startIndexVerb_ = random_.nextInt(2);
    objectsSpans_.clear();

    std::u16string text(u"[BLACK]");
    // Entries from sentenceCnt onwards are merged variants. They are reached only through a merge
    // and never written by this loop.
    for (size_t i = 0; i < sentences.size() && i < sentenceCnt; ++i) {
        const Sentence* sentence = &sentences[i].getSentence();
        const std::vector<int32_t>* index = &sentences[i].getDescriptorIndex();
        const std::vector<TextType>* types = &getTextTypesBySentence(*sentence);
        bool merged = false;
        std::vector<Piece> picks;
        // Pieces are drawn before any word is made, as the draw decides which sentence is used and
        // a verb may stand before its furniture.
        if (sentence->getFurnitureCnt() != 0) {
            merged = generateFurnitureForSentence(picks, furniturePool, wallPool, *types, *index,
                                                  sentence->isCanBeMerge());
            if (merged) {
                // Sentence, types and indices have to change together. "VOWOW" with {2, 2, 2, 3,
                // 3} becomes "VOOW" with {2, 2, 3, 2}: both objects are named first, then the
                // single piece they share.
                sentence = &Sentence::getAlternativeSentence(*sentence);
                types = &getTextTypesBySentence(*sentence);
                index = &descriptor.getIndexDescriptorBySentect(*sentence);
            }
        }
        // Tags number the words of one sentence; those of the previous sentence have already
        // become spans.
        tags_.clear();
        const std::vector<String> words = prepareProtocolObjectsText(screen, *types, picks, *index, merged);

        // Each tagged phrase between its two markers, so its place survives formatting.
        std::vector<String> marked;
        for (size_t j = 0; j < words.size(); ++j) {
            std::vector<std::pair<int32_t, char16_t>> inserts;
            for (size_t k = 0; k < tags_.size(); ++k) {
                if (tags_[k].word != j) continue;
                // Start and end carry the same k, so a marker names its tag wherever the formatter
                // puts the word. The ranges leave room for 1024 tags per sentence.
                inserts.emplace_back(tags_[k].offset, static_cast<char16_t>(TAG_START + k));
                inserts.emplace_back(tags_[k].offset + tags_[k].length, static_cast<char16_t>(TAG_END + k));
            }
            // Stable, so a phrase of length zero keeps its start marker before its end marker.
            std::stable_sort(inserts.begin(), inserts.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::u16string w;
            int32_t from = 0;
            for (const auto& [at, marker] : inserts) {
                w += words[j].view().substr(static_cast<size_t>(from), static_cast<size_t>(at - from));
                w += marker;
                from = at;
            }
            w += words[j].view().substr(static_cast<size_t>(from));
            marked.emplace_back(w);
        }
        // The sentence resource may place its arguments in any order, so positions can only be
        // read from the formatted result. Markers are not brackets and pass the escaping
        // unchanged.
        const String formatted = escapeMarkup(screen.getFormattedText(sentence->getResourcePath(), marked));
        // -1 means that the start marker has not been seen yet; an end marker without one makes no
        // span.
        std::vector<int32_t> starts(tags_.size(), -1);
        for (char16_t c : formatted.view()) {
            if (c >= TAG_START && c < TAG_END && static_cast<size_t>(c - TAG_START) < tags_.size()) {
                // Markers are dropped, not copied, so text.size() is the place of the phrase's
                // first character. It counts the leading "[BLACK]", so a phrase opening the
                // message starts at 7, and it counts doubled brackets too.
                starts[c - TAG_START] = static_cast<int32_t>(text.size());
            } else if (c >= TAG_END && c < TAG_LIMIT && static_cast<size_t>(c - TAG_END) < tags_.size()) {
                const size_t k = c - TAG_END;
                if (starts[k] >= 0)
                    objectsSpans_.push_back({tags_[k].object, starts[k], static_cast<int32_t>(text.size()) - starts[k]});
            } else {
                text += c;
            }
        }
        if (i + 1 != sentenceCnt) text += u' ';
    }
    text += u"[]";

    // "<BIG>" and the character after it become that character in upper case; the
    // spans behind it move with the text.
    static constexpr std::u16string_view BIG = NEXT_BIG_CHAR_PATTERN;
    const int32_t bigLength = static_cast<int32_t>(BIG.size());
    // Runs after all sentences are joined, because the pattern and the character it raises may
    // come from different words. The search resumes at p + 1, past the raised character.
    for (size_t p = text.find(BIG); p != std::u16string::npos; p = text.find(BIG, p + 1)) {
        if (p + BIG.size() >= text.size()) continue;
        const String upper = one(text[p + BIG.size()]).toUpperCase();
        text.replace(p, BIG.size() + 1, upper.view());
        const auto at = static_cast<int32_t>(p);
        // A span behind the pattern moves 5 back: start 12 becomes 7 for a pattern at 7. A span
        // that holds the pattern keeps its start and loses 5 of its length: start 7, length 10
        // becomes start 7, length 5.
        for (ObjectSpan& s : objectsSpans_) {
            if (s.start > at) s.start -= bigLength;
            else if (s.start + s.length > at) s.length -= bigLength;
        }
    }
    // Spans were added in the order in which they ended; readers get them by start.
    std::stable_sort(objectsSpans_.begin(), objectsSpans_.end(),
                     [](const ObjectSpan& a, const ObjectSpan& b) { return a.start < b.start; });
    return String(text);
}

// Draws one piece per Furniture_Wall entry, records each in the solution and then takes the used
// pieces out of the pools. Returns true when both objects of a mergeable sentence got the same
// piece; picks then holds that piece once.
bool PG::generateFurnitureForSentence(std::vector<Piece>& picks,
                                      std::optional<std::vector<const FurnitureType*>>& furniture,
                                      std::vector<const WallType*>& walls, const std::vector<TextType>& types,
                                      const std::vector<int32_t>& index, bool canBeMerge) {
    for (size_t j = 0; j < types.size(); ++j) {
        if (types[j] != TextType::Furniture_Wall) continue;
        const Type& object = objectAt(index[j]);
        // Furniture is the default. An object that can hang on a wall goes there, unless it can
        // also stand on furniture, in which case it makes the choice itself.
        RoomPosition place = RoomPosition::FURNITURE;
        if (object.checkPosition(RoomPosition::WALL))
            place = object.checkPosition(RoomPosition::FURNITURE) ? object.chooseFurnitureOrWallPosition(random_)
                                                                   : RoomPosition::WALL;
        Piece piece;
        if (place == RoomPosition::FURNITURE) {
            // A copy, so the shared pool keeps its pieces until the sentence is complete. An empty
            // pool is replaced by the full list for this draw only, and repeats become possible
            // from then on.
            std::vector<const FurnitureType*> pool;
            if (furniture && !furniture->empty()) {
                pool = *furniture;
            } else if (auto fresh = FurnitureType::getFurnitureByDifficulty(*difficulty_)) {
                pool = std::move(*fresh);
            } else {
                throw ruv::StateError(String(u"No furniture on difficulty ") + difficulty_->name());
            }
            piece = pool[static_cast<size_t>(random_.nextInt(static_cast<int32_t>(pool.size())))];
        } else {
            const std::vector<const WallType*> pool = walls.empty() ? WallType::values() : walls;
            piece = pool[static_cast<size_t>(random_.nextInt(static_cast<int32_t>(pool.size())))];
        }
        // Recorded before the words are written, since the verb asks the controller whether its
        // object is on the wall. Each object gets its own entry, so dropping a duplicate pick
        // later loses nothing from the solution.
        controller_.addPositionToSolution(object, Preposition::ON, *piece);
        picks.push_back(piece);
    }
    // Removal waits until the sentence has all its pieces. Removing at each draw would keep two
    // objects from sharing a piece while the pool lasts. For a shared piece the second search
    // finds nothing and is skipped.
    for (Piece piece : picks) {
        if (const auto* f = dynamic_cast<const FurnitureType*>(piece)) {
            if (!furniture) continue;
            auto it = std::find(furniture->begin(), furniture->end(), f);
            if (it != furniture->end()) furniture->erase(it);
        } else if (const auto* w = dynamic_cast<const WallType*>(piece)) {
            auto it = std::find(walls.begin(), walls.end(), w);
            if (it != walls.end()) walls.erase(it);
        }
    }
    // Compares addresses, so the two objects must share the very same piece, not merely the same
    // kind of place.
    if (canBeMerge && picks.size() == static_cast<size_t>(MAX_FURNITURE) && picks[0] == picks[1]) {
        picks.pop_back();
        return true;
    }
    return false;
}

// Adds exactly one word group per type, so words[j] belongs to types[j] and the tags can refer to
// it by j. picks is used up in order, one for each Furniture_Wall entry.
std::vector<String> PG::prepareProtocolObjectsText(ProtocolTextLookup& screen, const std::vector<TextType>& types,
                                                   const std::vector<Piece>& picks,
                                                   const std::vector<int32_t>& index, bool merged) {
    std::vector<String> words;
    // Carries a preposition to the object that follows it, so that object is inflected for it.
    // Taking it resets the value to NONE, and later objects are unaffected.
    const Preposition* current = &Preposition::NONE;
    size_t pick = 0;
    for (size_t j = 0; j < types.size(); ++j) {
        currentWord_ = j;
        const Type& object = objectAt(index[j]);
        const AbstractObjectDescriptor& descriptor = getObjectDescriptorByObjectType(object);
        switch (types[j]) {
            case TextType::Object:
                words.push_back(prepareObject(screen, object, *current, descriptor));
                current = &Preposition::NONE;
                break;
            case TextType::Preposition:
                current = &gameState_.getNextPreposition();
                words.push_back(preparePreposition(screen, object, *current, index, j));
                break;
            case TextType::Pronoun:
                words.push_back(descriptor.getPronounInflection(screen));
                break;
            case TextType::Verb: {
                const auto& verb = AbstractObjectDescriptor::Verb::getVerb(startIndexVerb_,
                                                                            controller_.isObjectOnWall(object));
                // A merged sentence has one verb for two objects, hence the plural; otherwise the
                // verb agrees with the noun type of its own object.
                words.push_back(merged ? verb.getPluralVerbText(screen)
                                       : verb.getVerbText(screen, descriptor.getNounType()));
                startIndexVerb_ = (startIndexVerb_ + 1) % 2;
                break;
            }
            case TextType::Furniture_Wall: {
                const Piece piece = picks.at(pick++);
                if (const auto* f = dynamic_cast<const FurnitureType*>(piece)) {
                    words.push_back(Preposition::ON.getPrepositionText(screen) + u" " +
                                    getFurnitureTextWithAdjective(screen, *f, Preposition::ON,
                                                                  getFurnitureDescriptorByType(*f)));
                } else {
                    // Casting to a reference throws if the piece is neither furniture nor wall.
                    const auto& wall = dynamic_cast<const WallType&>(*piece);
                    words.push_back(getWallPreposition(screen) + u" " +
                                    getWallTextWithAdjective(screen, getWallDescriptorByType(wall), Preposition::ON));
                }
                break;
            }
        }
    }
    return words;
}

String PG::prepareObject(ProtocolTextLookup& screen, const Type& object, const Preposition& preposition,
                         const AbstractObjectDescriptor& descriptor) {
    const String text = getObjectTextWithAdjective(screen, object, preposition, descriptor);
    addNewObjectsText(object, escapeMarkup(text));
    // The length is that of the raw text because the tag is cut from the raw word; only the stored
    // phrase is escaped.
    tags_.push_back({currentWord_, &object, 0, text.length()});
    controller_.addGameObjectTypeToSolution(object);
    return text;
}

// Links object to the one named by the next index entry, so a Preposition type has to be followed
// by its reference. For BETWEEN it also brings in a second reference.
String PG::preparePreposition(ProtocolTextLookup& screen, const Type& object, const Preposition& preposition,
                              const std::vector<int32_t>& index, size_t j) {
    String text = preposition.getPrepositionText(screen);
    const Type& reference = objectAt(index.at(j + 1));
    controller_.addPositionToSolution(object, preposition, reference);
    const Type* extra = nullptr;
    if (&preposition == &Preposition::BETWEEN) {
        extra = getRandomNextGameObjectType();
        if (extra != nullptr) {
            // The extra object joins the round and becomes a root before computeShift is given it
            // below.
            gameState_.addObject(*extra);
            positionCounter_.addRoot(*extra);
            const String extraText =
                getObjectTextWithAdjective(screen, *extra, Preposition::BETWEEN, getObjectDescriptorByObjectType(*extra));
            // The phrase starts after the preposition and one blank: with a preposition of 4 units
            // and a phrase of 5, the tag is offset 5, length 5.
            tags_.push_back({currentWord_, extra, text.length() + 1, extraText.length()});
            // Ends with the word for "and" because the reference follows as the next word group:
            // between the extra object and the reference.
            text = text + u" " + extraText + u" " + screen.getText(String(u"game_protocol_text_and"));
            addNewObjectsText(*extra, escapeMarkup(extraText));
            controller_.addPositionToSolution(object, Preposition::BETWEEN, *extra);
        }
    }
    positionCounter_.computeShift(preposition, object, reference, extra, gameState_.getHorizontalPreposition(),
                                  gameState_.getVerticalPreposition());
    return text;
}

// Shuffles the round's own list in place and takes the first type that can stand on the floor.
// Null means that none can.
const PG::Type* PG::getRandomNextGameObjectType() {
    std::vector<const Type*>& others = gameState_.getAnotherObjectTypes();
    shuffleList(others, random_);
    for (const Type* t : others) {
        if (!t->checkPosition(RoomPosition::FLOOR)) continue;
        // Removing from the list being iterated is fine only because the loop is left at once; t
        // is a copy of the pointer.
        gameState_.removeObjectFromAnotherList(*t);
        return t;
    }
    shell::Log::err(String(u"ProtocolGenerator"), String(u"Cannot find another object, which can put on the floor!"));
    return nullptr;
}

}  // namespace velmoria::games::protocol
