#include "app/reporting/event/PersistedEvent.h"

#include "app/reporting/marshaller/JsonGenerator.h"
#include "engine/utils/lang/Throwable.h"

#include <charconv>
#include <cstdint>
#include <cmath>

namespace velmoria::reporting {

namespace {

[[noreturn]] void fail(const std::string& why) { throw ruv::ArgumentError(ruv::String::fromUtf8(why)); }

class Parser {
public:
    explicit Parser(const std::string& t) : t_(t) {}
    Value document() {
        Value v = value(0);
        skip();
        if (i_ != t_.size()) fail("trailing data");
        return v;
    }

private:
    void skip() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    bool eat(char c) {
        skip();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!eat(c)) fail(std::string("expected ") + c);
    }
    Value value(int depth) {
        if (depth > 64) fail("too deep");
        skip();
        if (i_ >= t_.size()) fail("unexpected end");
        char c = t_[i_];
        if (c == '{') {
            ++i_;
            auto map = std::make_shared<Value::Map>();
            if (eat('}')) return Value::map(map);
            do {
                skip();
                std::string key = string();
                expect(':');
                map->emplace_back(key, value(depth + 1));
            } while (eat(','));
            expect('}');
            return Value::map(map);
        }
        if (c == '[') {
            ++i_;
            auto list = std::make_shared<Value::List>();
            if (eat(']')) return Value::list(list);
            do list->push_back(value(depth + 1));
            while (eat(','));
            expect(']');
            return Value::list(list);
        }
        if (c == '"') return Value(string());
        if (t_.compare(i_, 4, "null") == 0) return i_ += 4, Value();
        if (t_.compare(i_, 4, "true") == 0) return i_ += 4, Value(true);
        if (t_.compare(i_, 5, "false") == 0) return i_ += 5, Value(false);
        return number();
    }
    Value number() {
        size_t start = i_;
        bool floating = false;
        while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) || t_[i_] == '-' || t_[i_] == '+' ||
                                  t_[i_] == '.' || t_[i_] == 'e' || t_[i_] == 'E')) {
            if (t_[i_] == '.' || t_[i_] == 'e' || t_[i_] == 'E') floating = true;
            ++i_;
        }
        if (start == i_) fail("bad value");
        const char* b = t_.data() + start;
        const char* e = t_.data() + i_;
        if (!floating) {
            int64_t v = 0;
            auto r = std::from_chars(b, e, v);
            if (r.ec == std::errc() && r.ptr == e) return Value(v);
        }
        double d = 0;
        auto r = std::from_chars(b, e, d);
        if (r.ec != std::errc() || r.ptr != e) fail("bad number");
        return Value(d);
    }
    uint32_t hex4() {
        if (i_ + 4 > t_.size()) fail("bad escape");
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = t_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
            else fail("bad escape");
        }
        return v;
    }
    std::string string() {
        if (i_ >= t_.size() || t_[i_] != '"') fail("expected a string");
        ++i_;
        std::string out;
        while (true) {
            if (i_ >= t_.size()) fail("unterminated string");
            char c = t_[i_++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (i_ >= t_.size()) fail("bad escape");
            char e = t_[i_++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    uint32_t cp = hex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF && i_ + 6 <= t_.size() && t_[i_] == '\\' && t_[i_ + 1] == 'u') {
                        size_t save = i_;
                        i_ += 2;
                        uint32_t lo = hex4();
                        if (lo >= 0xDC00 && lo <= 0xDFFF)
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                        else
                            i_ = save;
                    }
                    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
                    Util::appendUtf8(out, cp);
                    break;
                }
                default: fail("bad escape");
            }
        }
        return out;
    }
    const std::string& t_;
    size_t i_ = 0;
};

