/*
 * Turns a DSN text into its parts and finds option values for the client. Uri::parse cuts the text
 * up from the outside in; Dsn::parse then splits scheme, user info, path and query further and
 * throws if a required part is absent. dsnLookup() asks Lookup for the DSN text itself, so it has
 * no Dsn to pass, while other lookups may pass one to have its query options consulted. Lookup's
 * state is one process-wide object behind a mutex, and its properties file is loaded at most once
 * between resets.
 */
#include "app/reporting/dsn/Dsn.h"

#include "app/reporting/util/ReportLog.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace velmoria::reporting {

namespace {

const char* DSN_TAG = "Dsn";

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) { return std::string("!$&'()*+,;=").find(c) != std::string::npos; }

// Every character legal for the part, percent escapes well formed.
void checkPart(const std::string& text, const std::string& extra, const char* what) {
    // The caller names in extra the delimiters its part allows beyond the unreserved and sub-delim
    // characters, such as "/" in a path. Bytes outside ASCII are in none of these sets, so they
    // must arrive percent-encoded.
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Two hex digits must follow the percent sign. "%41" has size 3, so at i = 0 the bound
            // 2 >= 3 is false and it passes; "%4" has size 2 and throws.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                throw ruv::ArgumentError(ruv::String::fromUtf8(std::string("Malformed escape in ") + what));
            i += 2;
            continue;
        }
        if (isUnreserved(c) || isSubDelim(c) || extra.find(c) != std::string::npos) continue;
        throw ruv::ArgumentError(ruv::String::fromUtf8(std::string("Illegal character in ") + what));
    }
}

// Decodes in one pass and never rescans its output, so "%2B" gives a plus sign even when
// plusIsBlank is set, and "%2541" gives "%41". Query pieces treat a plus as a blank; path and user
// info keep it.
std::string percentDecode(const std::string& text, bool plusIsBlank) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plusIsBlank) {
            out.push_back(' ');
        } else if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                throw ruv::ArgumentError(ruv::String(u"Incomplete or malformed escape"));
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

