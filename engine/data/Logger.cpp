#include "engine/data/Logger.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"

namespace ruv::data {

using backend::Ruv;

void Logger::debug(const String& message) const {
    if (getLevel() >= DEBUG && Ruv::app) Ruv::app->debug(tag_, message);
}
void Logger::debug(const String& message, std::exception_ptr exception) const {
    if (getLevel() >= DEBUG && Ruv::app) Ruv::app->debug(tag_, message, exception);
}
void Logger::info(const String& message) const {
    if (getLevel() >= INFO && Ruv::app) Ruv::app->log(tag_, message);
}
void Logger::info(const String& message, std::exception_ptr exception) const {
    if (getLevel() >= INFO && Ruv::app) Ruv::app->log(tag_, message, exception);
}
void Logger::error(const String& message) const {
    if (getLevel() >= ERROR && Ruv::app) Ruv::app->error(tag_, message);
}
void Logger::error(const String& message, std::exception_ptr exception) const {
    if (getLevel() >= ERROR && Ruv::app) Ruv::app->error(tag_, message, exception);
}

}  // namespace ruv::data
