/*
 * Checks, cleans up and unpacks asset packs on disk. unzip first judges the entry names as text,
 * then writes each file through folder descriptors that do not follow links, and falls back to
 * canonical-path checks where that walk gives up; what it created is recorded so that a failure
 * can take it away again. The digests it collects while writing can be handed to checkAssets for
 * the same folder. The check methods turn errors into false, while unzip and prepareKeyStore
 * throw. Deleting goes through a rename, which frees the old name at once.
 */
#include "app/loader/VelmoriaAssetsUtil.h"

#include "app/loader/Checksum.h"
#include "app/loader/LoaderSettings.h"
#include "app/loader/PathChecks.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "engine/utils/TimeUtils.h"
#include "app/shell/Log.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace velmoria::loader {

namespace fs = std::filesystem;
using ruv::String;
using shell::Log;

namespace {

const ruv::Class& utilTag() { return ruv::Class::of<VelmoriaAssetsUtil>(); }

String utf8Text(const std::string& s) { return String::fromUtf8(s); }

using paths::present;
bool isDir(const fs::path& p) { return paths::isDirectory(p); }

// `path` equals `root` or lies below it, compared by whole components (assets2 is
// not below assets).
bool isUnder(const fs::path& path, const fs::path& root) {
    // Components are compared in step: "/d/assets2/x" against "/d/assets" differs at the third one
    // and is refused, though the text begins the same. A path that ends before the root does is
    // not under it either.
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == root.end()) break;  // trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Names that could leave the folder before any link is looked at.
bool isPlainRelative(const std::string& name) {
    // Needs a non-empty name, since front() has no meaning on an empty one.
    if (name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole parts are compared: "a/../b" is refused for its middle part, while "a/..b" passes
        // because that part is three characters long.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// What one unpacking made, removed again when it fails.
struct Made {
    std::vector<fs::path> files;
    std::vector<fs::path> dirs;

    // Runs backwards because parents are recorded before their children and fs::remove takes only
    // empty folders. A folder that meanwhile holds something else therefore stays. Errors are
    // ignored, as this runs while another error is on its way out.
    void undo() noexcept {
        std::error_code ec;
        for (auto it = files.rbegin(); it != files.rend(); ++it) fs::remove(*it, ec);
        for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) fs::remove(*it, ec);
    }
};

// Makes `dir` and its missing parents below `root`, recording what it made.
void ensureDirectory(const fs::path& dir, Made& made) {
    if (isDir(dir)) return;
    // Parents come first, both because mkdir makes one level only and because undo relies on that
    // order.
    if (dir.has_parent_path() && dir.parent_path() != dir) ensureDirectory(dir.parent_path(), made);
    if (::mkdir(dir.c_str(), 0755) == 0) {
        made.dirs.push_back(dir);
    } else if (errno != EEXIST || !isDir(dir)) {
        throw FileNotFoundException(utf8Text("Failed to ensure directory: " + dir.string()));
    }
}

// Folders below the extract folder opened one component at a time without following
// links: a write through them cannot leave the folder, whatever appears on disk
// meanwhile. Anything unusual (a link, a file in the way, "." parts) is left to the
// canonical-path checks.
class FolderWalk {
public:
    FolderWalk(const fs::path& root, Made& made) : root_(root), made_(made) {
        // The root arrives in canonical form. If it cannot be opened, create answers -1 for each
        // entry and the canonical checks take over.
        rootFd_ = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~FolderWalk() {
        if (rootFd_ >= 0) ::close(rootFd_);
        for (auto& [name, fd] : fds_) ::close(fd);
    }
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    // The new or truncated file for the entry, or -1 to take the careful way. `rel`
    // gets the entry's path without "." and empty parts ("./a//b" is "a/b").
    int create(const std::string& name, bool& existed, std::string& rel) {
        if (rootFd_ < 0) return -1;
        rel.clear();
        size_t parentEnd = 0;
        for (size_t start = 0; start <= name.size();) {
            size_t end = std::min(name.find('/', start), name.size());
            std::string_view part(name.data() + start, end - start);
            if (part == "..") return -1;
            if (!part.empty() && part != ".") {
                // parentEnd is the length of rel before the last real part is added. For
                // "./a//b.txt" it is 0 at "a" and 1 at "b.txt", so the parent is "a" and the leaf
                // starts at 2, past the slash. For a top-level file it stays 0 and the leaf is the
                // whole name.
                parentEnd = rel.size();
                if (!rel.empty()) rel += '/';
                rel += part;
            }
            start = end + 1;
        }
        if (rel.empty()) return -1;
        std::string parent = rel.substr(0, parentEnd);
        std::string leaf = rel.substr(parentEnd == 0 ? 0 : parentEnd + 1);
        int dir = folder(parent);
        if (dir < 0) return -1;
        const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
        // O_EXCL tells a new file from an existing one in a single step, which decides whether
        // undo may remove it. A link in the leaf's place also gives EEXIST, and the second open
        // then fails on O_NOFOLLOW, so the entry goes the careful way.
        int fd = ::openat(dir, leaf.c_str(), flags | O_EXCL, 0644);
        existed = fd < 0 && errno == EEXIST;
        if (existed) fd = ::openat(dir, leaf.c_str(), flags | O_TRUNC, 0644);
        return fd;
    }

private:
    // `rel` holds plain parts only.
    int folder(const std::string& rel) {
        if (rel.empty()) return rootFd_;
        auto it = fds_.find(rel);
        if (it != fds_.end()) return it->second;
        size_t slash = rel.rfind('/');
        std::string leaf = rel.substr(slash == std::string::npos ? 0 : slash + 1);
        int parent = folder(slash == std::string::npos ? std::string() : rel.substr(0, slash));
        if (parent < 0) return -1;
        // Recorded before the open, so undo finds the new folder even if opening it fails. Other
        // results of mkdirat need no check: an existing folder is normal, and a real failure shows
        // in the open below.
        if (::mkdirat(parent, leaf.c_str(), 0755) == 0) made_.dirs.push_back(root_ / rel);
        int fd = ::openat(parent, leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return -1;
        fds_.emplace(rel, fd);
        return fd;
    }

    fs::path root_;
    Made& made_;
    int rootFd_ = -1;
    // Keyed by the path relative to the root. Entries of one folder share its descriptor, and the
    // root's own is kept apart so that it is closed once.
    std::unordered_map<std::string, int> fds_;
};

// Used for names refused as text before anything is written and for paths refused after links are
// resolved.
[[noreturn]] void refusePath(const fs::path& root, const fs::path& canonical, const fs::path& absolute) {
    Log::info(String(u"VelmoriaAssetsUtil"), utf8Text("Canonical path is not underneath an expected directory!" +
                                                  canonical.string() + root.string()));
    throw SecurityError(utf8Text("Canonical paths of unzipped files are not underneath an expected directory! \n"
                             "expected extract path: " +
                             root.string() + ", cannonical path: " + canonical.string() +
                             ", absolute path: " + absolute.string()));
}

}  // namespace

bool VelmoriaAssetsUtil::checkAssets(const String& checksum, const fs::path& dir) {
    return checkAssets(checksum, dir, KnownDigests{});
}

bool VelmoriaAssetsUtil::checkAssets(const String& checksum, const fs::path& dir, const KnownDigests& known) {
    if (!isDir(dir)) return false;
    try {
        // Digests known in advance are passed on to the folder hash; the two-argument form passes
        // none.
        String runtime = Checksum::getMd5OfDir(dir, known);
        Log::debug(utilTag(), String(u"Comparing assets checksums: [BUILD: ") + checksum + u"] - [RUNTIME: " + runtime + u"]");
        // A null checksum matches no folder, not even a readable one.
        return !checksum.isNull() && runtime == checksum;
    } catch (...) {
        Log::err(utilTag(), u"Cannot get checksum for assets!", std::current_exception());
        return false;
    }
}

bool VelmoriaAssetsUtil::checkAssetsPackage(const fs::path& checksumFile, const fs::path& pack) {
    if (!present(checksumFile) || !present(pack) || isDir(pack)) return false;
    try {
        String package = Checksum::getMd5OfFile(pack);
        std::ifstream in(checksumFile, std::ios::binary);
        if (!in) throw ruv::IOException(utf8Text(checksumFile.string() + " (cannot be read)"));
        std::string text((std::istreambuf_iterator<char>(in)), {});
        String control = utf8Text(text);
        Log::debug(utilTag(), String(u"Comparing assets package checksum: [PACKAGE: ") + package + u"] - [CONTROL: " +
                              control + u"]");
        // The whole content of the checksum file is compared as it stands, without trimming: a
        // digest followed by a line break does not match.
        return package.toUtf8() == text;
    } catch (...) {
        Log::err(utilTag(), u"Cannot get checksum for assets package!", std::current_exception());
        return false;
    }
}

namespace {

template <class Filter>
void removeMatching(const fs::path& dir, const Filter& keepOut, const char16_t* line) {
    // Despite its name, keepOut answers true for the entries to remove. The names are gathered
    // before the first removal because deleteFile renames, and a running iteration could meet the
    // renamed entries. If the folder cannot be listed to its end, nothing is removed.
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) return;
    for (const auto& n : names) {
        if (!keepOut(n)) continue;
        Log::info(utilTag(), String(line) + utf8Text(n));
        VelmoriaAssetsUtil::deleteFile(dir / n);
    }
}

bool hasPart(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
bool hasPrefix(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool hasSuffix(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

}  // namespace

void VelmoriaAssetsUtil::removeUnnecessaryPackageFiles(const fs::path& dir, const String& language,
                                                       const String& checksum) {
    // An empty checksum needs its own test, since each name contains the empty string and would
    // count as current. Snapshots are left to removeSnapshotsForLocale.
    const std::string l = language.toUtf8(), c = checksum.toUtf8();
    const bool hd = LoaderSettings::get()->isUseHdAssets();
    removeMatching(
        dir,
        [&](const std::string& n) {
            return hasPrefix(n, l) && (c.empty() || !hasPart(n, c)) && !hasPart(n, "SNAPSHOT") &&
                   hasSuffix(n, "_HD") == hd;
        },
        u"Removing unnecessary asset file: ");
}

void VelmoriaAssetsUtil::removeInvalidPackageFiles(const fs::path& dir, const String& language, const String& checksum,
                                                   const std::vector<std::string>& keep) {
    const std::string l = language.toUtf8(), c = checksum.toUtf8();
    // Without a checksum the test below would match every name of the language, so nothing is
    // removed.
    if (c.empty()) return;
    removeMatching(
        dir,
        [&](const std::string& n) {
            return hasPrefix(n, l) && hasPart(n, c) && !hasPart(n, "SNAPSHOT") &&
                   std::find(keep.begin(), keep.end(), n) == keep.end();
        },
        u"Removing invalid asset file: ");
}

void VelmoriaAssetsUtil::removeSnapshotsForLocale(const fs::path& dir, const String& language) {
    const std::string l = language.toUtf8();
    removeMatching(
        dir, [&](const std::string& n) { return hasPrefix(n, l) && hasPart(n, "SNAPSHOT"); },
        u"Removing unnecessary asset file: ");
}

bool VelmoriaAssetsUtil::deleteFile(const fs::path& file) {
    // "en.zip" at millisecond 123 becomes "en.zip123" and is then removed, so the old name is free
    // even before the removal ends. True needs both steps; if only the rename works, the file
    // remains under the new name. remove() also takes empty folders, which deleteDirectory depends
    // on.
    fs::path aside = file;
    aside += std::to_string(ruv::utils::TimeUtils::millis());
    if (::rename(file.c_str(), aside.c_str()) != 0) return false;
    return ::remove(aside.c_str()) == 0;
}

bool VelmoriaAssetsUtil::deleteDirectory(const fs::path& dir) {
    struct stat st {};
    // lstat looks at the entry itself, so a link to a folder goes to deleteFile and its target
    // stays. A missing path gives false.
    if (::lstat(dir.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        std::error_code ec;
        // Listed completely before deleting, because each deletion renames an entry of the folder
        // being read.
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
        for (const auto& e : entries) {
            struct stat est {};
            // Links are removed, never followed.
            if (::lstat(e.c_str(), &est) == 0 && S_ISDIR(est.st_mode))
                deleteDirectory(e);
            else
                deleteFile(e);
        }
    }
    // Failures of single entries are not reported on their own: whatever is left makes the removal
    // of the folder fail, and that gives false.
    return deleteFile(dir);
}

void VelmoriaAssetsUtil::prepareKeyStore() {
    using M = VelmoriaAbstractFileManager;
    fs::path from = M::getFileStoragePath(KeystoreStorageType::INTERNAL, VELMORIA_TRUST_KEYSTORE_NAME).toUtf8();
    fs::path to = M::getFileStoragePath(KeystoreStorageType::EXTERNAL, VELMORIA_TRUST_KEYSTORE_NAME).toUtf8();
    std::ifstream in(from, std::ios::binary);
    if (!in) throw ruv::IOException(utf8Text(from.string() + " (cannot be read)"));
    // The source is read completely before the target is opened with trunc, so an unreadable
    // source leaves an existing target as it was.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The explicit flush brings write errors out here, where they can be thrown; the stream's
    // destructor would swallow them. It also catches a target that could not be opened.
    if (!out.flush()) throw ruv::IOException(utf8Text(to.string() + " (cannot be written)"));
}

void VelmoriaAssetsUtil::unzip(const fs::path& pack, const fs::path& extractPath, const UnzipLimits& limits,
                               KnownDigests* written, const std::function<bool()>& stop) {
    ZipArchive zip(pack, limits);
    const String check(u"Safe unzipping check");
    Log::debug(check, u"Comparing cannonical paths unzipped files with expected directories");
    fs::path absolute = fs::absolute(extractPath);
    // Every name is checked before anything is written.
    for (const auto& e : zip.entries())
        if (!isPlainRelative(e.name)) refusePath(absolute, (absolute / e.name).lexically_normal(), absolute / e.name);

    // Declared outside the try so that the handler can still reach it; the walk lives inside and
    // has closed its descriptors by the time undo runs.
    Made made;
    if (written) written->clear();
    // Stays set once a single entry took the careful way. Such a file may lie elsewhere than its
    // name says, so digests keyed by name would no longer describe the folder.
    bool careful = false;
    try {
        ensureDirectory(absolute, made);
        // The root itself may be a link: compare canonical forms on both sides.
        const fs::path root = fs::canonical(absolute);
        FolderWalk walk(root, made);
        Md5Stream md5;
        for (const auto& e : zip.entries()) {
            // Asked between entries, not within one, so a large file is finished first. The
            // exception takes the same way as an error and removes what was made.
            if (stop && stop()) throw UnzipStopped(utf8Text("Unpacking stopped: " + pack.string()));
            // Folders arise only as parents of files; an empty folder in the archive is not
            // created.
            if (e.directory) continue;
            bool existed = false;
            std::string rel;
            int fd = walk.create(e.name, existed, rel);
            fs::path target = root / rel;
            if (fd < 0) {
                // Through a link or past something in the way: the canonical checks decide.
                careful = true;
                // Resolves links in the part of the path that exists and normalizes the rest. The
                // root itself is refused as well, because a file cannot take its place.
                target = fs::weakly_canonical(root / e.name);
                if (!isUnder(target, root) || target == root) refusePath(root, target, absolute / e.name);
                ensureDirectory(target.parent_path(), made);
                // Links made after the check must not redirect the write.
                if (!isUnder(fs::canonical(target.parent_path()), root)) refusePath(root, target, absolute / e.name);
                existed = present(target);
                fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
            }
            if (fd < 0) throw ruv::IOException(utf8Text(target.string() + " (" + std::strerror(errno) + ")"));
            // Recorded before the content is read, so a file that breaks off halfway is removed
            // too. One that existed before is not recorded: undo leaves it in place, with what was
            // written to it.
            if (!existed) made.files.push_back(target);
            // Closes the file at the end of each round, also when reading or writing throws.
            struct Close {
                int fd;
                ~Close() { ::close(fd); }
            } closer{fd};
            if (written) md5.restart();
            zip.read(e, [&](std::span<const char> block) {
                if (written) md5.update(block);
                size_t done = 0;
                // write may take less than it was given: if 5000 of 8192 bytes go through, the
                // next round offers the remaining 3192. An interrupted call is simply repeated.
                while (done < block.size()) {
                    ssize_t n = ::write(fd, block.data() + done, block.size() - done);
                    if (n < 0 && errno == EINTR) continue;
                    if (n < 0) throw ruv::IOException(utf8Text(target.string() + " (" + std::strerror(errno) + ")"));
                    done += static_cast<size_t>(n);
                }
            });
            // Uses the cleaned path, so "./a//b" is stored as "a/b".
            if (written && !careful) (*written)[rel] = md5.hex();
        }
    } catch (...) {
        made.undo();
        if (written) written->clear();
        // Rethrows the same exception, so callers can still tell a stop from a failure.
        throw;
    }
    // An empty map tells the caller that no digests are at hand; the unpacking itself still
    // succeeded.
    if (written && careful) written->clear();
    Log::debug(check, u"OK");
}

}  // namespace velmoria::loader
