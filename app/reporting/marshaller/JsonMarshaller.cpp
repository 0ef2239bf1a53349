#include "app/reporting/marshaller/JsonMarshaller.h"

#include "app/reporting/util/ReportLog.h"

#include <ctime>
#include <zlib.h>

namespace velmoria::reporting {

namespace {
const char* MARSHALLER_TAG = "JsonMarshaller";

// Runtime-generated proxy classes never count as the application's own frames.
bool isProxyClass(const std::string& module) {
    if (module.find("Proxy") == std::string::npos && module.find("Enhancer") == std::string::npos) return false;
    size_t first = module.find('$');
    if (first == std::string::npos) return false;
    size_t marker = module.find_first_not_of('$', first);
    if (marker == std::string::npos) return false;
    size_t next = module.find('$', marker);
    return next != std::string::npos &&
           (module.compare(marker, 5, "Proxy") == 0 || module.compare(marker, 8, "Enhancer") == 0);
}
}  // namespace

bool StackTraceInterfaceBinding::isInApp(const std::string& module, bool common) const {
    if (removeCommonFramesWithEnclosing_ && common) return false;
    if (isProxyClass(module)) return false;
    for (const std::string& p : inAppFrames_)
        if (module.rfind(p, 0) == 0) return true;
    return false;
}

void StackTraceInterfaceBinding::writeTrace(BeaconJsonGenerator& g, const StackTraceInterface& trace) {
    g.startObject();
    g.fieldName("frames");
    g.startArray();
    const auto& frames = trace.frames();
    int32_t common = trace.getFramesCommonWithEnclosing();
    for (size_t i = frames.size(); i-- > 0;) {
        const BeaconStackTraceElement& f = frames[i];
        bool isCommon = common-- > 0;
        g.startObject();
        g.stringField("filename", f.getFileName());
        g.stringField("module", f.getModule());
        g.fieldName("in_app");
        g.boolean(isInApp(f.getModule(), isCommon));
        g.stringField("function", f.getFunction());
        g.fieldName("lineno");
        g.number(static_cast<int64_t>(f.getLineno()));
        if (f.getColno()) {
            g.fieldName("colno");
            g.number(static_cast<int64_t>(*f.getColno()));
        }
        if (f.getPlatform()) g.stringField("platform", f.getPlatform());
        if (f.getAbsPath()) g.stringField("abs_path", f.getAbsPath());
        if (f.getLocals() && !f.getLocals()->empty()) {
            g.fieldName("vars");
            g.startObject();
            for (const auto& [name, value] : *f.getLocals()) g.objectField(name ? *name : "null", value);
            g.endObject();
        }
        g.endObject();
    }
    g.endArray();
    g.endObject();
}

void StackTraceInterfaceBinding::writeInterface(BeaconJsonGenerator& g, const BeaconInterface& a) {
    writeTrace(g, static_cast<const StackTraceInterface&>(a));
}

void ExceptionInterfaceBinding::writeInterface(BeaconJsonGenerator& g, const BeaconInterface& a) {
    const auto& queue = static_cast<const ExceptionInterface&>(a).getExceptions();
    g.startArray();
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        g.startObject();
        g.stringField("type", it->getExceptionClassName());
        g.stringField("value", it->getExceptionMessage());
        g.stringField("module", it->getExceptionPackageName());
        g.fieldName("stacktrace");
        traces_->writeTrace(g, *it->getStackTraceInterface());
        g.endObject();
    }
    g.endArray();
}

void MessageInterfaceBinding::writeInterface(BeaconJsonGenerator& g, const BeaconInterface& a) {
    const auto& m = static_cast<const MessageInterface&>(a);
    g.startObject();
    g.stringField("message", Util::trimString(m.getMessage(), static_cast<size_t>(maxMessageLength_)));
    g.fieldName("params");
    g.startArray();
    for (const std::string& p : m.getParameters()) g.string(p);
    g.endArray();
    if (m.getFormatted()) g.stringField("formatted", Util::trimString(m.getFormatted(), static_cast<size_t>(maxMessageLength_)));
    g.endObject();
}

