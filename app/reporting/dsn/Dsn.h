#pragma once
// The DSN: a URI naming the store's host, the project and the client's keys, with
// options in its query. Immutable once parsed. Its secret key never appears in a
// message or a log line.

#include "app/reporting/util/Util.h"

#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace velmoria::reporting {

class InvalidDsnException : public ruv::RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// The parts of a URI as a strict parser sees them (RFC 3986, absolute or relative).
struct Uri {
    Opt scheme, userInfo, host;
    int32_t port = -1;
    std::string path;
    Opt query, fragment;
    // ruv::ArgumentError for text that is not a URI.
    static Uri parse(const std::string& text);
    std::string toString() const;
};

class Dsn {
public:
    static constexpr const char* DEFAULT_DSN = "noop://localhost?async=false";
    // A text that is no URI fails with ruv::ArgumentError; a URI that is no usable
    // DSN with InvalidDsnException.
    explicit Dsn(const std::string& dsn);
    explicit Dsn(const Uri& uri);
    static std::string dsnLookup();

    const Opt& getSecretKey() const { return secretKey_; }
    const Opt& getPublicKey() const { return publicKey_; }
    const Opt& getProjectId() const { return projectId_; }
    const Opt& getProtocol() const { return protocol_; }
    const Opt& getHost() const { return host_; }
    int32_t getPort() const { return port_; }
    const std::string& getPath() const { return path_; }
    const std::set<std::string>& getProtocolSettings() const { return protocolSettings_; }
    const std::map<std::string, Opt>& getOptions() const { return options_; }
    // Scheme, host, port and path only.
    const std::string& getUri() const { return uri_; }
    std::string toString() const { return "Dsn{uri=" + uri_ + "}"; }
    bool operator==(const Dsn& o) const;

private:
    void parse(const Uri& uri);
    Opt host_;
    int32_t port_ = -1;
    std::string path_;
    Opt projectId_, protocol_;
    std::set<std::string> protocolSettings_;
    Opt publicKey_, secretKey_;
    std::map<std::string, Opt> options_;
    std::string uri_;
};

// Where option values come from, first hit wins: system properties (a table the
// application fills), the environment (not in a release build), the DSN's query,
// then a properties file at an absolute path. Never the working folder.
class Lookup {
public:
    static constexpr const char* CONFIG_FILE_NAME = "beacon.properties";
    static Opt lookup(const std::string& key, const Dsn* dsn = nullptr);

    static void setSystemProperty(const std::string& key, const std::string& value);
    static void clearSystemProperty(const std::string& key);
    static Opt getSystemProperty(const std::string& key);
    static void setEnvironmentAllowed(bool allowed);
    // Reads the configuration file again on the next lookup (tests, start-up).
    static void reset();
    // Java-style properties text: "=" or ":" separators, "#" and "!" comments, escapes,
    // continuation lines. Later keys win.
    static std::map<std::string, std::string> parseProperties(const std::string& text);
};

}  // namespace velmoria::reporting
