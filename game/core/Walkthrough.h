// A walkthrough: an input script from content/walkthroughs/ played headless from the first scene of
// the build (or, for one in walkthroughs/<Scene>/, from that scene), and the mission flow it produced (tasks shown; levels started, completed, failed and
// skipped, with the level and the cash at that moment). `fernwhist play` prints it; the content tests
// assert on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace Lume {

struct MissionEvent {
    double time = 0;   ///< game seconds
    std::string kind;  ///< "task", "started", "completed", "failed" or "skipped"
    std::string name;  ///< the task's text or the activity's object name
    int level = 0;     ///< "Activity" at that moment
    int cash = 0;      ///< "Cash" at that moment
};

class Walkthrough {
  public:
    /// The world needs the UI's input-script steps (engine::RegisterUiInputActions).
    explicit Walkthrough(engine::World& world);
    ~Walkthrough();
    Walkthrough(const Walkthrough&) = delete;
    Walkthrough& operator=(const Walkthrough&) = delete;

    /// Loads the scene to start in (empty: the build's first) and the script; the problems, empty when
    /// it can run.
    std::vector<std::string> Begin(const std::string& scriptPath, const std::string& startScene = {});
    /// Frames until `done` holds, for at most `maxSeconds` of real time; false when it never held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    /// Frames until a log line written from now on contains `text`.
    bool RunUntilLog(std::string_view text, double maxSeconds);
    /// Frames until every step has run, then `settleSeconds` more for the last step's effects.
    bool RunToEnd(double maxSeconds, double settleSeconds);
    /// Steps that failed or never happened.
    std::vector<std::string> Problems() const;
    const std::vector<MissionEvent>& Flow() const;

  private:
    class FlowSink;
    engine::World& world_;
    std::shared_ptr<FlowSink> sink_;
};

struct WalkthroughFile {
    std::string path;
    std::string scene;  ///< the scene it starts in: its folder's name below walkthroughs/, else empty
};

/// The walkthrough files of a content folder: those of walkthroughs/ (played from the first scene), then
/// those of each walkthroughs/<Scene>/ (played from that scene), each group in name order.
std::vector<WalkthroughFile> ListWalkthroughs(const std::string& contentDir);

}  // namespace Lume
