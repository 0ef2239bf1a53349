#pragma once
// One bundle entry of the protocol words: a key and its text (UTF-8, NFC). The word
// lists of the three languages are reviewed language data; the key list the
// generators can ask for is emitted from the grammar tables and checked against them.

namespace velmoria::games::protocol::text {

struct ProtocolWord {
    const char* key;
    const char* text;
};

}  // namespace velmoria::games::protocol::text
