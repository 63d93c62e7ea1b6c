// `fernwhist narration`: the spoken lines of the content made into WAV files with espeak-ng, one per
// line and voice, named as the game looks them up at run time. A clip already there is kept, so a build
// only speaks what is new; clips no line uses any more are removed.
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "app/Session.h"
#include "engine/audio/Narration.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/AssetDatabase.h"
#include "game/core/SpokenLines.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the
// synthesiser gets this process's environment.
extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// A clip whose loudest sample stays below this (of 32767) is taken for silence.
constexpr int kSilencePeak = 1000;
constexpr const char* kSynthesiser = "espeak-ng";

// What one WAV file is made from. The voice is not owned: it points at what Resolve returned, so
// the voices asset must stay loaded as long as the clips are used.
struct Clip {
    const engine::NarrationVoice* voice = nullptr;
    std::string spoken;
    std::string where;
};

// A synthesiser process not yet waited for: `pid` matches it to what waitpid returns, `file` leads
// back to its Clip in the map.
struct Running {
    pid_t pid = 0;
    std::string file;  ///< the clip's final name
};

// A positive request wins, then a positive FW_JOBS; text that is no number reads as 0 and is
// passed over. Otherwise the core count is held between 1 and 4: 16 cores give 4, and an unknown
// count, reported as 0, gives 1.
int JobCount(int requested) {
    if (requested > 0) return requested;
    if (const char* env = std::getenv("FW_JOBS"); env && std::atoi(env) > 0) return std::atoi(env);
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// The synthesiser reads the line from a file, so no text is ever taken for one of its options.
pid_t StartSynthesis(const fs::path& out, const std::string& file, const Clip& clip, std::string& error) {
    // For a.wav the working files are .a.wav.txt and .a.wav.part. FinishSynthesis and RemoveStale
    // build or recognise the same names, so the three must change together.
    const fs::path text = out / ("." + file + ".txt");
    // The unnamed stream closes at the end of this statement, so the text is on file before the
    // synthesiser starts to read it.
    std::ofstream(text) << clip.spoken << "\n";
    const std::string wav = (out / ("." + file + ".part")).string();
    const std::string pitch = std::to_string(clip.voice->pitch);
    const std::string speed = std::to_string(clip.voice->speed);
    const std::string textFile = text.string();
    // These are bare pointers into the strings above, which therefore have to be named locals that
    // live until the spawn call. The null pointer ends the list.
    std::vector<const char*> argv = {
        kSynthesiser, "-v", clip.voice->voice.c_str(), "-p",   pitch.c_str(), "-s", speed.c_str(), "-w",
        wav.c_str(),  "-f", textFile.c_str(),          nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno. The 0 returned on failure is
    // never a child's pid, so the caller can test for it.
    if (const int e =
            posix_spawnp(&pid, kSynthesiser, nullptr, nullptr, const_cast<char**>(argv.data()), environ);
        e != 0) {
        error = fmt::format("cannot run {} ({}); ./fw installs it", kSynthesiser, std::strerror(e));
        return 0;
    }
    return pid;
}

// The finished part file becomes the clip once it decodes and is not silent.
std::string FinishSynthesis(const fs::path& out, const Running& job, int status, const Clip& clip) {
    const fs::path part = out / ("." + job.file + ".part");
    std::error_code ec;
    fs::remove(out / ("." + job.file + ".txt"), ec);
    // The exit code means something only after a normal exit, so that is tested first; a
    // synthesiser killed by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fs::remove(part, ec);
        return fmt::format("{}: {} failed on \"{}\" ({})", clip.where, kSynthesiser, clip.spoken,
                           clip.voice->name);
    }
    std::string error;
    std::optional<engine::PcmSound> sound = engine::ReadWavFile(part.string(), error);
    // A sound without samples keeps the peak at 0 and so counts as silent. A peak of 999 is
    // refused, 1000 passes.
    int peak = 0;
    if (sound)
        for (const int16_t s : sound->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (!sound || peak < kSilencePeak) {
        fs::remove(part, ec);
        return fmt::format("{}: the clip of \"{}\" ({}) {}", clip.where, clip.spoken, clip.voice->name,
                           sound ? "is silent" : error);
    }
    // The final name appears only here, after the checks, which is why Narration can take an
    // existing file as finished.
    fs::rename(part, out / job.file, ec);
    return ec ? fmt::format("{}: {}", (out / job.file).string(), ec.message()) : std::string();
}

// Runs the synthesiser for every clip in `todo`, `jobs` at a time; returns the problems.
std::vector<std::string> Synthesise(const fs::path& out, const std::map<std::string, Clip>& clips,
                                    const std::vector<std::string>& todo, int jobs) {
    std::vector<std::string> problems;
    std::vector<Running> running;
    size_t next = 0;
    while (next < todo.size() || !running.empty()) {
        // The first problem stops new starts, but the outer loop goes on until the processes
        // already running have been waited for and their files dealt with.
        while (next < todo.size() && static_cast<int>(running.size()) < jobs && problems.empty()) {
            const std::string& file = todo[next++];
            std::string error;
            if (const pid_t pid = StartSynthesis(out, file, clips.at(file), error))
                running.push_back({pid, file});
            else
                problems.push_back(error);
        }
        // Reached with nothing running when a start failed, for example because the program is not
        // installed; waitpid would then have no child to wait for.
        if (running.empty()) break;
        int status = 0;
        // Waits for whichever child ends first, so a short line frees its place at once. An
        // interrupted wait is simply repeated.
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) {
            problems.push_back(fmt::format("waiting for {}: {}", kSynthesiser, std::strerror(errno)));
            break;
        }
        auto it =
            std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.pid == done; });
        if (it == running.end()) continue;
        if (std::string problem = FinishSynthesis(out, *it, status, clips.at(it->file)); !problem.empty())
            problems.push_back(std::move(problem));
        running.erase(it);
    }
    return problems;
}

