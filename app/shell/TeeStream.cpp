/*
 * Passes each operation to two targets in a fixed order, reducing the array write to single-byte
 * writes so that both targets advance in step.
 */
#include "app/shell/TeeStream.h"

#include "engine/utils/lang/Throwable.h"

namespace velmoria::shell {

TeeStream::TeeStream(ruv::Ref<ruv::data::OutputStream> out, ruv::Ref<ruv::data::OutputStream> tee)
    : out_(ruv::requireNonNull(out, u"out")), tee_(ruv::requireNonNull(tee, u"tee")) {}

void TeeStream::write(const uint8_t* buf, int32_t off, int32_t len) {
    if (len < 0 || off < 0) throw ruv::IndexError(u"offset or length < 0");
    // If out_ throws at the third byte, both targets have already been given the first two.
    for (int32_t i = 0; i < len; ++i) write(static_cast<int32_t>(buf[off + i]));
}

void TeeStream::write(int32_t byte) {
    out_->write(byte);
    tee_->write(byte);
}

void TeeStream::flush() {
    out_->flush();
    tee_->flush();
}

void TeeStream::close() {
    out_->close();
    tee_->close();
}

}  // namespace velmoria::shell
