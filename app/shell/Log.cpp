/*
 * Passes lines to the engine application's logger, if one exists, and error lines to
 * VelmoriaBeacon as well. The class forms only work out the tag and call the tag forms, so the
 * check for an application and the beacon call stay in the tag forms.
 */
#include "app/shell/Log.h"

#include "app/shell/VelmoriaBeacon.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"

namespace velmoria::shell {

using ruv::Class;
using ruv::String;
using ruv::backend::Ruv;

// The values are the engine's own constants, because setLoglevel() hands them on without
// translation.
const Log::VelmoriaLogLevel Log::VelmoriaLogLevel::NONE{u"NONE", ruv::backend::Application::LOG_NONE};
const Log::VelmoriaLogLevel Log::VelmoriaLogLevel::DEBUG{u"DEBUG", ruv::backend::Application::LOG_DEBUG};
const Log::VelmoriaLogLevel Log::VelmoriaLogLevel::INFO{u"INFO", ruv::backend::Application::LOG_INFO};
const Log::VelmoriaLogLevel Log::VelmoriaLogLevel::ERROR{u"ERROR", ruv::backend::Application::LOG_ERROR};

// Lines logged before the application exists (or after it is gone) have nowhere to
// go but the history.

void Log::debug(const Class& cls, const String& message) { debug(cls.getSimpleName(), message); }
void Log::debug(const Class& cls, const String& message, std::exception_ptr failure) {
    debug(cls.getSimpleName(), message, failure);
}
// Debug and info lines have no second destination: without an application they are dropped, not
// kept for later.
void Log::debug(const String& tag, const String& message) {
    if (Ruv::app) Ruv::app->debug(tag, message);
}
void Log::debug(const String& tag, const String& message, std::exception_ptr failure) {
    if (Ruv::app) Ruv::app->debug(tag, message, failure);
}

void Log::info(const Class& cls, const String& message) { info(cls.getSimpleName(), message); }
void Log::info(const Class& cls, const String& message, std::exception_ptr failure) {
    info(cls.getSimpleName(), message, failure);
}
void Log::info(const String& tag, const String& message) {
    if (Ruv::app) Ruv::app->log(tag, message);
}
void Log::info(const String& tag, const String& message, std::exception_ptr failure) {
    if (Ruv::app) Ruv::app->log(tag, message, failure);
}

void Log::err(const Class& cls, const String& message) { err(cls.getSimpleName(), message); }
void Log::err(const Class& cls, const String& message, std::exception_ptr failure) {
    err(cls.getSimpleName(), message, failure);
}
// The beacon call stands outside the check, so an error logged during startup still reaches the
// history.
void Log::err(const String& tag, const String& message) {
    if (Ruv::app) Ruv::app->error(tag, message);
    VelmoriaBeacon::log(VelmoriaBeacon::Level::ERROR, tag, message);
}
void Log::err(const String& tag, const String& message, std::exception_ptr failure) {
    if (Ruv::app) Ruv::app->error(tag, message, failure);
    VelmoriaBeacon::log(VelmoriaBeacon::Level::ERROR, tag, message, failure);
}

// A level given before the application exists is not remembered, so the call has to come after the
// application is set up.
void Log::setLoglevel(const VelmoriaLogLevel& level) {
    if (Ruv::app) Ruv::app->setLogLevel(level.getLogLevelValue());
}

}  // namespace velmoria::shell
