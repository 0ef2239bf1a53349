#include "engine/data/SerializationException.h"

namespace ruv::data {

void SerializationException::addTrace(const String& info) {
    if (info.isNull()) throw ArgumentError(u"info cannot be null.");
    if (!hasTrace_) {
        trace_.reserve(512);
        hasTrace_ = true;
    }
    trace_.push_back(u'\n');
    trace_.append(info.view());
    refresh();
}

String SerializationException::getMessage() const {
    if (!hasTrace_) return Throwable::getMessage();
    std::u16string out;
    const String& m = Throwable::getMessage();
    out.append(m.isNull() ? std::u16string_view(u"null") : m.view());
    if (!out.empty()) out.push_back(u'\n');
    out.append(u"Serialization trace:");
    out.append(trace_);
    return String(out);
}

void SerializationException::refresh() { what_ = getMessage().toUtf8(); }

}  // namespace ruv::data
