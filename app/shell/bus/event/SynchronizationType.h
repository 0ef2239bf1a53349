#pragma once
// The kind of an upload: the whole profile or what changed since the last one. The
// synchronisation events carry it and the synchronisation service reads it; this is
// its one definition.

#include "engine/utils/lang/Enum.h"

namespace velmoria::shell::bus::event {

class SynchronizationType : public ruv::Enum<SynchronizationType> {
public:
    static const SynchronizationType FULL, INCREMENT;

private:
    explicit SynchronizationType(const char16_t* name) : Enum(name) {}
};
inline const SynchronizationType SynchronizationType::FULL{u"FULL"};
inline const SynchronizationType SynchronizationType::INCREMENT{u"INCREMENT"};

}  // namespace velmoria::shell::bus::event
