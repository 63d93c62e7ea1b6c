/*
 * Holds the quit and interactive flags and passes accepted addresses to the desktop's opener. The
 * static calls go through the current world's service, so the flags belong to that world. OpenURL
 * checks an address, records it, and starts a child process only when interactive; the child's id
 * then waits in openers_ until a frame phase collects its exit status.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Address.h"
#include "engine/platform/RunRecord.h"
#include "engine/platform/Settings.h"

extern char** environ;

namespace engine {
namespace {
constexpr std::string_view kStoreScheme = "market";
}

Application::Application(World& world) {
    world.AddPhase(FrameWork::OpenersReaped, [this] { ReapOpeners(); });
}

Application& Application::Get() {
    return World::Current().Service<Application>();
}

bool Application::IsInteractive() {
    return Get().interactive_;
}

void Application::SetInteractive(bool interactive) {
    Get().interactive_ = interactive;
}

void Application::Quit() {
    Log::Info("Application quit requested");
    Get().quit_ = true;
}

bool Application::QuitRequested() {
    return Get().quit_;
}

bool Application::OpenURL(std::string_view url) {
    const bool storeLink = AddressScheme(url) == kStoreScheme && url.size() > kStoreScheme.size() + 3 &&
                           url.substr(kStoreScheme.size(), 3) == "://" && HasNoSpaceOrControl(url);
    if (!IsWebAddress(url) && !storeLink) {
        Log::Warningf("Not opening \"{}\": only http, https and store links are opened", url);
        return false;
    }
    Application& app = Get();
    // Recorded before the opener is started, so an address stays in the record even if starting it
    // fails.
    World::Current().Service<RunRecord>().opened.push_back({Time::GameTime(), std::string(url)});
    Log::Infof("Opening {}", url);
    if (!app.interactive_) return true;

    const std::string opener = Settings::String("platform.opener", "xdg-open");
    // A string_view need not end in a null character, which argv entries must, hence the copy.
    std::string address(url);
    char* argv[] = {const_cast<char*>(opener.c_str()), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself. Zero means the child was started, not that the
    // address was shown.
    if (const int error = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ); error != 0) {
        Log::Warningf("Cannot start {} for {}: {}", opener, url, std::strerror(error));
        return false;
    }
    app.openers_.push_back(pid);
    return true;
}

void Application::KeepScreenAwake() {
    Log::Info("Screen sleep timeout off");
}

void Application::ReapOpeners() {
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG the call does not block the frame. It returns 0 while the child still runs,
        // which keeps the pid; a collected child or an error drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace engine
