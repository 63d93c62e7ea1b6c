#include "game/services/GoogleAnalytics.h"

#include <stdexcept>

#include "engine/core/Reflect.h"

GoogleAnalytics& GoogleAnalytics::Shared() {
    if (!instance_) throw std::runtime_error("no analytics instance exists");
    return *instance_;
}

void GoogleAnalytics::Awake() {
    if (!instance_) instance_ = this;
}

void GoogleAnalytics::LogScreen(std::string /*title*/) {}

void GoogleAnalytics::Register(engine::Registry& r) {
    r.Component<GoogleAnalytics>("GoogleAnalytics").Op("LogScreen", &GoogleAnalytics::LogScreen);
}
