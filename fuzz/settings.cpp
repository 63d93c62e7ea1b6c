// Reads arbitrary bytes as the build's settings file (content/settings.yaml), then reads keys of it as the
// services do: whole numbers, numbers, flags, lists and text, and a command-line override. Each problem
// names the file.
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "fuzz/support/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzContent content;
    const std::string file = content.Write("settings.yaml", data, size);
    engine::WorldOptions options;
    options.contentDir = content.Dir();
    engine::World world(options);
    using engine::Settings;
    for (const std::string& problem : Settings::Get().Problems())
        if (!problem.starts_with(file + ":")) std::abort();
    for (const char* key : {"net.maxBytes", "net.timeoutSeconds", "platform.reachable",
                            "platform.installedApps", "services.AddIds.AppName"}) {
        Settings::Int(key);
        Settings::Number(key);
        Settings::Bool(key);
        Settings::List(key);
        Settings::String(key);
        Settings::Get().ApplyOverride(std::string(key) + "=1,2");
    }
    return 0;
}
