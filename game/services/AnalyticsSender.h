// What the four analytics senders share: the fields every hit carries, and screen and event hits sent
// as single HTTP GETs to the collection endpoint ("http://" + the setting "services.analyticsHost" +
// "/collect?" + the query), each awaited by a routine of the sender and then dropped, whatever came
// back. Each sender class keeps one live instance, which survives scene loads; a later copy destroys its
// own object. With no host set nothing is sent; the family build never sends.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "game/services/InHouseObjects.h"

namespace game {

class AnalyticsSender : public engine::Behaviour {
  public:
    std::string propertyID;
    std::string bundleID;
    std::string appName;
    std::string appVersion;
    std::string screenRes;
    std::string clientID;

    void LogScreen(std::string title);
    void LogEvent(std::string titleCat, std::string titleAction);

  protected:
    /// Takes the screen size and the device's identifier, as each sender does when it starts.
    void TakeDevice();
    /// Becomes `instance` and survives scene loads (at a scene's root); false (its object destroyed) when
    /// another is live.
    template <class T>
    static bool Claim(T* self, engine::Ref<T>& instance);
    template <class T>
    static T& SharedOf(const engine::Ref<T>& instance, const char* name);
    template <class T>
    static engine::TypeBuilder<T> RegisterFields(engine::TypeBuilder<T> builder);

  private:
    void Send(std::string query);
    engine::Routine AwaitHit(engine::WebRequest request);
};

template <class T>
bool AnalyticsSender::Claim(T* self, engine::Ref<T>& instance) {
    if (instance && instance.Get() != self) {
        engine::Object::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    KeepAcrossScenes(self->gameObject());
    return true;
}

template <class T>
T& AnalyticsSender::SharedOf(const engine::Ref<T>& instance, const char* name) {
    if (!instance) throw std::runtime_error(std::string("no ") + name + " instance exists");
    return *instance;
}

template <class T>
engine::TypeBuilder<T> AnalyticsSender::RegisterFields(engine::TypeBuilder<T> builder) {
    builder.Field("propertyID", &AnalyticsSender::propertyID)
        .Field("bundleID", &AnalyticsSender::bundleID)
        .Field("appName", &AnalyticsSender::appName)
        .Field("appVersion", &AnalyticsSender::appVersion)
        .Field("screenRes", &AnalyticsSender::screenRes, engine::kRuntime)
        .Field("clientID", &AnalyticsSender::clientID, engine::kRuntime)
        .Op("LogScreen", &AnalyticsSender::LogScreen);
    return builder;
}

}  // namespace game
