/*
 * Splits the writing of an event between a marshaller and its bindings: JsonMarshaller holds the
 * event-wide settings and a table of bindings keyed by attachment type, and a binding writes its
 * attachment to the generator it is handed. The exception binding holds a stack trace binding by
 * shared pointer, so both can work from one set of frame settings. The setters and the
 * registration of bindings take no lock, so finish them before other threads marshall.
 */
#pragma once
// An event as the store request's body: one compact JSON object in UTF-8, gzip
// compressed when compression is on. Attachments are written by the binding
// registered for their exact class.

#include "app/reporting/event/Event.h"
#include "app/reporting/marshaller/JsonGenerator.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace velmoria::reporting {

class Marshaller {
public:
    virtual ~Marshaller() = default;
    // Appends the body to destination.
    virtual void marshall(const Event& event, std::string& destination) = 0;
    virtual std::string getContentType() const = 0;
    virtual Opt getContentEncoding() const = 0;
};

class InterfaceBinding {
public:
    virtual ~InterfaceBinding() = default;
    virtual void writeInterface(BeaconJsonGenerator& generator, const BeaconInterface& attachment) = 0;
};

// Has two ways in: writeInterface takes an attachment through the base type, while writeTrace
// takes a trace already typed, so another binding that holds this object can call it without a
// cast.
class StackTraceInterfaceBinding final : public InterfaceBinding {
public:
    // Replaces the whole list; prefixes from an earlier call are not kept.
    void setInAppFrames(std::vector<std::string> prefixes) { inAppFrames_ = std::move(prefixes); }
    void setRemoveCommonFramesWithEnclosing(bool on) { removeCommonFramesWithEnclosing_ = on; }
    void writeInterface(BeaconJsonGenerator& generator, const BeaconInterface& attachment) override;
    void writeTrace(BeaconJsonGenerator& generator, const StackTraceInterface& trace);

private:
    bool isInApp(const std::string& module, bool common) const;
    std::vector<std::string> inAppFrames_;
    bool removeCommonFramesWithEnclosing_ = true;
};

class ExceptionInterfaceBinding final : public InterfaceBinding {
public:
    explicit ExceptionInterfaceBinding(std::shared_ptr<StackTraceInterfaceBinding> traces) : traces_(std::move(traces)) {}
    void writeInterface(BeaconJsonGenerator& generator, const BeaconInterface& attachment) override;

private:
    // Shared, not copied: a frame setting changed later on the same object is seen through this
    // pointer too.
    std::shared_ptr<StackTraceInterfaceBinding> traces_;
};

class MessageInterfaceBinding final : public InterfaceBinding {
public:
    // This limit is separate from the one in JsonMarshaller: addInterfaceBinding passes no limit
    // on, so set both if they are to agree.
    explicit MessageInterfaceBinding(int32_t maxMessageLength = 1000) : maxMessageLength_(maxMessageLength) {}
    void writeInterface(BeaconJsonGenerator& generator, const BeaconInterface& attachment) override;

private:
    int32_t maxMessageLength_;
};

class UserInterfaceBinding final : public InterfaceBinding {
public:
    void writeInterface(BeaconJsonGenerator& generator, const BeaconInterface& attachment) override;
};

class DebugMetaInterfaceBinding final : public InterfaceBinding {
public:
    void writeInterface(BeaconJsonGenerator& generator, const BeaconInterface& attachment) override;
};

class HttpInterfaceBinding final : public InterfaceBinding {
public:
    static constexpr size_t MAX_BODY_LENGTH = 2048;
    void writeInterface(BeaconJsonGenerator& generator, const BeaconInterface& attachment) override;
};

class JsonMarshaller final : public Marshaller {
public:
    static constexpr int32_t DEFAULT_MAX_MESSAGE_LENGTH = 1000;
    explicit JsonMarshaller(int32_t maxMessageLength = DEFAULT_MAX_MESSAGE_LENGTH) : maxMessageLength_(maxMessageLength) {}
    template <class I>
    void addInterfaceBinding(std::shared_ptr<InterfaceBinding> binding) {
        bindings_[std::type_index(typeid(I))] = std::move(binding);
    }
    void setCompression(bool on) { compression_ = on; }
    bool isCompressed() const { return compression_; }
    void marshall(const Event& event, std::string& destination) override;
    std::string getContentType() const override { return "application/json"; }
    // Reads the flag at the time of this call. Switching compression between marshall and this
    // call would give the body the wrong label.
    Opt getContentEncoding() const override { return compression_ ? Opt("gzip") : Opt(); }

    // The JSON text alone, never compressed.
    std::string toJson(const Event& event);
    // "yyyy-MM-ddTHH:mm:ss" in UTC.
    static std::string isoTimestamp(int64_t millis);
    static std::string gzip(const std::string& data);

private:
    void writeContent(BeaconJsonGenerator& g, const Event& event);
    std::map<std::type_index, std::shared_ptr<InterfaceBinding>> bindings_;
    int32_t maxMessageLength_;
    bool compression_ = true;
};

}  // namespace velmoria::reporting