Uri Uri::parse(const std::string& text) {
    Uri u;
    std::string rest = text;
    if (rest.empty()) throw ruv::ArgumentError(ruv::String(u"Empty URI"));
    // The fragment goes first because it may contain ":", "/" and "?", which the searches below
    // would take for delimiters of the URI.
    size_t hash = rest.find('#');
    if (hash != std::string::npos) {
        u.fragment = rest.substr(hash + 1);
        checkPart(*u.fragment, ":@/?", "fragment");
        rest.resize(hash);
    }
    size_t colon = rest.find(':');
    // A colon ends a scheme only if it stands before the first slash or question mark. In "a/b:c"
    // the colon is at 3 and the slash at 1, so the text is a relative path.
    size_t firstDelim = rest.find_first_of("/?");
    if (colon != std::string::npos && (firstDelim == std::string::npos || colon < firstDelim)) {
        std::string scheme = rest.substr(0, colon);
        if (scheme.empty() || !isAlpha(scheme[0])) throw ruv::ArgumentError(ruv::String(u"Illegal character in scheme name"));
        for (char c : scheme)
            if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
                throw ruv::ArgumentError(ruv::String(u"Illegal character in scheme name"));
        u.scheme = scheme;
        rest = rest.substr(colon + 1);
        if (rest.empty()) throw ruv::ArgumentError(ruv::String(u"Expected scheme-specific part"));
    }
    // Has to come off before the authority is measured: in "//h?x=/y" the slash inside the query
    // would otherwise be taken for the start of the path.
    size_t question = rest.find('?');
    if (question != std::string::npos) {
        u.query = rest.substr(question + 1);
        checkPart(*u.query, ":@/?", "query");
        rest.resize(question);
    }
    if (rest.rfind("//", 0) == 0) {
        size_t end = rest.find('/', 2);
        std::string authority = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        rest = end == std::string::npos ? "" : rest.substr(end);
        // Splits at the last "@". An earlier raw one lands in the user info, where checkPart
        // rejects it, so it has to be written as "%40".
        size_t at = authority.rfind('@');
        if (at != std::string::npos) {
            u.userInfo = percentDecode(authority.substr(0, at), false);
            checkPart(authority.substr(0, at), ":", "user info");
            authority = authority.substr(at + 1);
        }
        std::string hostPart = authority;
        size_t portColon = authority.rfind(':');
        // An address in brackets has colons of its own, so the port colon counts only right after
        // the bracket. In "[::1]:80" the bracket closes at 4 and the port colon is at 5; in
        // "[::1]" there is no port, although rfind found a colon at 2.
        if (!authority.empty() && authority[0] == '[') {
            size_t close = authority.find(']');
            if (close == std::string::npos) throw ruv::ArgumentError(ruv::String(u"Malformed IPv6 address"));
            hostPart = authority.substr(0, close + 1);
            portColon = close + 1 < authority.size() && authority[close + 1] == ':' ? close + 1 : std::string::npos;
            if (close + 1 < authority.size() && portColon == std::string::npos)
                throw ruv::ArgumentError(ruv::String(u"Illegal character in authority"));
        } else if (portColon != std::string::npos) {
            hostPart = authority.substr(0, portColon);
        }
        if (portColon != std::string::npos) {
            std::string port = authority.substr(portColon + 1);
            // A colon with nothing after it is accepted and leaves the port at -1, the value
            // toString() omits.
            if (!port.empty()) {
                // Nine digits give at most 999999999, which fits an int32_t, so std::stoi below
                // can't overflow.
                if (port.size() > 9) throw ruv::ArgumentError(ruv::String(u"Illegal port"));
                for (char c : port)
                    if (!isDigit(c)) throw ruv::ArgumentError(ruv::String(u"Illegal character in port"));
                u.port = std::stoi(port);
            }
        }
        // An empty authority leaves host unset rather than empty, which is what Dsn::parse later
        // reports as a missing host.
        if (!hostPart.empty()) {
            if (hostPart[0] != '[') {
                for (char c : hostPart)
                    if (!isAlpha(c) && !isDigit(c) && c != '-' && c != '.')
                        throw ruv::ArgumentError(ruv::String(u"Illegal character in hostname"));
            }
            u.host = hostPart;
        }
    } else if (u.scheme && (rest.empty() || rest[0] != '/')) {
        // Opaque URI ("mailto:x"): no host, no path to split.
        checkPart(rest, ":@/", "opaque part");
        u.path = "";
        return u;
    }
    checkPart(rest, ":@/", "path");
    // Decoded after the check, since an escape may stand for a character that is illegal in raw
    // form, such as a blank.
    u.path = percentDecode(rest, false);
    return u;
}

std::string Uri::toString() const {
    std::string out;
    if (scheme) out += *scheme + ":";
    if (host) {
        out += "//";
        if (userInfo) out += *userInfo + "@";
        out += *host;
        if (port >= 0) out += ":" + std::to_string(port);
    }
    out += path;
    if (query) out += "?" + *query;
    if (fragment) out += "#" + *fragment;
    return out;
}

Dsn::Dsn(const std::string& dsn) { parse(Uri::parse(dsn)); }
Dsn::Dsn(const Uri& uri) { parse(uri); }

