// `fernwhist generate`: what the build makes from the content. The spoken lines become WAV files with
// espeak-ng (one per line and voice, in narration/), the sounds whose recipe is for sox are synthesised
// with it (in sounds/), each named as the game looks it up at run time. A file already there is kept, so
// a build only makes what is new; files nothing uses any more are removed.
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
#include "engine/audio/AudioClip.h"
#include "engine/audio/Narration.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/AssetDatabase.h"
#include "game/core/SpokenLines.h"

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// A file whose loudest sample stays below this (of 32767) is taken for silence.
constexpr int kSilencePeak = 1000;

// One file to make: the program and its arguments (the part file where it writes, a text file it reads
// when it has one), then what to say when it fails.
struct Job {
    std::vector<std::string> argv;
    std::string text;  ///< written to the job's text file first, if not empty
    std::string what;  ///< "\"Hello\" (Mum)" or "sounds/door"
    std::string where;
};

// The files of one folder: what each is made from, by file name.
struct Folder {
    fs::path dir;
    std::map<std::string, Job> jobs;
    std::vector<std::string> index;  ///< lines of the folder's index file
};

fs::path PartFile(const Folder& folder, const std::string& file) {
    return folder.dir / ("." + file + ".part");
}
fs::path TextFile(const Folder& folder, const std::string& file) {
    return folder.dir / ("." + file + ".txt");
}

int JobCount(int requested) {
    if (requested > 0) return requested;
    if (const char* env = std::getenv("FW_JOBS"); env && std::atoi(env) > 0) return std::atoi(env);
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// The program reads no shell: every argument is passed as it stands.
pid_t Start(const Folder& folder, const std::string& file, const Job& job, std::string& error) {
    if (!job.text.empty()) std::ofstream(TextFile(folder, file)) << job.text << "\n";
    std::vector<char*> argv;
    std::vector<std::string> args = job.argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (const int e = posix_spawnp(&pid, args.front().c_str(), nullptr, nullptr, argv.data(), environ);
        e != 0) {
        error = fmt::format("cannot run {} ({}); ./fw installs it", args.front(), std::strerror(e));
        return 0;
    }
    return pid;
}

// The part file becomes the file once it decodes and is not silent.
std::string Finish(const Folder& folder, const std::string& file, const Job& job, int status) {
    const fs::path part = PartFile(folder, file);
    std::error_code ec;
    fs::remove(TextFile(folder, file), ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fs::remove(part, ec);
        return fmt::format("{}: {} failed on {}", job.where, job.argv.front(), job.what);
    }
    std::string error;
    std::optional<engine::PcmSound> sound = engine::ReadWavFile(part.string(), error);
    int peak = 0;
    if (sound)
        for (const int16_t s : sound->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (!sound || peak < kSilencePeak) {
        fs::remove(part, ec);
        return fmt::format("{}: what {} made of {} {}", job.where, job.argv.front(), job.what,
                           sound ? "is silent" : error);
    }
    fs::rename(part, folder.dir / file, ec);
    return ec ? fmt::format("{}: {}", (folder.dir / file).string(), ec.message()) : std::string();
}

struct Todo {
    const Folder* folder;
    std::string file;
};

// Runs every job in `todo`, `jobs` at a time; returns the problems.
std::vector<std::string> Make(const std::vector<Todo>& todo, int jobs) {
    struct Running {
        pid_t pid;
        Todo todo;
    };
    std::vector<std::string> problems;
    std::vector<Running> running;
    size_t next = 0;
    while (next < todo.size() || !running.empty()) {
        while (next < todo.size() && static_cast<int>(running.size()) < jobs && problems.empty()) {
            const Todo& t = todo[next++];
            std::string error;
            if (const pid_t pid = Start(*t.folder, t.file, t.folder->jobs.at(t.file), error))
                running.push_back({pid, t});
            else
                problems.push_back(error);
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) {
            problems.push_back(fmt::format("waiting for the generators: {}", std::strerror(errno)));
            break;
        }
        auto it =
            std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.pid == done; });
        if (it == running.end()) continue;
        const Folder& folder = *it->todo.folder;
        if (std::string p = Finish(folder, it->todo.file, folder.jobs.at(it->todo.file), status); !p.empty())
            problems.push_back(std::move(p));
        running.erase(it);
    }
    return problems;
}

// Files of things gone, and part files of an interrupted build.
int RemoveStale(const Folder& folder) {
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(folder.dir)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        const bool stale = extension == ".wav" && !folder.jobs.count(name);
        const bool part = name.front() == '.' && (extension == ".part" || extension == ".txt");
        std::error_code ec;
        if ((stale || part) && fs::remove(entry.path(), ec)) removed += stale ? 1 : 0;
    }
    return removed;
}

