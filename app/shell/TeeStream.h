#pragma once
// An output byte stream with two targets: every write, flush and close acts on
// `out` first and then on `tee`. A failure of `out` leaves `tee` unwritten for
// that call.

#include "engine/data/Streams.h"

namespace velmoria::shell {

class TeeStream : public ruv::data::OutputStream {
public:
    // NullPointerError when either target is missing.
    TeeStream(ruv::Ref<ruv::data::OutputStream> out, ruv::Ref<ruv::data::OutputStream> tee);

    using OutputStream::write;
    // Part of a byte array goes byte by byte through write(byte).
    void write(const uint8_t* buf, int32_t off, int32_t len) override;
    void write(int32_t byte) override;
    void flush() override;
    void close() override;

private:
    ruv::Ref<ruv::data::OutputStream> out_;
    ruv::Ref<ruv::data::OutputStream> tee_;
};

}  // namespace velmoria::shell
