#pragma once
// The stored form of a signature: the strokes as the engine's JSON serialiser writes
// them by default (minimal output, "class" tags), each point a
// cz.pelnor.velmoria.util.Point of fractions of the pane's size. Reading accepts only
// that shape: an array of at most kMaxStrokes arrays of at most kMaxPoints tagged
// points whose x and y are finite and within [0, 1]. The text comes from the database
// and the server, so anything else is refused whole.

#include "engine/math/Vector2.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::menu::createuser {

// Strokes in the order they were drawn; points as fractions of the pane (y up).
using Signature = std::vector<std::vector<ruv::math::Vector2>>;

class SignatureText {
public:
    static constexpr int32_t kMaxStrokes = 100;
    static constexpr int32_t kMaxPoints = 4000;
    static constexpr const char16_t* kPointClass = u"cz.pelnor.velmoria.util.Point";

    // "[]" for no strokes. Needs registerSignatureClasses() first.
    static ruv::String write(const Signature& signature);
    // None for a text that is not a signature (the reason in *why when given).
    static std::optional<Signature> read(const ruv::String& text, ruv::String* why = nullptr);
};

// The point type of the stored form, for the serialiser (idempotent; at start-up).
void registerSignatureClasses();

}  // namespace velmoria::menu::createuser