// The synthesiser reads the line from a file, so no text is ever taken for one of its options.
Folder Narration(const fs::path& dir, const engine::NarrationVoices& voices,
                 const std::vector<game::SpokenLine>& lines) {
    Folder folder{dir, {}, {}};
    for (const game::SpokenLine& line : lines) {
        const engine::NarrationVoice& voice = voices.Resolve(line.speaker);
        const std::string spoken = engine::SpokenText(line.text);
        if (spoken.empty()) continue;
        const std::string file = engine::NarrationFileName(voice, spoken);
        if (folder.jobs.count(file)) continue;
        Job job{{"espeak-ng", "-v", voice.voice, "-p", std::to_string(voice.pitch), "-s",
                 std::to_string(voice.speed), "-w", PartFile(folder, file).string(), "-f",
                 TextFile(folder, file).string()},
                spoken,
                fmt::format("\"{}\" ({})", spoken, voice.name),
                line.where};
        folder.jobs.emplace(file, std::move(job));
        folder.index.push_back(file + '\t' + voice.name + '\t' + spoken);
    }
    return folder;
}

// Every sound asset with a sox recipe: "sox -n OUT recipe..." writes mono 16-bit WAV at its rate.
Folder Sounds(const fs::path& dir, engine::AssetDatabase& assets, std::vector<std::string>& errors) {
    Folder folder{dir, {}, {}};
    for (const std::string& path : assets.ListAll()) {
        if (fs::path(path).has_extension()) continue;  // recipes are YAML assets
        std::string error;
        auto* clip = dynamic_cast<engine::AudioClip*>(assets.Load(path, error));
        if (!error.empty()) errors.push_back(error);
        if (!clip || clip->sox.empty()) continue;
        const std::string file = engine::SoxFileName(clip->sampleRate, clip->sox);
        if (folder.jobs.count(file)) continue;
        Job job{{"sox", "-n", "-r", std::to_string(clip->sampleRate), "-c", "1", "-b", "16", "-t", "wav",
                 PartFile(folder, file).string()},
                {},
                clip->AssetPath(),
                path};
        job.argv.insert(job.argv.end(), clip->sox.begin(), clip->sox.end());
        folder.index.push_back(file + '\t' + clip->AssetPath());
        folder.jobs.emplace(file, std::move(job));
    }
    return folder;
}

}  // namespace

int Generate(const GenerateArgs& args) {
    const auto began = std::chrono::steady_clock::now();
    SessionOptions options;
    options.contentDir = FindContentDir(args.contentDir);
    options.console = false;
    options.dataDir = (fs::temp_directory_path() / "fernwhist-generate").string();
    options.generated = false;  // the sound assets load without what this makes
    Session session(options);
    engine::World& world = session.World();
    engine::AssetDatabase& assets = world.Service<engine::AssetDatabase>();

    std::string error;
    auto* voices =
        dynamic_cast<engine::NarrationVoices*>(assets.Load(engine::Narration::kVoicesAsset, error));
    std::vector<std::string> errors;
    if (!voices) errors.push_back(error.empty() ? "narration/voices is not a NarrationVoices asset" : error);
    const std::vector<game::SpokenLine> lines = game::CollectSpokenLines(world, errors);
    std::vector<Folder> folders;
    folders.push_back(Sounds(fs::path(args.out) / engine::kGeneratedSounds, assets, errors));
    if (voices) folders.push_back(Narration(fs::path(args.out) / engine::Narration::kFolder, *voices, lines));
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "fernwhist generate: %zu error(s) in the content\n", errors.size());
        return 2;
    }

    std::vector<Todo> todo;
    for (const Folder& folder : folders) {
        std::error_code ec;
        fs::create_directories(folder.dir, ec);
        if (ec) {
            std::fprintf(stderr, "fernwhist generate: cannot make %s: %s\n", folder.dir.c_str(),
                         ec.message().c_str());
            return 1;
        }
        for (const auto& [file, job] : folder.jobs)
            if (!fs::exists(folder.dir / file)) todo.push_back({&folder, file});
    }
    const std::vector<std::string> problems = Make(todo, JobCount(args.jobs));
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    for (const Folder& folder : folders) {
        const int removed = RemoveStale(folder);
        std::ofstream index(folder.dir / "index.txt");
        for (const std::string& line : folder.index) index << line << '\n';
        std::ptrdiff_t asked = 0, made = 0;
        for (const Todo& t : todo)
            if (t.folder == &folder) ++asked, made += fs::exists(folder.dir / t.file) ? 1 : 0;
        std::printf("generate: %s: %zu files (%td made, %td kept, %d removed)\n", folder.dir.c_str(),
                    folder.jobs.size(), made, static_cast<std::ptrdiff_t>(folder.jobs.size()) - asked,
                    removed);
    }
    std::printf("generate: done in %.1f s\n", seconds);
    return problems.empty() ? 0 : 1;
}

}  // namespace app
