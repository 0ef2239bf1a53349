#pragma once
// The protocol's languages: their word lists, their generators, the bundle file of each
// and the keys the generators can ask for (walked from the grammar tables).

#include "games/protocol/text/ProtocolWord.h"

#include <memory>
#include <set>
#include <span>
#include <string>

namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::protocol {
class ProtocolGenerator;
class ProtocolRoundSource;
}  // namespace velmoria::games::protocol

namespace velmoria::games::protocol::text {

enum class ProtocolLanguage { CS, SK, DE };
inline constexpr ProtocolLanguage PROTOCOL_LANGUAGES[] = {ProtocolLanguage::CS, ProtocolLanguage::SK,
                                                          ProtocolLanguage::DE};
// The bundle's base path in the application bundle; files end in "_cs.properties" and so on.
inline constexpr char PROTOCOL_BUNDLE[] = "text/game/protocol/protocol";

const char* languageCode(ProtocolLanguage language);
std::span<const ProtocolWord> protocolWords(ProtocolLanguage language);
// The bundle file: one "key=text" line per word, in list order.
std::string protocolProperties(ProtocolLanguage language);

std::unique_ptr<ProtocolGenerator> createProtocolGenerator(ProtocolLanguage language,
                                                           framework::VelmoriaRandom& random,
                                                           const model::definitions::GameDifficulty& difficulty,
                                                           ProtocolRoundSource& source);

// Every key the language's generator can read: each object under every preposition but
// ON, each piece of furniture and wall under ON, the pronouns, verbs, prepositions,
// the word for "and", the wall and the 26 sentences. Stems come from the word list,
// since the Czech locative of a stem in k reads its own key.
std::set<std::string> requiredProtocolKeys(ProtocolLanguage language);

}  // namespace velmoria::games::protocol::text
