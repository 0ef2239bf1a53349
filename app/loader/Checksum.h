#pragma once
// MD5 checksums of files, texts and whole folders: the value that decides whether
// an unpacked asset tree is the one the build expects and whether a pack is intact.
// Stateless; callable from any thread. Paths are std::filesystem::path.

#include "engine/utils/lang/String.h"

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velmoria::loader {

// File digests already known, as lowercase hex, by path relative to a folder
// ('/'-separated, as the folder's own names spell it).
using KnownDigests = std::unordered_map<std::string, std::string>;

// One file's MD5 fed block by block (the unpacking digests what it writes).
class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;
    void restart();
    void update(std::span<const char> bytes);
    // The hex digest of everything since the last restart.
    std::string hex();

private:
    struct Ctx;
    Ctx* ctx_;
};

class Checksum {
public:
    // MD5 of the file's bytes as 32 lowercase hex digits. IOException when the file
    // cannot be opened or read.
    static ruv::String getMd5OfFile(const std::filesystem::path& file);
    // Folder rule: the text checksum of the concatenated checksums of every entry
    // (hidden ones too), entries sorted by name in UTF-16 code-unit order. A path
    // that is not a folder gives its file checksum.
    static ruv::String getMd5OfDir(const std::filesystem::path& dir);
    // The same value; a file whose relative path is in `known` is not read again.
    // The names are still those found in the folder.
    static ruv::String getMd5OfDir(const std::filesystem::path& dir, const KnownDigests& known);
    // MD5 of the text's UTF-8 bytes.
    static ruv::String getMD5OfString(const ruv::String& text);

    // The command-line tool: prints the folder checksum of args[0] and a line end on
    // `out`. Returns the exit status; without an argument or on an I/O error it
    // writes the error on `err` and returns 1.
    static int main(std::span<const std::string> args, std::ostream& out, std::ostream& err);

    // Lowercase hex of a digest, two digits per byte.
    static std::string toHex(std::span<const unsigned char> digest);
    // UTF-8 forms used on the hot path (no UTF-16 round trip per file).
    static std::string md5OfFileUtf8(const std::filesystem::path& file);
    static std::string md5OfBytes(std::string_view bytes);
};

}  // namespace velmoria::loader
