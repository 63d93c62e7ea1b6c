// Shared scaffolding of the learning games' tests: tones that scene text can name and tests can tell
// apart among the sounds played, and the shared letter state reset between tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Adds a short tone per name to the current world's assets as "learn/<name>" (named <name>).
void AddLearnClips(const std::vector<std::string>& names);
/// Game times at which the clip named `clip` started playing, in order.
std::vector<double> PlayTimes(std::string_view clip);
inline int TimesPlayed(std::string_view clip) {
    return static_cast<int>(PlayTimes(clip).size());
}
/// The learning section's statics as at the program's start.
void ResetLearningState();

}  // namespace test
