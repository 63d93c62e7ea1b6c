// Kills the program with SIGKILL at random moments while it writes the preference file and the save file
// (a coin into the save, then a cash into the preferences, every 0.02 s of game time), then checks that
// both files still read and hold a state the program wrote: the one before the kill or the one being
// written. FW_CRASH_RUNS sets the number of kills (`./fw crashtest N` runs N); the test run does a few.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "engine/core/DataFile.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/SaveLoadData.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRuns = 3;
constexpr int kMaxKillDelayMs = 150;  // after the program has read its files and begun writing

struct State {
    int cash = 0;   ///< the preference "Cash"
    int coins = 0;  ///< the save file's PlayerCoins
};

// Starts the writer scene with its output on a pipe; the child's pid, and the pipe's reading end in `out`.
pid_t StartWriter(const std::string& dataDir, int& out) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const std::string scene = FW_SOURCE_DIR "/tests/fixtures/durability/Writer.yaml";
        ::execl(FW_BINARY, FW_BINARY, "run", "--scene", scene.c_str(), "--data-dir", dataDir.c_str(), "--seconds",
                "1000000", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    out = fds[0];
    return pid;
}

// Reads the child's output until `until`; with `ready`, only until the output read so far satisfies it.
// True when it did.
bool Drain(int fd, Clock::time_point until, std::string& seen,
           const std::function<bool(const std::string&)>& ready = nullptr) {
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) return false;
        if (!ready) continue;
        seen.append(buffer, static_cast<size_t>(got));
        if (ready(seen)) return true;
    }
}

// The data manager has read or made the save file, and the writing begins.
bool Started(const std::string& output) {
    return output.find("info  Default\n") != std::string::npos ||
           output.find("info  Load From file\n") != std::string::npos;
}

// Both files read, or the test fails naming what is wrong. Before the first cash is paid there is no
// preference file yet.
State ReadState(const std::string& dataDir, const State& before) {
    State state;
    std::string text, error;
    const std::string prefs = dataDir + "/prefs";
    const bool written = before.cash > 0 || fs::exists(prefs);
    if (written && !engine::ReadDataFile(prefs, engine::Prefs::kMaxFileBytes, text, error)) {
        ADD_FAILURE() << prefs << ": " << error;
        return state;
    }
    if (written) {
        engine::Prefs::Values values;
        EXPECT_EQ(engine::Prefs::Parse(text, values), "") << prefs << " holds:\n" << text;
        state.cash = values.count("Cash") ? values.at("Cash") : 0;
    }
    auto save = SaveLoadData::ReadFile(SaveLoadData::PathIn(dataDir));
    if (!save) {
        ADD_FAILURE() << "the save file: " << save.ErrorMessage();
        return state;
    }
    state.coins = save.Value().m_PlayerData.PlayerCoins;
    return state;
}

int Runs() {
    const char* runs = std::getenv("FW_CRASH_RUNS");
    return runs && *runs ? std::atoi(runs) : kDefaultRuns;
}

TEST(CrashTest, KilledWhileWritingLeavesBothFilesReadable) {
    const int runs = Runs();
    const uint64_t seed = std::random_device{}();
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayMs);
    const std::string dataDir = test::MakeTempDir("crash");
    State before;
    int interruptedWrites = 0;
    int kills = 0;
    for (int run = 0; run < runs && !HasFailure(); ++run) {
        SCOPED_TRACE("kill " + std::to_string(run + 1) + " of " + std::to_string(runs) + ", seed " +
                     std::to_string(seed));
        int out = -1;
        const pid_t pid = StartWriter(dataDir, out);
        ASSERT_GT(pid, 0);
        std::string seen;
        EXPECT_TRUE(Drain(out, Clock::now() + std::chrono::seconds(60), seen, Started))
            << "the writer did not start:\n" << seen;
        Drain(out, Clock::now() + std::chrono::milliseconds(delay(random)), seen);
        ::kill(pid, SIGKILL);
        ++kills;
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(out);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself:\n" << seen;

        const State after = ReadState(dataDir, before);
        EXPECT_GE(after.cash, before.cash);
        EXPECT_GE(after.coins, before.coins);
        // The coin is saved before the cash: a kill between the two leaves the save one step ahead.
        const int ahead = (after.coins - after.cash) - (before.coins - before.cash);
        EXPECT_TRUE(ahead == 0 || ahead == 1) << "cash " << before.cash << " -> " << after.cash << ", coins "
                                              << before.coins << " -> " << after.coins;
        for (const char* kept : {"prefs.corrupt", "Fernwhist.Data.corrupt"})
            EXPECT_FALSE(fs::exists(fs::path(dataDir) / kept)) << kept;
        if (fs::exists(fs::path(dataDir) / "prefs.tmp") || fs::exists(fs::path(dataDir) / "Fernwhist.Data.tmp"))
            ++interruptedWrites;
        before = after;
    }
    std::printf("%d of %d kills (seed %llu): %d writes of both files, %d kills left a file half written\n",
                kills, runs, static_cast<unsigned long long>(seed), before.cash, interruptedWrites);
    fs::remove_all(dataDir);
}

}  // namespace