void UserInterfaceBinding::writeInterface(BeaconJsonGenerator& g, const BeaconInterface& a) {
    const auto& u = static_cast<const UserInterface&>(a);
    g.startObject();
    g.stringField("id", u.getId());
    g.stringField("username", u.getUsername());
    g.stringField("email", u.getEmail());
    g.stringField("ip_address", u.getIpAddress());
    if (u.getData() && !u.getData()->empty()) {
        g.fieldName("data");
        g.startObject();
        for (const auto& [k, v] : *u.getData()) g.objectField(k ? *k : "null", v);
        g.endObject();
    }
    g.endObject();
}

void DebugMetaInterfaceBinding::writeInterface(BeaconJsonGenerator& g, const BeaconInterface& a) {
    const auto& d = static_cast<const DebugMetaInterface&>(a);
    g.startObject();
    g.fieldName("images");
    g.startArray();
    for (const auto& image : d.getDebugImages()) {
        g.startObject();
        g.stringField("uuid", image.uuid);
        g.stringField("type", image.type);
        g.endObject();
    }
    g.endArray();
    g.endObject();
}

void HttpInterfaceBinding::writeInterface(BeaconJsonGenerator& g, const BeaconInterface& a) {
    const auto& h = static_cast<const HttpInterface&>(a);
    g.startObject();
    g.stringField("url", h.requestUrl);
    g.stringField("method", h.method);
    g.fieldName("data");
    if (h.parameters.empty() && !h.body) {
        g.null();
    } else if (h.parameters.empty()) {
        g.string(Util::trimString(*h.body, MAX_BODY_LENGTH));
    } else {
        g.startObject();
        if (h.body) g.stringField("body", Util::trimString(*h.body, MAX_BODY_LENGTH));
        for (const auto& [name, values] : h.parameters) {
            g.fieldName(name);
            g.startArray();
            for (const auto& v : values) g.string(v);
            g.endArray();
        }
        g.endObject();
    }
    g.stringField("query_string", h.queryString);
    g.fieldName("cookies");
    if (h.cookies.empty()) {
        g.null();
    } else {
        g.startObject();
        for (const auto& [k, v] : h.cookies) g.stringField(k, v);
        g.endObject();
    }
    g.fieldName("headers");
    g.startArray();
    for (const auto& [name, values] : h.headers)
        for (const auto& v : values) {
            g.startArray();
            g.string(name);
            g.string(v);
            g.endArray();
        }
    g.endArray();
    g.fieldName("env");
    g.startObject();
    g.stringField("REMOTE_ADDR", h.remoteAddr);
    g.stringField("SERVER_NAME", h.serverName);
    g.fieldName("SERVER_PORT");
    g.number(static_cast<int64_t>(h.serverPort));
    g.stringField("LOCAL_ADDR", h.localAddr);
    g.stringField("LOCAL_NAME", h.localName);
    g.fieldName("LOCAL_PORT");
    g.number(static_cast<int64_t>(h.localPort));
    g.stringField("SERVER_PROTOCOL", h.protocol);
    g.fieldName("REQUEST_SECURE");
    g.boolean(h.secure);
    g.fieldName("REQUEST_ASYNC");
    g.boolean(h.asyncStarted);
    g.stringField("AUTH_TYPE", h.authType);
    g.stringField("REMOTE_USER", h.remoteUser);
    g.endObject();
    g.endObject();
}

