/*
 * Computes MD5 digests through OpenSSL's EVP interface and renders them as lowercase hex. Each
 * digest takes the same path: newMd5() makes a ready context, updates feed it, finishDigest()
 * closes and formats it. A folder is handled recursively: the hex digests of its entries are
 * joined in name order and that text is digested, so a name affects the result only through the
 * order.
 */
#include "app/loader/Checksum.h"

#include "app/loader/PathChecks.h"
#include "engine/utils/lang/Throwable.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace velmoria::loader {

namespace fs = std::filesystem;

namespace {

// Files are streamed in blocks of up to this size; only the digest state is kept.
constexpr size_t CHECKSUM_BLOCK = 1 << 20;

struct CtxDeleter {
    void operator()(EVP_MD_CTX* c) const noexcept { EVP_MD_CTX_free(c); }
};
using Md5Ctx = std::unique_ptr<EVP_MD_CTX, CtxDeleter>;

// Throws instead of returning null, so callers use the context unchecked.
Md5Ctx newMd5() {
    Md5Ctx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
        throw ruv::RuntimeError(ruv::String(u"MD5 digest unavailable"));
    return ctx;
}

// Ends the context: it must be initialised again before it takes more data, which
// Md5Stream::restart() does.
std::string finishDigest(EVP_MD_CTX* ctx) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx, digest, &len) != 1)
        throw ruv::RuntimeError(ruv::String(u"MD5 digest failed"));
    return Checksum::toHex({digest, len});
}

// The error number is a parameter so that it is read at the call, before the string work here can
// change errno.
[[noreturn]] void ioFailure(const fs::path& p, int err) {
    throw ruv::IOException(ruv::String::fromUtf8(p.string() + " (" + std::strerror(err) + ")"));
}

// Closes the descriptor on each way out, exceptions included. A copy would close it twice, so keep
// it a plain local.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// rel is the path below the starting folder, empty at the top, and the key into known: entry b of
// folder a is looked up as "a/b". A path that is missing on disk and not in known reaches the file
// digest, whose open() fails with IOException.
std::string md5OfDirUtf8(const fs::path& dir, const KnownDigests* known, const std::string& rel) {
    if (!paths::isDirectory(dir)) {
        if (known) {
            auto it = known->find(rel);
            if (it != known->end()) return it->second;
        }
        return Checksum::md5OfFileUtf8(dir);
    }
    // Names as UTF-16 texts: the order is code-unit order, never the byte order of
    // UTF-8 names (they differ above U+FFFF) nor the file system's.
    std::vector<std::pair<ruv::String, std::string>> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) ioFailure(dir, ec.value());
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        std::string raw = it->path().filename().string();
        // raw is still whole when fromUtf8 reads it: std::move is just a cast, and the pair is
        // built after both arguments are evaluated.
        names.emplace_back(ruv::String::fromUtf8(raw), std::move(raw));
    }
    // A failed increment also turns the iterator into the end one. Without this check a half-read
    // folder would yield a normal-looking digest.
    if (ec) ioFailure(dir, ec.value());
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        int c = a.first.compareTo(b.first);
        // Two undecodable names may read alike; their bytes keep the order fixed.
        return c != 0 ? c < 0 : a.second < b.second;
    });
    std::string text;
    text.reserve(names.size() * 32);
    // Paths use the raw bytes, since a name that does not decode could not be found again from its
    // converted text. Two entries give a text of 64 digits; an empty folder gives the MD5 of no
    // bytes.
    for (const auto& [name, raw] : names) text += md5OfDirUtf8(dir / raw, known, rel.empty() ? raw : rel + '/' + raw);
    return Checksum::md5OfBytes(text);
}

}  // namespace

std::string Checksum::toHex(std::span<const unsigned char> digest) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    // High half first: 0xaf gives "a", then "f".
    for (unsigned char b : digest) {
        out += DIGITS[b >> 4];
        out += DIGITS[b & 0x0f];
    }
    return out;
}

std::string Checksum::md5OfBytes(std::string_view bytes) {
    Md5Ctx ctx = newMd5();
    EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size());
    return finishDigest(ctx.get());
}

struct Md5Stream::Ctx {
    Md5Ctx md5 = newMd5();
};

Md5Stream::Md5Stream() : ctx_(new Ctx) {}
Md5Stream::~Md5Stream() { delete ctx_; }

void Md5Stream::restart() {
    if (EVP_DigestInit_ex(ctx_->md5.get(), EVP_md5(), nullptr) != 1)
        throw ruv::RuntimeError(ruv::String(u"MD5 digest unavailable"));
}

void Md5Stream::update(std::span<const char> bytes) { EVP_DigestUpdate(ctx_->md5.get(), bytes.data(), bytes.size()); }

std::string Md5Stream::hex() { return finishDigest(ctx_->md5.get()); }

std::string Checksum::md5OfFileUtf8(const fs::path& file) {
    Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) ioFailure(file, errno);
    Md5Ctx ctx = newMd5();
    // A small file needs no large block.
    struct stat st {};
    size_t size = CHECKSUM_BLOCK;
    // One byte of room beyond the file: 10 bytes get a block of 11, and an empty file still gets
    // 1, because read() into a zero-length block returns 0 whatever the file holds.
    if (::fstat(in.fd, &st) == 0 && st.st_size >= 0 && static_cast<uint64_t>(st.st_size) < CHECKSUM_BLOCK)
        size = static_cast<size_t>(st.st_size) + 1;
    std::vector<unsigned char> block(size);
    for (;;) {
        ssize_t n = ::read(in.fd, block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ioFailure(file, errno);
        }
        // Only 0 means the end of the file; a short read just goes round again, so a file that
        // grew after fstat() is still read on.
        if (n == 0) break;
        EVP_DigestUpdate(ctx.get(), block.data(), static_cast<size_t>(n));
    }
    return finishDigest(ctx.get());
}

ruv::String Checksum::getMd5OfFile(const fs::path& file) {
    return ruv::String::fromUtf8(md5OfFileUtf8(file));
}

ruv::String Checksum::getMd5OfDir(const fs::path& dir) { return getMd5OfDir(dir, KnownDigests{}); }

ruv::String Checksum::getMd5OfDir(const fs::path& dir, const KnownDigests& known) {
    return ruv::String::fromUtf8(md5OfDirUtf8(dir, &known, {}));
}

ruv::String Checksum::getMD5OfString(const ruv::String& text) {
    return ruv::String::fromUtf8(md5OfBytes(text.toUtf8()));
}

int Checksum::main(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "usage: velmoria_checksum <path>\n";
        return 1;
    }
    try {
        out << md5OfDirUtf8(fs::path(args[0]), nullptr, {}) << '\n';
        return 0;
    } catch (const ruv::Throwable& e) {
        err << e.getMessage().toUtf8() << '\n';
        return 1;
    }
}

}  // namespace velmoria::loader
