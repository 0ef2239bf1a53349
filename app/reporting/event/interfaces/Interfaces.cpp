#include "app/reporting/event/interfaces/Interfaces.h"

#include "engine/utils/lang/Throwable.h"

#include <cxxabi.h>
#include <mutex>
#include <typeinfo>

namespace velmoria::reporting {

bool BeaconStackTraceElement::operator==(const BeaconStackTraceElement& o) const {
    bool localsEqual = locals_ == o.locals_ || (locals_ && o.locals_ && *locals_ == *o.locals_);
    return module_ == o.module_ && function_ == o.function_ && fileName_ == o.fileName_ && lineno_ == o.lineno_ &&
           colno_ == o.colno_ && absPath_ == o.absPath_ && platform_ == o.platform_ && localsEqual;
}

StackTraceInterface::StackTraceInterface(const std::vector<PlatformFrame>& frames,
                                         const std::vector<PlatformFrame>& enclosing) {
    for (const PlatformFrame& f : frames) stackTrace_.push_back(BeaconStackTraceElement::fromStackTraceElement(f));
    size_t m = frames.size(), n = enclosing.size();
    int32_t common = 0;
    while (m > 0 && n > 0 && frames[m - 1] == enclosing[n - 1]) {
        --m;
        --n;
        ++common;
    }
    framesCommonWithEnclosing_ = common;
}

namespace {

std::string demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    std::free(d);
    return out;
}

// One "at <symbol>" line becomes a frame whose class text is the symbol.
std::vector<PlatformFrame> framesOf(const ruv::Throwable& t) {
    std::vector<PlatformFrame> frames;
    for (const std::string& line : t.getStackTraceLines()) {
        std::string symbol = line.rfind("at ", 0) == 0 ? line.substr(3) : line;
        frames.push_back(PlatformFrame{symbol, "", Opt(), -1});
    }
    return frames;
}

struct Described {
    std::string fullName;
    Opt message;
    std::vector<PlatformFrame> frames;
    std::exception_ptr cause;
    const void* identity = nullptr;
};

Described describe(std::exception_ptr e) {
    Described d;
    try {
        std::rethrow_exception(e);
    } catch (const ruv::Throwable& t) {
        d.fullName = t.getClassName().toUtf8();
        if (!t.getMessage().isNull()) d.message = t.getMessage().toUtf8();
        d.frames = framesOf(t);
        d.cause = t.getCause();
        d.identity = &t;
    } catch (const std::exception& x) {
        // "std::runtime_error" reads as package "std", class "runtime_error".
        std::string name = demangle(typeid(x).name());
        for (size_t at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
        d.fullName = name;
        d.message = std::string(x.what());
        d.identity = &x;
    } catch (...) {
        d.fullName = "unknown";
    }
    return d;
}

}  // namespace

std::deque<BeaconException> BeaconException::extractExceptionQueue(std::exception_ptr failure) {
    std::deque<BeaconException> queue;
    std::set<const void*> seen;
    std::vector<PlatformFrame> enclosing;
    while (failure) {
        Described d = describe(failure);
        if (d.identity && !seen.insert(d.identity).second) break;
        Opt package;
        std::string className = d.fullName;
        size_t dot = d.fullName.rfind('.');
        if (dot != std::string::npos) {
            package = d.fullName.substr(0, dot);
            className = d.fullName.substr(dot + 1);
        }
        queue.emplace_back(d.message, className, package, std::make_shared<StackTraceInterface>(d.frames, enclosing));
        enclosing = d.frames;
        if (!d.identity) break;
        failure = d.cause;
    }
    return queue;
}

namespace {
struct AppPackages {
    std::mutex lock;
    std::set<std::string> prefixes;
};
AppPackages& appPackageState() {
    static AppPackages* s = new AppPackages();
    return *s;
}
}  // namespace

void FrameCache::addAppPackage(const std::string& prefix) {
    std::lock_guard g(appPackageState().lock);
    appPackageState().prefixes.insert(prefix);
}

std::set<std::string> FrameCache::appPackages() {
    std::lock_guard g(appPackageState().lock);
    return appPackageState().prefixes;
}

}  // namespace velmoria::reporting
