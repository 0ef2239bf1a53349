/*
 * Converts a signature to its stored JSON text and back. Writing hands a copy of the strokes to
 * the engine's reflective serialiser, while reading walks the parsed tree and builds the points
 * itself, only comparing the class name. The first mismatch ends the read through refuse(), so a
 * caller gets the whole signature or none of it.
 */
#include "app/menu/screen/createuser/form/SignatureText.h"

#include "app/ui/Point.h"
#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"
#include "engine/utils/reflect/Define.h"

#include <cmath>

namespace velmoria::menu::createuser {

using ruv::Ref;
using ruv::String;
using ruv::data::JsonValue;

namespace {

// Elements declared as plain objects, so each point carries its class tag.
using PointStroke = std::vector<Ref<ruv::Object>>;
using PointStrokes = std::vector<PointStroke>;

// Generous for the longest signature the limits allow; a longer text is not parsed at all.
constexpr int64_t kMaxTextLength = int64_t{SignatureText::kMaxStrokes} * SignatureText::kMaxPoints * 80;

// Lets each failed check end read() in one statement. The reason is dropped when the caller passed
// no string for it.
std::optional<Signature> refuse(String* why, const char16_t* reason) {
    if (why) *why = String(reason);
    return std::nullopt;
}

// x or y of a point: finite and within [0, 1].
bool readCoordinate(const JsonValue& value, float& out) {
    if (!value.isNumber()) return false;
    double v = value.asDouble();
    // NaN would pass both comparisons, hence the separate test. The range is checked before
    // narrowing: 1.00000001 is refused although it would round to 1 as a float.
    if (!std::isfinite(v) || v < 0.0 || v > 1.0) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

void registerSignatureClasses() {
    namespace reflect = ruv::utils::reflect;
    // The names given here are the ones read() looks for, so the tag and the two fields must
    // change in both places together.
    reflect::define<ui::Point>(SignatureText::kPointClass)
        .ctor()
        .field(u"x", &ui::Point::x)
        .field(u"y", &ui::Point::y);
    reflect::detail::typeClass<PointStrokes>();
}

// Since default values are left out, a point (0, 0.5) is stored with its class and y only, and
// read() fills in the missing x.
String SignatureText::write(const Signature& signature) {
    PointStrokes strokes;
    strokes.reserve(signature.size());
    for (const auto& stroke : signature) {
        PointStroke& points = strokes.emplace_back();
        points.reserve(stroke.size());
        for (const auto& p : stroke) points.push_back(ruv::make<ui::Point>(p.x, p.y));
    }
    ruv::data::Json json;
    // The handle points at the local strokes, which therefore have to live until toJson() returns.
    return json.toJson(ruv::utils::reflect::Any::handle(&strokes));
}

std::optional<Signature> SignatureText::read(const String& text, String* why) {
    if (text.isEmpty()) return refuse(why, u"empty text");
    // The limit is 100 * 4000 * 80 = 32,000,000 characters, tested before the parser builds a tree
    // from the text.
    if (text.length() > kMaxTextLength) return refuse(why, u"text too long");
    Ref<JsonValue> root;
    try {
        ruv::data::JsonReader reader;
        root = reader.parse(text);
    } catch (const ruv::Throwable&) {
        // A parser exception becomes an ordinary refusal, so callers need not catch anything for
        // malformed JSON.
        return refuse(why, u"not JSON");
    }
    if (!root || !root->isArray()) return refuse(why, u"not an array of strokes");
    // Checked before the reserve below, so the text cannot ask for room for more than kMaxStrokes
    // strokes. The points of a stroke are handled the same way.
    if (root->size > kMaxStrokes) return refuse(why, u"too many strokes");
    Signature signature;
    signature.reserve(static_cast<size_t>(root->size));
    for (JsonValue* strokeValue = root->child.get(); strokeValue; strokeValue = strokeValue->next.get()) {
        if (!strokeValue->isArray()) return refuse(why, u"a stroke is not an array");
        if (strokeValue->size > kMaxPoints) return refuse(why, u"too many points in a stroke");
        // The reference stays valid while the points are added, because signature itself grows
        // only in the outer loop. An empty stroke is accepted and kept.
        auto& stroke = signature.emplace_back();
        stroke.reserve(static_cast<size_t>(strokeValue->size));
        for (JsonValue* pointValue = strokeValue->child.get(); pointValue; pointValue = pointValue->next.get()) {
            if (!pointValue->isObject()) return refuse(why, u"a point is not an object");
            bool tagged = false, hasX = false, hasY = false;
            // The serialiser leaves out a coordinate equal to the default 0.
            ruv::math::Vector2 point(0, 0);
            for (JsonValue* field = pointValue->child.get(); field; field = field->next.get()) {
                // A field seen before fails its "not yet" test and ends in the last branch, so a
                // point with x given twice is refused.
                if (field->name == u"class" && !tagged) {
                    if (!field->isString() || field->asString() != kPointClass) return refuse(why, u"not a point");
                    tagged = true;
                } else if (field->name == u"x" && !hasX) {
                    if (!readCoordinate(*field, point.x)) return refuse(why, u"x out of range");
                    hasX = true;
                } else if (field->name == u"y" && !hasY) {
                    if (!readCoordinate(*field, point.y)) return refuse(why, u"y out of range");
                    hasY = true;
                } else {
                    return refuse(why, u"unexpected field in a point");
                }
            }
            // Tested after the loop because the fields may come in any order. A missing x or y is
            // no error, a missing class is.
            if (!tagged) return refuse(why, u"a point without its class");
            stroke.push_back(point);
        }
    }
    return signature;
}

}  // namespace velmoria::menu::createuser