// Field access on a parsed object.
const Value* field(const Value& object, const char* name) {
    if (object.kind() != Value::Kind::Map) return nullptr;
    for (const auto& [k, v] : *object.asMap())
        if (k && *k == name) return &v;
    return nullptr;
}
Opt textField(const Value& object, const char* name) {
    const Value* v = field(object, name);
    if (!v || v->isNull()) return Opt();
    if (v->kind() != Value::Kind::Text) fail(std::string("not a text: ") + name);
    return v->asText();
}
std::optional<int64_t> integer(const Value& object, const char* name) {
    const Value* v = field(object, name);
    if (!v || v->isNull()) return std::nullopt;
    if (v->kind() != Value::Kind::Integer) fail(std::string("not an integer: ") + name);
    return v->asInteger();
}
const Value::List& listOf(const Value& object, const char* name) {
    static const Value::List empty;
    const Value* v = field(object, name);
    if (!v || v->isNull()) return empty;
    if (v->kind() != Value::Kind::List) fail(std::string("not a list: ") + name);
    return *v->asList();
}
// A member's value of a fixed kind: anything else refuses the file.
const Value& objectValue(const Value& v, const char* what) {
    if (v.kind() != Value::Kind::Map) fail(std::string("not an object: ") + what);
    return v;
}
const std::string& textValue(const Value& v, const char* what) {
    if (v.kind() != Value::Kind::Text) fail(std::string("not a text: ") + what);
    return v.asText();
}
Opt optTextValue(const Value& v, const char* what) {
    if (v.isNull()) return Opt();
    return textValue(v, what);
}
std::optional<int32_t> int32(const Value& object, const char* name) {
    std::optional<int64_t> v = integer(object, name);
    if (v && (*v < INT32_MIN || *v > INT32_MAX)) fail(std::string("out of range: ") + name);
    return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
}
const Value::Map& mapOf(const Value& object, const char* name) {
    static const Value::Map empty;
    const Value* v = field(object, name);
    if (!v || v->isNull()) return empty;
    if (v->kind() != Value::Kind::Map) fail(std::string("not an object: ") + name);
    return *v->asMap();
}

// Values are stored with a kind tag so floating and integer, objects and texts stay apart.
void writeValue(JsonGenerator& g, const Value& v, int depth) {
    if (depth > 32) {
        g.null();
        return;
    }
    switch (v.kind()) {
        case Value::Kind::Null: g.null(); return;
        case Value::Kind::Bool: g.boolean(v.asBool()); return;
        case Value::Kind::Integer: g.number(v.asInteger()); return;
        case Value::Kind::Floating:
            g.startObject();
            g.fieldName("f");
            if (std::isfinite(v.asFloating())) g.number(v.asFloating()); else g.string(v.toString());
            g.endObject();
            return;
        case Value::Kind::Text: g.string(v.asText()); return;
        case Value::Kind::Object: g.string(v.toString()); return;
        case Value::Kind::List:
            g.startArray();
            for (const Value& e : *v.asList()) writeValue(g, e, depth + 1);
            g.endArray();
            return;
        case Value::Kind::Map:
            g.startObject();
            g.fieldName("m");
            g.startArray();
            for (const auto& [k, e] : *v.asMap()) {
                g.startArray();
                g.string(k);
                writeValue(g, e, depth + 1);
                g.endArray();
            }
            g.endArray();
            g.endObject();
            return;
    }
}

Value readValue(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::List: {
            Value::List out;
            for (const Value& e : *v.asList()) out.push_back(readValue(e));
            return Value::list(std::move(out));
        }
        case Value::Kind::Map: {
            if (const Value* f = field(v, "f")) {
                if (f->kind() == Value::Kind::Floating) return *f;
                if (f->kind() == Value::Kind::Integer) return Value(static_cast<double>(f->asInteger()));
                if (f->kind() == Value::Kind::Text) return Value(std::strtod(f->asText().c_str(), nullptr));
                fail("bad floating value");
            }
            Value::Map out;
            for (const Value& pair : listOf(v, "m")) {
                if (pair.kind() != Value::Kind::List || pair.asList()->size() != 2) fail("bad map entry");
                const Value& k = (*pair.asList())[0];
                out.emplace_back(optTextValue(k, "map key"), readValue((*pair.asList())[1]));
            }
            return Value::map(std::move(out));
        }
        default: return v;
    }
}

void writeOptInt(JsonGenerator& g, const char* name, std::optional<int64_t> v) {
    g.fieldName(name);
    if (v) g.number(*v); else g.null();
}

void writeFrames(JsonGenerator& g, const StackTraceInterface& trace) {
    g.startObject();
    g.fieldName("common");
    g.number(static_cast<int64_t>(trace.getFramesCommonWithEnclosing()));
    g.fieldName("frames");
    g.startArray();
    for (const auto& f : trace.frames()) {
        g.startObject();
        g.fieldName("module"); g.string(f.getModule());
        g.fieldName("function"); g.string(f.getFunction());
        g.fieldName("file"); g.string(f.getFileName());
        g.fieldName("line"); g.number(static_cast<int64_t>(f.getLineno()));
        writeOptInt(g, "col", f.getColno() ? std::optional<int64_t>(*f.getColno()) : std::nullopt);
        g.fieldName("absPath"); g.string(f.getAbsPath());
        g.fieldName("platform"); g.string(f.getPlatform());
        if (f.getLocals()) {
            g.fieldName("locals");
            writeValue(g, Value::map(f.getLocals()), 0);
        }
        g.endObject();
    }
    g.endArray();
    g.endObject();
}