// Fills the fields first and checks them together at the end, so one exception can list every
// missing property. Both constructors end here, and an object that fails the check is never handed
// out.
void Dsn::parse(const Uri& uri) {
    if (uri.scheme) {
        std::vector<std::string> pieces = Util::split(*uri.scheme, '+');
        if (pieces.empty()) throw InvalidDsnException(ruv::String(u"Invalid DSN, the protocol is empty"));
        // The last piece is the protocol and the ones before it are settings: pieces "a", "b" and
        // "https" give protocol "https" with settings a and b.
        protocol_ = pieces.back();
        for (size_t i = 0; i + 1 < pieces.size(); ++i) protocolSettings_.insert(pieces[i]);
    }
    if (uri.userInfo) {
        std::vector<std::string> pieces = Util::split(*uri.userInfo, ':');
        if (!pieces.empty()) publicKey_ = pieces[0];
        if (pieces.size() > 1) secretKey_ = pieces[1];
    }
    host_ = uri.host;
    port_ = uri.port;
    // Everything after the last slash is the project. "/a/42" has it at 2, giving path "/a/" and
    // project "42"; a path ending in a slash gives an empty project, which the check below counts
    // as missing.
    size_t slash = uri.path.rfind('/');
    if (slash != std::string::npos) {
        path_ = uri.path.substr(0, slash + 1);
        projectId_ = uri.path.substr(slash + 1);
    } else {
        path_ = "";
        projectId_ = uri.path;
    }
    // The raw query is split, and each piece decoded once.
    if (uri.query && !uri.query->empty()) {
        for (const std::string& parameter : Util::split(*uri.query, '&')) {
            std::vector<std::string> pair = Util::split(parameter, '=');
            try {
                std::string key = pair.empty() ? "" : percentDecode(pair[0], true);
                // A parameter with no value part is stored as an empty Opt, so its key is present
                // in the options, but Lookup::lookup passes over it.
                Opt value = pair.size() > 1 ? Opt(percentDecode(pair[1], true)) : Opt();
                // When a key is repeated, the last value replaces the earlier ones.
                options_[key] = value;
            } catch (const ruv::ArgumentError&) {
                throw ruv::ArgumentError(ruv::String::fromUtf8("Impossible to decode the query parameter '" +
                                                               Redact::optionValue(pair.empty() ? "" : pair[0], parameter) + "'"),
                                         std::current_exception());
            }
        }
    }
    std::vector<std::string> missing;
    if (!host_) missing.push_back("host");
    // The noop and out protocols, in upper or lower case, need no key and no project. That is why
    // DEFAULT_DSN, which has neither, parses without an exception.
    if (protocol_ && Util::toLower(*protocol_) != "noop" && Util::toLower(*protocol_) != "out") {
        if (!publicKey_) missing.push_back("public key");
        if (!projectId_ || projectId_->empty()) missing.push_back("project ID");
    }
    if (!missing.empty()) {
        std::string list = "[";
        for (size_t i = 0; i < missing.size(); ++i) list += (i ? ", " : "") + missing[i];
        throw InvalidDsnException(ruv::String::fromUtf8("Invalid DSN, the following properties aren't set '" + list + "]'"));
    }
    // Rebuilt without user info or query, so neither the keys nor the options reach uri_, which
    // toString() prints.
    Uri base;
    base.scheme = protocol_;
    base.host = host_;
    base.port = port_;
    base.path = path_;
    uri_ = base.toString();
}

// uri_ is left out because it derives from protocol, host, port and path, which are all compared.
bool Dsn::operator==(const Dsn& o) const {
    return port_ == o.port_ && host_ == o.host_ && options_ == o.options_ && path_ == o.path_ &&
           projectId_ == o.projectId_ && protocol_ == o.protocol_ && protocolSettings_ == o.protocolSettings_ &&
           publicKey_ == o.publicKey_ && secretKey_ == o.secretKey_;
}

// Tries the key "dsn", then "dns". If neither gives a value it warns and returns the noop default,
// so a caller always gets a text that the Dsn constructor accepts or rejects, never an empty
// optional.
std::string Dsn::dsnLookup() {
    Opt dsn = Lookup::lookup("dsn");
    if (Util::isNullOrEmpty(dsn)) dsn = Lookup::lookup("dns");
    if (Util::isNullOrEmpty(dsn)) {
        ReportLog::warn(DSN_TAG, "*** Couldn't find a suitable DSN, Beacon operations will do nothing! See documentation: "
                             "docs/reporting.md ***");
        return DEFAULT_DSN;
    }
    return *dsn;
}