// Clips of lines gone, and part files of an interrupted build.
int RemoveStale(const fs::path& out, const std::map<std::string, Clip>& clips) {
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        // Only unwanted clips are counted as removed; leftover working files go uncounted. The
        // leading dot keeps lines.txt from being taken for one of them.
        const bool clip = entry.path().extension() == ".wav" && !clips.count(name);
        const bool part = name.front() == '.' &&
                          (entry.path().extension() == ".part" || entry.path().extension() == ".txt");
        std::error_code ec;
        if ((clip || part) && fs::remove(entry.path(), ec)) removed += clip ? 1 : 0;
    }
    return removed;
}

// What each clip says, for whoever looks into the folder.
void WriteIndex(const fs::path& out, const std::map<std::string, Clip>& clips) {
    // Written anew on each run, in file name order as the map keeps it. It lists every clip the
    // content asks for, including one whose synthesis has just failed.
    std::ofstream index(out / "lines.txt");
    for (const auto& [file, clip] : clips)
        index << file << '\t' << clip.voice->name << '\t' << clip.spoken << '\n';
}

}  // namespace

int Narration(const NarrationArgs& args) {
    const auto began = std::chrono::steady_clock::now();
    SessionOptions options;
    options.contentDir = FindContentDir(args.contentDir);
    options.console = false;
    options.dataDir = (fs::temp_directory_path() / "fernwhist-narration").string();
    Session session(options);
    engine::World& world = session.World();

    std::string error;
    auto* voices = dynamic_cast<engine::NarrationVoices*>(
        world.Service<engine::AssetDatabase>().Load(engine::Narration::kVoicesAsset, error));
    std::vector<std::string> errors;
    if (!voices) errors.push_back(error.empty() ? "narration/voices is not a NarrationVoices asset" : error);
    const std::vector<game::SpokenLine> lines = game::CollectSpokenLines(world, errors);
    // Missing voices always leave an error in the list, so past this point `voices` is not null.
    // Nothing has been written to the output folder yet.
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "fernwhist narration: %zu error(s) in the content\n", errors.size());
        return 2;
    }

    std::map<std::string, Clip> clips;
    for (const game::SpokenLine& line : lines) {
        const engine::NarrationVoice& voice = voices->Resolve(line.speaker);
        std::string spoken = engine::SpokenText(line.text);
        if (spoken.empty()) continue;
        const std::string file = engine::NarrationFileName(voice, spoken);
        // Lines with the same file name share one clip, and the first one stays: if two scenes
        // yield the same name, a failure is reported at the first scene's place. The name is
        // worked out before `spoken` is moved from.
        clips.try_emplace(file, Clip{&voice, std::move(spoken), line.where});
    }
    const fs::path out = args.out;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "fernwhist narration: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<std::string> todo;
    // A clip is kept on its name alone; its contents are not read again.
    for (const auto& [file, clip] : clips)
        if (!fs::exists(out / file)) todo.push_back(file);
    const std::vector<std::string> problems = Synthesise(out, clips, todo, JobCount(args.jobs));
    // Has to follow Synthesise, since it would delete the text and part files of synthesisers
    // still at work.
    const int removed = RemoveStale(out, clips);
    WriteIndex(out, clips);
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("narration: %zu clips (%zu made, %zu kept, %d removed) in %.1f s: %s\n", clips.size(),
                todo.size() - std::min(todo.size(), problems.size()), clips.size() - todo.size(), removed,
                seconds, out.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace app
