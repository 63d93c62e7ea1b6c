// fw_letters: the build's generator of the learning section's pictures, puzzles and their templates.
//   fw_letters --content DIR [--emoji FONT] [--strokes FONT]
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/letters/Generator.h"

int main(int argc, char** argv) {
    letters::GenerateOptions options;
    // Arguments are read as pairs of flag and value; i + 1 < argc keeps argv[i + 1] in range, and
    // a repeated flag's last value wins.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--content")
            options.contentDir = argv[i + 1];
        else if (flag == "--emoji")
            options.emojiFont = argv[i + 1];
        else if (flag == "--strokes")
            options.strokeFont = argv[i + 1];
    }
    // argc counts the program's name too, so whole pairs make it odd: "--content DIR --emoji"
    // gives 4 and is refused.
    if (options.contentDir.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "usage: fw_letters --content DIR [--emoji FONT] [--strokes FONT]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const letters::GenerateReport report = letters::Generate(options);
    for (const std::string& e : report.errors) std::fprintf(stderr, "fw_letters: %s\n", e.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("fw_letters: %d files up to date in %s (%.2f s)\n", report.files, options.contentDir.c_str(),
                seconds);
    // The build sees 1 if an error was reported, while 2 above is kept for wrong usage.
    return report.errors.empty() ? 0 : 1;
}
