#pragma once
// Form encoding of request parameters (application/x-www-form-urlencoded).

#include "engine/utils/lang/String.h"

namespace ruv::backend {

class HttpParametersUtils {
public:
    static inline String defaultEncoding = String(u"UTF-8");
    static inline String nameValueSeparator = String(u"=");
    static inline String parameterSeparator = String(u"&");

    // key=value pairs joined by '&', in the map's iteration order; "" for an empty map.
    template <class Map>
    static String convertHttpParameters(const Map& parameters) {
        std::u16string out;
        for (const auto& [key, value] : parameters) {
            out += encode(key, defaultEncoding).view();
            out += nameValueSeparator.view();
            out += encode(value, defaultEncoding).view();
            out += parameterSeparator.view();
        }
        if (!out.empty()) out.pop_back();
        return String(std::u16string_view(out));
    }

    // Letters, digits and . - * _ stay; a space becomes '+'; everything else is written
    // as %XX per byte of its form in the encoding (UTF-8, ISO-8859-1 or US-ASCII).
    // An unknown encoding is an ArgumentError.
    static String encode(const String& text, const String& encoding);
};

}  // namespace ruv::backend
