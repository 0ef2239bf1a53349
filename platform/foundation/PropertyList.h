#pragma once
// Property-list dictionaries of scalars, read from and written to the XML form
// that the system's property-list files use.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace platform::foundation {

// A number keeps the kind it was made from, as the system's number objects do.
struct PlistValue {
    enum class Kind { Boolean, Integer, Real, String };
    Kind kind = Kind::Integer;
    bool boolean = false;
    int64_t integer = 0;
    double real = 0;
    std::string string;  // UTF-8

    static PlistValue ofBool(bool v);
    static PlistValue ofInt(int64_t v);
    static PlistValue ofReal(double v);
    static PlistValue ofString(std::string v);

    bool isNumber() const { return kind != Kind::String; }
    // The number read as another kind (reals truncate toward zero, saturating).
    bool boolValue() const;
    int64_t longValue() const;
    int32_t intValue() const;
    float floatValue() const;
    double doubleValue() const;

    bool operator==(const PlistValue& o) const;
};

// Keys in UTF-8, written in sorted order.
using PlistDictionary = std::map<std::string, PlistValue>;

std::string serializePlist(const PlistDictionary& dictionary);
// Empty when the text is not a property list whose root is a dictionary of scalars.
std::optional<PlistDictionary> parsePlist(const std::string& xml);

// Empty when the file is missing or unreadable.
std::optional<PlistDictionary> readPlistFile(const std::string& path);
// Writes a temporary file beside the target, syncs it and renames it over the
// target, so a crash leaves the old or the new file, never a torn one.
bool writePlistFile(const std::string& path, const PlistDictionary& dictionary);

}  // namespace platform::foundation