// A stored map value (locals, user data): an object of the map form, or nothing.
std::shared_ptr<Value::Map> mapValue(const Value* stored, const char* what) {
    if (!stored || stored->isNull()) return nullptr;
    Value m = readValue(objectValue(*stored, what));
    if (m.kind() != Value::Kind::Map) fail(std::string("not a map: ") + what);
    return m.asMap();
}

std::shared_ptr<StackTraceInterface> readFrames(const Value* stored) {
    if (!stored) fail("no trace");
    const Value& v = objectValue(*stored, "trace");
    std::vector<BeaconStackTraceElement> elements;
    for (const Value& frame : listOf(v, "frames")) {
        const Value& f = objectValue(frame, "frame");
        std::shared_ptr<Value::Map> locals = mapValue(field(f, "locals"), "locals");
        elements.emplace_back(textField(f, "module").value_or(""), textField(f, "function").value_or(""), textField(f, "file"),
                              int32(f, "line").value_or(-1), int32(f, "col"), textField(f, "absPath"), textField(f, "platform"),
                              locals);
    }
    return std::make_shared<StackTraceInterface>(std::move(elements), int32(v, "common").value_or(0));
}

void writeBeaconInterface(JsonGenerator& g, const BeaconInterface& a) {
    g.startObject();
    g.fieldName("kind");
    g.string(a.getInterfaceName());
    if (auto* t = dynamic_cast<const StackTraceInterface*>(&a)) {
        g.fieldName("trace");
        writeFrames(g, *t);
    } else if (auto* x = dynamic_cast<const ExceptionInterface*>(&a)) {
        g.fieldName("exceptions");
        g.startArray();
        for (const auto& e : x->getExceptions()) {
            g.startObject();
            g.fieldName("message"); g.string(e.getExceptionMessage());
            g.fieldName("class"); g.string(e.getExceptionClassName());
            g.fieldName("package"); g.string(e.packageName());
            g.fieldName("trace");
            writeFrames(g, *e.getStackTraceInterface());
            g.endObject();
        }
        g.endArray();
    } else if (auto* m = dynamic_cast<const MessageInterface*>(&a)) {
        g.fieldName("message"); g.string(m->getMessage());
        g.fieldName("params");
        g.startArray();
        for (const auto& p : m->getParameters()) g.string(p);
        g.endArray();
        g.fieldName("formatted"); g.string(m->getFormatted());
    } else if (auto* u = dynamic_cast<const UserInterface*>(&a)) {
        g.fieldName("id"); g.string(u->getId());
        g.fieldName("username"); g.string(u->getUsername());
        g.fieldName("ipAddress"); g.string(u->getIpAddress());
        g.fieldName("email"); g.string(u->getEmail());
        if (u->getData()) {
            g.fieldName("data");
            writeValue(g, Value::map(u->getData()), 0);
        }
    } else if (auto* d = dynamic_cast<const DebugMetaInterface*>(&a)) {
        g.fieldName("images");
        g.startArray();
        for (const auto& i : d->getDebugImages()) {
            g.startArray();
            g.string(i.uuid);
            g.string(i.type);
            g.endArray();
        }
        g.endArray();
    }
    // A web request never exists on this platform: stored as its kind alone.
    g.endObject();
}

