#pragma once
// Structured attachments of an event, each knowing the name the service files it
// under: the exception chain with stack traces, a stand-alone stack trace, a
// parameterised message, the user, a web request and debug metadata.

#include "app/reporting/marshaller/Value.h"
#include "app/reporting/util/Util.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmoria::reporting {

class BeaconInterface {
public:
    virtual ~BeaconInterface() = default;
    virtual std::string getInterfaceName() const = 0;
    virtual std::string toString() const { return getInterfaceName(); }
};
using InterfacePtr = std::shared_ptr<const BeaconInterface>;

// A frame as the platform reports it.
struct PlatformFrame {
    std::string className;
    std::string methodName;
    Opt fileName;
    int32_t lineNumber = -1;
    bool operator==(const PlatformFrame& o) const {
        return className == o.className && methodName == o.methodName && fileName == o.fileName &&
               lineNumber == o.lineNumber;
    }
};

class BeaconStackTraceElement {
public:
    BeaconStackTraceElement(std::string module, std::string function, Opt fileName, int32_t lineno,
                            std::optional<int32_t> colno, Opt absPath, Opt platform,
                            std::shared_ptr<Value::Map> locals = nullptr)
        : module_(std::move(module)), function_(std::move(function)), fileName_(std::move(fileName)), lineno_(lineno),
          colno_(colno), absPath_(std::move(absPath)), platform_(std::move(platform)), locals_(std::move(locals)) {}
    static BeaconStackTraceElement fromStackTraceElement(const PlatformFrame& f,
                                                         std::shared_ptr<Value::Map> locals = nullptr) {
        return BeaconStackTraceElement(f.className, f.methodName, f.fileName, f.lineNumber, std::nullopt, Opt(), Opt(),
                                       std::move(locals));
    }
    const std::string& getModule() const { return module_; }
    const std::string& getFunction() const { return function_; }
    const Opt& getFileName() const { return fileName_; }
    int32_t getLineno() const { return lineno_; }
    std::optional<int32_t> getColno() const { return colno_; }
    const Opt& getAbsPath() const { return absPath_; }
    const Opt& getPlatform() const { return platform_; }
    const std::shared_ptr<Value::Map>& getLocals() const { return locals_; }
    bool operator==(const BeaconStackTraceElement& o) const;

private:
    std::string module_, function_;
    Opt fileName_;
    int32_t lineno_;
    std::optional<int32_t> colno_;
    Opt absPath_, platform_;
    std::shared_ptr<Value::Map> locals_;
};

class StackTraceInterface final : public BeaconInterface {
public:
    static constexpr const char* STACKTRACE_INTERFACE = "beacon.interfaces.Stacktrace";
    // Frames as the platform gives them (throwing frame first); the outer ends that
    // equal the enclosing trace's are counted as common.
    explicit StackTraceInterface(const std::vector<PlatformFrame>& frames,
                                 const std::vector<PlatformFrame>& enclosing = {});
    explicit StackTraceInterface(std::vector<BeaconStackTraceElement> elements, int32_t common = 0)
        : stackTrace_(std::move(elements)), framesCommonWithEnclosing_(common) {}
    std::string getInterfaceName() const override { return STACKTRACE_INTERFACE; }
    std::vector<BeaconStackTraceElement> getStackTrace() const { return stackTrace_; }
    const std::vector<BeaconStackTraceElement>& frames() const { return stackTrace_; }
    int32_t getFramesCommonWithEnclosing() const { return framesCommonWithEnclosing_; }

private:
    std::vector<BeaconStackTraceElement> stackTrace_;
    int32_t framesCommonWithEnclosing_ = 0;
};

class BeaconException {
public:
    static constexpr const char* DEFAULT_PACKAGE_NAME = "(default)";
    BeaconException(Opt message, std::string className, Opt packageName, std::shared_ptr<StackTraceInterface> trace)
        : exceptionMessage_(std::move(message)), exceptionClassName_(std::move(className)),
          exceptionPackageName_(std::move(packageName)), stackTraceInterface_(std::move(trace)) {}
    // The failure and its causes, thrown first, root cause last; a loop ends at the
    // first failure met twice.
    static std::deque<BeaconException> extractExceptionQueue(std::exception_ptr failure);
    const Opt& getExceptionMessage() const { return exceptionMessage_; }
    const std::string& getExceptionClassName() const { return exceptionClassName_; }
    std::string getExceptionPackageName() const {
        return exceptionPackageName_ ? *exceptionPackageName_ : DEFAULT_PACKAGE_NAME;
    }
    const Opt& packageName() const { return exceptionPackageName_; }
    const std::shared_ptr<StackTraceInterface>& getStackTraceInterface() const { return stackTraceInterface_; }

private:
    Opt exceptionMessage_;
    std::string exceptionClassName_;
    Opt exceptionPackageName_;
    std::shared_ptr<StackTraceInterface> stackTraceInterface_;
};

