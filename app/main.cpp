// fernwhist: the game and its tools on the command line.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <exception>

#include "app/Commands.h"

namespace {

// CLI11's number checks let "nan" through, and a huge value overflows the frame count: every number of
// seconds or frames per second must be finite and within [low, high].
CLI::Validator FiniteRange(double low, double high) {
    // CLI11 takes an empty string from a validator as acceptance and other text as the error
    // message. Both limits are captured by value, so the validator can outlive this call.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            double value = 0;
            // The finite test is needed beside the limits: nan compares false with both and would
            // pass them. Text that is no number fails in the cast.
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < low || value > high)
                return fmt::format("{} is not a number from {} to {}", text, low, high);
            return {};
        },
        fmt::format("NUMBER in [{} - {}]", low, high));
}

// A run or a headless session is at most this long: a year of game time.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;

}  // namespace

// Declares the options, parses, then calls the one command that was chosen. CLI11 writes parsed
// values into the local variables bound here, so they must stay alive until the parse is done. The
// exit code is 2 for a bad command line and 1 for an exception out of a command; otherwise it is
// what the command returns.
int main(int argc, char** argv) {
    CLI::App cli{"Fernwhist: a family life simulator with a children's learning section"};
    cli.require_subcommand(1);
    std::string content;
    cli.add_option("--content", content, "content folder (default: the source tree's content/)");

    app::PlayArgs play;
    CLI::App* playCmd = cli.add_subcommand("play", "play the game from its first scene");
    playCmd->add_flag("--headless", play.headless, "never open a window");
    playCmd->add_option("--data-dir", play.dataDir, "persistent data folder");
    playCmd->add_option("--setting", play.settings,
                        "KEY=VALUE: a setting of content/settings.yaml for this session (repeatable)");
    playCmd->add_option("--scene", play.scene, "start in this scene of the build list (headless: no walkthroughs)");
    // The lower limit is above zero, so a headless session of no length is refused. The run
    // command does accept 0 seconds and then plays no frames.
    playCmd->add_option("--seconds", play.seconds, "how long a headless session plays")
        ->check(FiniteRange(0.001, kMaxSeconds));

    app::RunArgs run;
    CLI::App* runCmd = cli.add_subcommand("run", "one deterministic headless run of a scene");
    runCmd->add_option("--scene", run.scene, "scene name from the build list, or a scene file path")
        ->required();
    auto* seconds =
        runCmd->add_option("--seconds", run.seconds, "seconds of simulated real time (default 10)");
    auto* frames = runCmd->add_option("--frames", run.frames, "number of frames");
    // Giving both is a parse error, so Run does not have to report a conflict between them.
    seconds->excludes(frames);
    seconds->check(FiniteRange(0, kMaxSeconds));
    frames->check(CLI::NonNegativeNumber);
    // With at most 10000 fps and 31,536,000 seconds, a run has no more than 315,360,000,000
    // frames, which fits the 64-bit counter in Run. Raising either limit means checking this
    // product again. The lower limit of 1 rules out a rate of zero.
    runCmd->add_option("--fps", run.fps, "simulated frames per second")->check(FiniteRange(1, 10000));
    runCmd->add_option("--input", run.input, "input script (YAML)");
    runCmd->add_option("--seed", run.seed, "seed of the random source");
    runCmd->add_option("--data-dir", run.dataDir, "persistent data folder");
    runCmd->add_option("--pref", run.prefs, "preference KEY=VALUE set before the first frame (repeatable)");
    runCmd->add_option("--setting", run.settings,
                       "KEY=VALUE: a setting of content/settings.yaml for this run (repeatable)");
    runCmd->add_option("--dump", run.dump, "write the final state as JSON to this file");
    runCmd->add_option("--log", run.log, "also write the log to this file");
    runCmd->add_option("--screenshot", run.screenshots,
                       "T:FILE.png: write the frame at game time T as a PNG, drawn offscreen (repeatable)");

    std::string typeName;
    bool json = false;
    CLI::App* typesCmd = cli.add_subcommand("types", "the registered types: the reference for scene files");
    typesCmd->add_option("name", typeName, "one type");
    typesCmd->add_flag("--json", json, "as JSON");

    std::string checkPath;
    CLI::App* checkCmd = cli.add_subcommand("check", "validate content: every scene, template and asset");
    checkCmd->add_option("path", checkPath,
                         "a content folder or one scene file (default: the content folder)");

    app::GenerateArgs generate;
    CLI::App* generateCmd = cli.add_subcommand(
        "generate", "make the content's spoken lines (espeak-ng) and synthesised sounds (sox) as WAV files");
    generateCmd->add_option("--out", generate.out, "folder to make them in")->required();
    generateCmd->add_option("--jobs", generate.jobs, "generators run at once")->check(CLI::Range(1, 64));

    std::string saveDataDir;
    CLI::App* saveCmd = cli.add_subcommand("save", "the binary save file");
    saveCmd->require_subcommand(1);
    CLI::App* saveShowCmd =
        saveCmd->add_subcommand("show", "print every field of the save file, or why it cannot be read");
    CLI::App* saveResetCmd =
        saveCmd->add_subcommand("reset", "write the default save file, keeping an old one as .bak");
    // Both actions can share one variable, because exactly one of them is accepted per call.
    for (CLI::App* action : {saveShowCmd, saveResetCmd})
        action->add_option("--data-dir", saveDataDir, "persistent data folder");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help as well. Its exit() prints the help or the error and returns 0
        // for help; its various other codes are folded into 2.
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Any failure the commands do not handle themselves ends the program with exit 1, not an abort.
    try {
        // A subcommand converts to true when it was given on the command line. The content folder
        // belongs to the main program's options, so it is copied into the command's arguments only
        // now, after parsing; an empty string means that no folder was named.
        if (*playCmd) {
            play.contentDir = content;
            return app::Play(play);
        }
        if (*runCmd) {
            run.contentDir = content;
            return app::Run(run);
        }
        if (*typesCmd) return app::Types(typeName, json);
        if (*checkCmd) return app::Check(checkPath, content);
        if (*generateCmd) {
            generate.contentDir = content;
            return app::Generate(generate);
        }
        // The save command has no branch of its own, since it cannot be given without show or
        // reset.
        if (*saveShowCmd) return app::SaveShow(saveDataDir);
        if (*saveResetCmd) return app::SaveReset(saveDataDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fernwhist: %s\n", e.what());
        return 1;
    }
    // Reached only if no branch above matched, which require_subcommand(1) already turns into a
    // parse error.
    return 2;
}