InterfacePtr readInterface(const Value& stored) {
    const Value& v = objectValue(stored, "interface");
    std::string kind = textField(v, "kind").value_or("");
    if (kind == StackTraceInterface::STACKTRACE_INTERFACE) return readFrames(field(v, "trace"));
    if (kind == ExceptionInterface::EXCEPTION_INTERFACE) {
        std::deque<BeaconException> queue;
        for (const Value& stored : listOf(v, "exceptions")) {
            const Value& e = objectValue(stored, "exception");
            queue.emplace_back(textField(e, "message"), textField(e, "class").value_or(""), textField(e, "package"),
                               readFrames(field(e, "trace")));
        }
        return std::make_shared<ExceptionInterface>(std::move(queue));
    }
    if (kind == MessageInterface::MESSAGE_INTERFACE) {
        std::vector<std::string> params;
        for (const Value& p : listOf(v, "params")) params.push_back(textValue(p, "params"));
        return std::make_shared<MessageInterface>(textField(v, "message").value_or(""), params, textField(v, "formatted"));
    }
    if (kind == UserInterface::USER_INTERFACE) {
        std::shared_ptr<Value::Map> data = mapValue(field(v, "data"), "user data");
        return std::make_shared<UserInterface>(textField(v, "id"), textField(v, "username"), textField(v, "ipAddress"),
                                               textField(v, "email"), data);
    }
    if (kind == DebugMetaInterface::DEBUG_META_INTERFACE) {
        auto meta = std::make_shared<DebugMetaInterface>();
        for (const Value& i : listOf(v, "images")) {
            if (i.kind() != Value::Kind::List || i.asList()->size() != 2) fail("bad debug image");
            meta->addDebugImage({textValue((*i.asList())[0], "image uuid"), textValue((*i.asList())[1], "image type")});
        }
        return meta;
    }
    if (kind == HttpInterface::HTTP_INTERFACE) return std::make_shared<HttpInterface>();
    fail("unknown attachment " + kind);
}

}  // namespace

Value JsonReader::parse(const std::string& textField) { return Parser(textField).document(); }

std::string PersistedEvent::write(const Event& e) {
    std::string out;
    JsonGenerator g(out);
    g.startObject();
    g.fieldName("beaconEvent"); g.number(static_cast<int64_t>(VERSION));
    g.fieldName("id"); g.string(e.getId().toString());
    g.fieldName("message"); g.string(e.message);
    writeOptInt(g, "timestamp", e.timestamp);
    g.fieldName("level"); g.string(e.level ? Opt(Event::levelWord(*e.level)) : Opt());
    g.fieldName("logger"); g.string(e.logger);
    g.fieldName("platform"); g.string(e.platform);
    if (e.sdk) {
        g.fieldName("sdk");
        g.startObject();
        g.fieldName("name"); g.string(e.sdk->getName());
        g.fieldName("version"); g.string(e.sdk->getVersion());
        g.fieldName("integrations");
        g.startArray();
        if (e.sdk->getIntegrations())
            for (const auto& i : *e.sdk->getIntegrations()) g.string(i);
        g.endArray();
        g.endObject();
    }
    g.fieldName("culprit"); g.string(e.culprit);
    g.fieldName("transaction"); g.string(e.transaction);
    g.fieldName("tags");
    g.startObject();
    for (const auto& [k, v] : e.tags) {
        g.fieldName(k);
        g.string(v);
    }
    g.endObject();
    g.fieldName("breadcrumbs");
    g.startArray();
    for (const Breadcrumb& b : e.breadcrumbs) {
        g.startObject();
        g.fieldName("type"); g.string(b.getType() ? Opt(Breadcrumb::typeWord(*b.getType())) : Opt());
        g.fieldName("timestamp"); g.number(b.getTimestamp());
        g.fieldName("level"); g.string(b.getLevel() ? Opt(Breadcrumb::levelWord(*b.getLevel())) : Opt());
        g.fieldName("message"); g.string(b.getMessage());
        g.fieldName("category"); g.string(b.getCategory());
        if (b.getData()) {
            g.fieldName("data");
            g.startObject();
            for (const auto& [k, v] : *b.getData()) {
                g.fieldName(k);
                g.string(v);
            }
            g.endObject();
        }
        g.endObject();
    }
    g.endArray();
    g.fieldName("contexts");
    g.startObject();
    for (const auto& [name, values] : e.contexts) {
        g.fieldName(name);
        Value::Map m;
        for (const auto& [k, v] : values) m.emplace_back(k, v);
        writeValue(g, Value::map(std::move(m)), 0);
    }
    g.endObject();
    g.fieldName("release"); g.string(e.release);
    g.fieldName("dist"); g.string(e.dist);
    g.fieldName("environment"); g.string(e.environment);
    g.fieldName("serverName"); g.string(e.serverName);
    g.fieldName("extra");
    g.startObject();
    for (const auto& [k, v] : e.extra) {
        g.fieldName(k);
        writeValue(g, v, 0);
    }
    g.endObject();
    if (e.fingerprint) {
        g.fieldName("fingerprint");
        g.startArray();
        for (const auto& f : *e.fingerprint) g.string(f);
        g.endArray();
    }
    g.fieldName("checksum"); g.string(e.checksum);
    g.fieldName("interfaces");
    g.startArray();
    for (const auto& [name, a] : e.beaconInterfaces) writeBeaconInterface(g, *a);
    g.endArray();
    g.endObject();
    return out;
}