class ExceptionInterface final : public BeaconInterface {
public:
    static constexpr const char* EXCEPTION_INTERFACE = "beacon.interfaces.Exception";
    explicit ExceptionInterface(std::exception_ptr failure)
        : exceptions_(BeaconException::extractExceptionQueue(failure)) {}
    explicit ExceptionInterface(std::deque<BeaconException> queue) : exceptions_(std::move(queue)) {}
    std::string getInterfaceName() const override { return EXCEPTION_INTERFACE; }
    const std::deque<BeaconException>& getExceptions() const { return exceptions_; }

private:
    std::deque<BeaconException> exceptions_;
};

class MessageInterface final : public BeaconInterface {
public:
    static constexpr const char* MESSAGE_INTERFACE = "beacon.interfaces.Message";
    explicit MessageInterface(std::string message, std::vector<std::string> parameters = {}, Opt formatted = Opt())
        : message_(std::move(message)), parameters_(std::move(parameters)), formatted_(std::move(formatted)) {}
    std::string getInterfaceName() const override { return MESSAGE_INTERFACE; }
    const std::string& getMessage() const { return message_; }
    const std::vector<std::string>& getParameters() const { return parameters_; }
    const Opt& getFormatted() const { return formatted_; }

private:
    std::string message_;
    std::vector<std::string> parameters_;
    Opt formatted_;
};

class UserInterface final : public BeaconInterface {
public:
    static constexpr const char* USER_INTERFACE = "beacon.interfaces.User";
    UserInterface(Opt id, Opt username, Opt ipAddress, Opt email, std::shared_ptr<Value::Map> data = nullptr)
        : id_(std::move(id)), username_(std::move(username)), ipAddress_(std::move(ipAddress)),
          email_(std::move(email)), data_(std::move(data)) {}
    std::string getInterfaceName() const override { return USER_INTERFACE; }
    const Opt& getId() const { return id_; }
    const Opt& getUsername() const { return username_; }
    const Opt& getIpAddress() const { return ipAddress_; }
    const Opt& getEmail() const { return email_; }
    const std::shared_ptr<Value::Map>& getData() const { return data_; }

private:
    Opt id_, username_, ipAddress_, email_;
    std::shared_ptr<Value::Map> data_;
};

// A web request; nothing on this platform serves one, so only the fields exist.
struct HttpInterface final : public BeaconInterface {
    static constexpr const char* HTTP_INTERFACE = "beacon.interfaces.Http";
    std::string getInterfaceName() const override { return HTTP_INTERFACE; }
    Opt requestUrl, method;
    std::map<std::string, std::vector<std::string>> parameters;
    Opt queryString;
    std::map<std::string, std::string> cookies;
    Opt remoteAddr, serverName;
    int32_t serverPort = 0;
    Opt localAddr, localName;
    int32_t localPort = 0;
    Opt protocol;
    bool secure = false, asyncStarted = false;
    Opt authType, remoteUser;
    std::map<std::string, std::vector<std::string>> headers;
    Opt body;
};

class DebugMetaInterface final : public BeaconInterface {
public:
    static constexpr const char* DEBUG_META_INTERFACE = "debug_meta";
    struct DebugImage {
        static constexpr const char* DEFAULT_TYPE = "elf";
        std::string uuid;
        std::string type = DEFAULT_TYPE;
    };
    std::string getInterfaceName() const override { return DEBUG_META_INTERFACE; }
    const std::vector<DebugImage>& getDebugImages() const { return debugImages_; }
    void addDebugImage(DebugImage image) { debugImages_.push_back(std::move(image)); }

private:
    std::vector<DebugImage> debugImages_;
};

// Prefixes of the application's own code; nothing captures locals on this platform,
// so only the prefixes are kept.
class FrameCache {
public:
    static void addAppPackage(const std::string& prefix);
    static std::set<std::string> appPackages();
};

}  // namespace velmoria::reporting