namespace {

struct LookupState {
    std::mutex lock;
    std::map<std::string, std::string> systemProperties;
    bool environmentAllowed = false;
    bool loaded = false;
    std::optional<std::map<std::string, std::string>> configProps;
};
// Created on first use and never deleted, so it stays usable for code that runs while static
// objects are being destroyed at exit.
LookupState& lookupState() {
    static LookupState* s = new LookupState();
    return *s;
}

// stat follows symbolic links, so a link to a regular file passes, while a directory or a device
// does not.
bool isRegularReadable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Under the state's lock.
void loadConfig(LookupState& s) {
    if (s.loaded) return;
    // Set before the file is tried, so a missing file isn't looked for again at each lookup; only
    // reset() allows another attempt.
    s.loaded = true;
    std::string path;
    auto prop = s.systemProperties.find("beacon.properties.file");
    // A path from the system property shuts out the environment's, even if it then turns out to be
    // unusable.
    if (prop != s.systemProperties.end()) {
        path = prop->second;
    } else if (s.environmentAllowed && std::getenv("BEACON_PROPERTIES_FILE")) {
        path = std::getenv("BEACON_PROPERTIES_FILE");
    }
    // Only an absolute path: the working folder is nobody's configuration.
    if (path.empty() || path[0] != '/' || !isRegularReadable(path)) {
        // Runs with the state's lock held, so nothing called from here may come back into Lookup:
        // the mutex isn't recursive.
        ReportLog::debug("Lookup", "Beacon configuration file not found in filesystem or classpath: '" +
                                       (path.empty() ? std::string(Lookup::CONFIG_FILE_NAME) : path) + "'.");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    s.configProps = Lookup::parseProperties(text.str());
}

}  // namespace

void Lookup::setSystemProperty(const std::string& key, const std::string& value) {
    std::lock_guard g(lookupState().lock);
    // The key is stored as given, but lookup() searches for "beacon." plus the key in lower case.
    // A value for "dsn" is therefore found only under "beacon.dsn".
    lookupState().systemProperties[key] = value;
}

void Lookup::clearSystemProperty(const std::string& key) {
    std::lock_guard g(lookupState().lock);
    lookupState().systemProperties.erase(key);
}

Opt Lookup::getSystemProperty(const std::string& key) {
    std::lock_guard g(lookupState().lock);
    auto it = lookupState().systemProperties.find(key);
    return it == lookupState().systemProperties.end() ? Opt() : Opt(it->second);
}

void Lookup::setEnvironmentAllowed(bool allowed) {
    std::lock_guard g(lookupState().lock);
    lookupState().environmentAllowed = allowed;
}

// Forgets the file's contents only; system properties and the environment switch stay as they are.
void Lookup::reset() {
    std::lock_guard g(lookupState().lock);
    lookupState().loaded = false;
    lookupState().configProps.reset();
}

// Each source is asked only while value is still unset. One that holds an empty text also counts
// as a hit and hides the later ones.
Opt Lookup::lookup(const std::string& key, const Dsn* dsn) {
    const char* tag = "Lookup";
    Opt value;
    std::string source;
    {
        LookupState& s = lookupState();
        std::lock_guard g(s.lock);
        loadConfig(s);
        auto prop = s.systemProperties.find("beacon." + Util::toLower(key));
        if (prop != s.systemProperties.end()) {
            value = prop->second;
            source = "Java System Properties";
        }
        if (!value && s.environmentAllowed) {
            // Dots become underscores and the name goes to upper case, so the key "a.b" is read
            // from BEACON_A_B.
            std::string name = "BEACON_" + key;
            for (char& c : name)
                if (c == '.') c = '_';
            if (const char* env = std::getenv(Util::toUpper(name).c_str())) {
                value = std::string(env);
                source = "System Environment Variables";
            }
        }
        if (!value && dsn) {
            // The DSN's options and the file are searched with the key exactly as passed, case
            // included.
            auto it = dsn->getOptions().find(key);
            if (it != dsn->getOptions().end() && it->second) {
                value = it->second;
                source = "DSN";
            }
        }
        if (!value && s.configProps) {
            auto it = s.configProps->find(key);
            if (it != s.configProps->end()) {
                value = it->second;
                source = CONFIG_FILE_NAME;
            }
        }
    }
    if (!value) return Opt();
    // The lock is already released here, and the value goes through Redact before it is logged.
    ReportLog::debug(tag, "Found " + key + "=" + Redact::optionValue(key, *value) + " in " + source + ".");
    return Util::trim(*value);
}

// Joins physical lines into logical ones in the loop at the end and hands each to finish, which
// splits off the key and resolves escapes.
std::map<std::string, std::string> Lookup::parseProperties(const std::string& text) {
    std::map<std::string, std::string> out;
    // Logical lines: a line ending in an odd number of backslashes continues.
    std::vector<std::string> physical = Util::splitLines(text, true);
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\f'; };
    std::string logical;
    bool continuing = false;
    auto finish = [&](const std::string& line) {
        // Skips leading blanks, then drops blank lines and comments.
        size_t i = 0;
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size() || line[i] == '#' || line[i] == '!') return;
        std::string key, value;
        bool inValue = false, sawSeparator = false;
        for (; i < line.size(); ++i) {
            char c = line[i];
            if (c == '\\' && i + 1 < line.size()) {
                // An escaped character goes straight to the key or value without being tested as a
                // separator: "a\=b=c" gives the key "a=b" and the value "c". A letter with no
                // special meaning stands for itself.
                char e = line[++i];
                char r = e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e == 'f' ? '\f' : e;
                // i is on the "u" here, so the four digits are at i + 1 to i + 4, and the last of
                // them must still lie inside the line.
                if (e == 'u' && i + 4 < line.size()) {
                    uint32_t cp = static_cast<uint32_t>(std::stoul(line.substr(i + 1, 4), nullptr, 16));
                    i += 4;
                    Util::appendUtf8(inValue ? value : key, cp);
                    continue;
                }
                (inValue ? value : key).push_back(r);
                continue;
            }
            if (!inValue) {
                if (c == '=' || c == ':' || isBlank(c)) {
                    inValue = true;
                    sawSeparator = c == '=' || c == ':';
                    // Blanks, then at most one separator, then blanks.
                    size_t j = i + 1;
                    while (j < line.size() && isBlank(line[j])) ++j;
                    // In "key = value" the blank at 3 ends the key, the "=" at 4 is consumed here
                    // and the blanks after it are skipped, so the value starts at 6. In "a==b" the
                    // first "=" was the separator, so the second stays in the value.
                    if (!sawSeparator && j < line.size() && (line[j] == '=' || line[j] == ':')) ++j;
                    while (j < line.size() && isBlank(line[j])) ++j;
                    // One short of the value's first character, because the for loop adds one.
                    i = j - 1;
                    continue;
                }
                key.push_back(c);
            } else {
                value.push_back(c);
            }
        }
        // A line without a separator yields its key with an empty value. Trailing blanks of a
        // value are kept here and left for lookup() to trim.
        out[key] = value;
    };
    for (const std::string& raw : physical) {
        std::string line = raw;
        // Indentation of a continued line is not part of the value.
        if (continuing) {
            size_t i = 0;
            while (i < line.size() && isBlank(line[i])) ++i;
            line = line.substr(i);
        }
        // Backslashes pair up as escapes, so only an odd count leaves one over to continue the
        // line: two at the end are one literal backslash and the line is complete.
        size_t backslashes = 0;
        for (size_t i = line.size(); i > 0 && line[i - 1] == '\\'; --i) ++backslashes;
        // A comment never continues onto the next line, whatever it ends in. While a line is being
        // continued, a leading "#" or "!" is ordinary text.
        bool comment = !continuing && [&] {
            size_t i = 0;
            while (i < line.size() && isBlank(line[i])) ++i;
            return i < line.size() && (line[i] == '#' || line[i] == '!');
        }();
        if (!comment && backslashes % 2 == 1) {
            logical += line.substr(0, line.size() - 1);
            continuing = true;
            continue;
        }
        logical += line;
        finish(logical);
        logical.clear();
        continuing = false;
    }
    // Reached with text pending if the last line of the file ended in a continuation backslash.
    if (!logical.empty()) finish(logical);
    return out;
}

}  // namespace velmoria::reporting
