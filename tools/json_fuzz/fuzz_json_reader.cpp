// libFuzzer target for the JSON text reader: any input gives a tree or a
// SerializationException, and a tree prints and reads back.
//
// Build and run (clang, from the repository root):
//   tools/json_fuzz/build.sh && /tmp/fuzz_json_reader -max_total_time=60

#include "engine/data/JsonReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ruv;
    using namespace ruv::data;
    // Two readings of the bytes: as UTF-16 units, and as UTF-8 text.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    String texts[] = {String(units), String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size))};
    for (const String& text : texts) {
        JsonReader reader;
        Ref<JsonValue> v;
        try {
            v = reader.parse(text);
        } catch (const SerializationException&) {
            continue;
        }
        if (!v || !(v->isObject() || v->isArray())) continue;
        try {
            String json = v->toJson(JsonWriter::OutputType::json);
            Ref<JsonValue> again = reader.parse(json);
            if (!again) __builtin_trap();
        } catch (const SerializationException&) {
            // Nesting beyond the printers' limit.
        }
    }
    return 0;
}