std::string JsonMarshaller::isoTimestamp(int64_t millis) {
    std::time_t seconds = static_cast<std::time_t>(millis >= 0 ? millis / 1000 : (millis - 999) / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buf;
}

void JsonMarshaller::writeContent(BeaconJsonGenerator& g, const Event& e) {
    g.startObject();
    std::string id = e.getId().toString();
    std::string compact;
    for (char c : id)
        if (c != '-') compact.push_back(c);
    g.stringField("event_id", compact);
    g.stringField("message", Util::trimString(e.message, static_cast<size_t>(maxMessageLength_)));
    g.stringField("timestamp", isoTimestamp(e.timestamp.value_or(0)));
    g.stringField("level", e.level ? Opt(Event::levelWord(*e.level)) : Opt());
    g.stringField("logger", e.logger);
    g.stringField("platform", e.platform);
    g.stringField("culprit", e.culprit);
    g.stringField("transaction", e.transaction);
    g.fieldName("sdk");
    g.startObject();
    if (e.sdk) {
        g.stringField("name", e.sdk->getName());
        g.stringField("version", e.sdk->getVersion());
        if (e.sdk->getIntegrations() && !e.sdk->getIntegrations()->empty()) {
            g.fieldName("integrations");
            g.startArray();
            for (const auto& i : *e.sdk->getIntegrations()) g.string(i);
            g.endArray();
        }
    }
    g.endObject();
    g.fieldName("tags");
    g.startObject();
    for (const auto& [k, v] : e.tags) g.stringField(k, v);
    g.endObject();
    if (!e.breadcrumbs.empty()) {
        g.fieldName("breadcrumbs");
        g.startObject();
        g.fieldName("values");
        g.startArray();
        for (const Breadcrumb& b : e.breadcrumbs) {
            g.startObject();
            g.fieldName("timestamp");
            g.number(b.getTimestamp() / 1000);
            if (b.getType()) g.stringField("type", Breadcrumb::typeWord(*b.getType()));
            if (b.getLevel()) g.stringField("level", Breadcrumb::levelWord(*b.getLevel()));
            if (b.getMessage()) g.stringField("message", b.getMessage());
            if (b.getCategory()) g.stringField("category", b.getCategory());
            if (b.getData() && !b.getData()->empty()) {
                g.fieldName("data");
                g.startObject();
                for (const auto& [k, v] : *b.getData()) g.stringField(k, v);
                g.endObject();
            }
            g.endObject();
        }
        g.endArray();
        g.endObject();
    }
    if (!e.contexts.empty()) {
        g.fieldName("contexts");
        g.startObject();
        for (const auto& [name, values] : e.contexts) {
            g.fieldName(name);
            g.startObject();
            for (const auto& [k, v] : values) g.objectField(k, v);
            g.endObject();
        }
        g.endObject();
    }
    g.stringField("server_name", e.serverName);
    g.stringField("release", e.release);
    g.stringField("dist", e.dist);
    g.stringField("environment", e.environment);
    g.fieldName("extra");
    g.startObject();
    for (const auto& [k, v] : e.extra) g.objectField(k, v);
    g.endObject();
    if (e.fingerprint && !e.fingerprint->empty()) {
        g.fieldName("fingerprint");
        g.startArray();
        for (const auto& f : *e.fingerprint) g.string(f);
        g.endArray();
    }
    g.stringField("checksum", e.checksum);
    for (const auto& [name, attachment] : e.beaconInterfaces) {
        const auto& interfaceValue = *attachment;
        auto binding = bindings_.find(std::type_index(typeid(interfaceValue)));
        if (binding == bindings_.end()) {
            ReportLog::error(MARSHALLER_TAG, "Couldn't parse the content of '" + name + "' provided in " + attachment->toString() + ".");
            continue;
        }
        g.fieldName(name);
        binding->second->writeInterface(g, *attachment);
    }
    g.endObject();
}

std::string JsonMarshaller::toJson(const Event& event) {
    std::string out;
    JsonGenerator raw(out);
    BeaconJsonGenerator g(raw);
    writeContent(g, event);
    return out;
}

std::string JsonMarshaller::gzip(const std::string& data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out;
    out.resize(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        ReportLog::error(MARSHALLER_TAG, "An exception occurred while serialising the event.");
        return {};
    }
    return out;
}

void JsonMarshaller::marshall(const Event& event, std::string& destination) {
    std::string json = toJson(event);
    destination += compression_ ? gzip(json) : json;
}

}  // namespace velmoria::reporting
