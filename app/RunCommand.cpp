/*
 * Plays one scene for a set number of frames without a visible window, then reports how it went.
 * Run builds a Session, applies the preferences, input script and screenshot requests, loads the
 * scene and steps the world; the helpers before it deal with screenshots. Problems found during
 * this preparation end the command at once, with code 2 for bad input or content and 1 when no
 * offscreen window opens. An invariant error caught later only sets the exit code to 1, so script
 * problems, screenshots and the state dump are still reported.
 */
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/Commands.h"
#include "app/Session.h"
#include "engine/core/Assert.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/render/Display.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WorldDump.h"

namespace app {
namespace {

void PrintErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
}

// "T:FILE" with T a number of game seconds, 0 or more; the malformed ones are returned as errors.
std::vector<std::string> RequestScreenshots(const std::vector<std::string>& requests,
                                            engine::Display& display) {
    // Errors are collected instead of stopping at the first, so one attempt shows the user each
    // malformed request. Good ones are registered with the display along the way.
    std::vector<std::string> errors;
    for (const std::string& request : requests) {
        const size_t colon = request.find(':');
        double time = -1;
        // The number must fill the text before the first colon. "12.5:out/a.png" gives time 12.5
        // and file out/a.png, while "1.5s:a.png" stops at the "s" and fails the end test below.
        const char* end = request.data() + (colon == std::string::npos ? request.size() : colon);
        const auto parsed = std::from_chars(request.data(), end, time);
        // The time test is written as a negation because from_chars accepts "nan", and a
        // comparison with nan is false: time < 0 would let it through.
        if (colon == std::string::npos || colon + 1 == request.size() || parsed.ec != std::errc() ||
            parsed.ptr != end || !(time >= 0)) {
            errors.push_back(
                fmt::format("--screenshot {}: expected T:FILE.png with T game seconds (0 or more)", request));
            continue;
        }
        display.RequestScreenshot(time, request.substr(colon + 1));
    }
    return errors;
}

// The frames are drawn in a hidden window of the screen's size that takes no input, so the run plays as
// it would without it.
int OpenScreenshotDisplay(const RunArgs& args, engine::World& world) {
    auto& display = world.Service<engine::Display>();
    // Requests are parsed before the window is opened, so a typing mistake is reported even where
    // no OpenGL window can be had.
    if (auto errors = RequestScreenshots(args.screenshots, display); !errors.empty()) {
        PrintErrors(errors);
        return 2;
    }
    engine::WindowOptions window;
    window.offscreen = true;
    window.width = engine::Screen::Width();
    window.height = engine::Screen::Height();
    std::string error;
    if (!display.Open(window, false, error)) {
        std::fprintf(stderr, "fernwhist: no offscreen OpenGL window for screenshots: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Screenshots whose time the run never reached are reported, as are files that could not be written.
int ReportScreenshots(const RunArgs& args, const engine::Display& display) {
    PrintErrors(display.Errors());
    for (const std::string& file : display.Written()) std::printf("screenshot %s\n", file.c_str());
    // What is neither written nor failed was not reached. With 3 requests, 1 file written and 1
    // error, 1 is missing; either the error or the missing one is enough to return 1.
    const size_t missing = args.screenshots.size() - display.Written().size() - display.Errors().size();
    if (missing > 0) std::fprintf(stderr, "fernwhist: %zu screenshot(s) after the end of the run\n", missing);
    return display.Errors().empty() && missing == 0 ? 0 : 1;
}

}  // namespace

int Run(const RunArgs& args) {
    SessionOptions options;
    options.contentDir = FindContentDir(args.contentDir);
    options.dataDir = args.dataDir;
    options.fps = args.fps;
    options.seed = args.seed;
    options.logFile = args.log;
    options.settings = args.settings;
    Session session(options);
    engine::World& world = session.World();
    // The Session has already applied the setting overrides by now; refused ones are only stored
    // there, so they must be checked here before the world is used.
    if (!session.SettingProblems().empty()) {
        PrintErrors(session.SettingProblems());
        return 2;
    }

    if (auto bad = session.ApplyPrefs(args.prefs); !bad.empty()) {
        PrintErrors(bad);
        return 2;
    }
    if (!args.input.empty()) {
        if (auto errors = world.Service<engine::InputScript>().Load(args.input); !errors.empty()) {
            PrintErrors(errors);
            return 2;
        }
    }
    if (!args.screenshots.empty()) {
        // The display has to hold its requests and window before the first frame, or a screenshot
        // at time 0 would come too late.
        if (const int code = OpenScreenshotDisplay(args, world); code != 0) return code;
    }
    int exitCode = 0;
    try {
        // A broken build list would show only as "not in the build list"; its own errors say why.
        if (const auto& build = world.Service<engine::SceneManager>().Build(); !build.errors.empty()) {
            PrintErrors(build.errors);
            std::fprintf(stderr, "%zu error(s) in the build list; the scene was not started\n", build.errors.size());
            return 2;
        }
        if (auto errors = world.Service<engine::SceneManager>().LoadNow(args.scene); !errors.empty()) {
            PrintErrors(errors);
            std::fprintf(stderr, "%zu error(s); the scene was not started\n", errors.size());
            return 2;
        }
        // A frame count wins over seconds. Otherwise seconds times fps is rounded to the nearest
        // whole frame: the default 10 s at 60 fps gives 600, and 0.1 s at 24 fps gives 2.4, so 2
        // frames. Zero frames is valid and leaves the scene loaded but not stepped.
        const int64_t frames =
            args.frames ? *args.frames
                        : static_cast<int64_t>(std::llround(args.seconds.value_or(10.0) * args.fps));
        for (int64_t i = 0; i < frames; ++i) world.Frame();
    } catch (const engine::InvariantError& e) {
        std::fprintf(stderr, "fernwhist: %s\n", e.what());
        exitCode = 1;
    }
    // FindService can give null, which is skipped. Problems of the script turn an otherwise good
    // run into exit code 1.
    if (auto* script = world.FindService<engine::InputScript>()) {
        auto problems = script->Problems();
        PrintErrors(problems);
        if (!problems.empty()) exitCode = 1;
    }
    if (auto* display = world.FindService<engine::Display>();
        display && ReportScreenshots(args, *display) != 0)
        exitCode = 1;
    if (!args.dump.empty()) {
        std::ofstream out(args.dump);
        // Text of the run (keys, names, log lines) that is not UTF-8 is written with replacement marks.
        const auto replace = nlohmann::json::error_handler_t::replace;
        // Bytes that are not UTF-8 would make the library's default strict handler throw, and the
        // whole dump would be lost.
        out << engine::DumpWorld(world, session.Log()).dump(2, ' ', false, replace) << "\n";
        // A file that could not be opened leaves the stream in a failed state and the writes do
        // nothing, so that case is noticed here too.
        if (!out) {
            std::fprintf(stderr, "fernwhist: cannot write %s\n", args.dump.c_str());
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace app