namespace {
template <class E, class F>
std::optional<E> wordOf(const Opt& word, std::initializer_list<E> all, F name) {
    if (!word) return std::nullopt;
    for (E e : all)
        if (*word == name(e)) return e;
    fail("unknown word " + *word);
}
}  // namespace

EventPtr PersistedEvent::read(const std::string& data, std::string* error) {
    try {
        if (data.size() > MAX_BYTES) fail("too large");
        Value root = JsonReader::parse(data);
        if (integer(root, "beaconEvent") != VERSION) fail("not a stored event of this version");
        auto id = Uuid::parse(textField(root, "id").value_or(""));
        if (!id) fail("bad id");
        auto event = std::make_shared<Event>(*id);
        Event& e = *event;
        e.message = textField(root, "message");
        e.timestamp = integer(root, "timestamp");
        using L = Event::Level;
        e.level = wordOf<L>(textField(root, "level"), {L::FATAL, L::ERROR, L::WARNING, L::INFO, L::DEBUG}, Event::levelWord);
        e.logger = textField(root, "logger");
        e.platform = textField(root, "platform");
        if (const Value* sdk = field(root, "sdk"); sdk && !sdk->isNull()) {
            objectValue(*sdk, "sdk");
            auto integrations = std::make_shared<std::set<std::string>>();
            for (const Value& i : listOf(*sdk, "integrations")) integrations->insert(textValue(i, "integrations"));
            e.sdk = std::make_shared<Sdk>(textField(*sdk, "name").value_or(""), textField(*sdk, "version").value_or(""), integrations);
        }
        e.culprit = textField(root, "culprit");
        e.transaction = textField(root, "transaction");
        for (const auto& [k, v] : mapOf(root, "tags")) e.tags[k.value_or("")] = optTextValue(v, "tags");
        using BT = Breadcrumb::Type;
        using BL = Breadcrumb::Level;
        for (const Value& stored : listOf(root, "breadcrumbs")) {
            const Value& b = objectValue(stored, "breadcrumb");
            std::shared_ptr<std::map<std::string, std::string>> data;
            if (const Value* d = field(b, "data"); d && !d->isNull()) {
                data = std::make_shared<std::map<std::string, std::string>>();
                for (const auto& [k, v] : mapOf(b, "data")) (*data)[k.value_or("")] = textValue(v, "breadcrumb data");
            }
            e.breadcrumbs.emplace_back(
                wordOf<BT>(textField(b, "type"), {BT::DEFAULT, BT::HTTP, BT::NAVIGATION, BT::USER}, Breadcrumb::typeWord),
                integer(b, "timestamp"),
                wordOf<BL>(textField(b, "level"), {BL::DEBUG, BL::INFO, BL::WARNING, BL::ERROR, BL::CRITICAL}, Breadcrumb::levelWord),
                textField(b, "message"), textField(b, "category"), data);
        }
        for (const auto& [name, values] : mapOf(root, "contexts")) {
            Value m = readValue(values);
            if (m.kind() != Value::Kind::Map) fail("bad context");
            auto& target = e.contexts[name.value_or("")];
            for (const auto& [k, v] : *m.asMap()) target[k.value_or("null")] = v;
        }
        e.release = textField(root, "release");
        e.dist = textField(root, "dist");
        e.environment = textField(root, "environment");
        e.serverName = textField(root, "serverName");
        for (const auto& [k, v] : mapOf(root, "extra")) e.extra[k.value_or("")] = readValue(v);
        if (const Value* f = field(root, "fingerprint"); f && !f->isNull()) {
            std::vector<std::string> fp;
            for (const Value& s : listOf(root, "fingerprint")) fp.push_back(textValue(s, "fingerprint"));
            e.fingerprint = fp;
        }
        e.checksum = textField(root, "checksum");
        for (const Value& a : listOf(root, "interfaces")) {
            InterfacePtr i = readInterface(a);
            e.beaconInterfaces[i->getInterfaceName()] = i;
        }
        return event;
    } catch (const ruv::Throwable& t) {
        if (error) *error = t.getMessage().toUtf8();
        return nullptr;
    } catch (const std::exception& x) {
        if (error) *error = x.what();
        return nullptr;
    }
}

}  // namespace velmoria::reporting
