// `fernwhist check` on content whose event lists call what does not exist or with the wrong argument.
#include <gtest/gtest.h>

#include <string>

#include "tests/TestSupport.h"
#include "tests/app/Program.h"

namespace {

TEST(EventListCheckTest, CallsToMissingOperationsOrWithTheWrongArgumentAreReportedWithFileAndLine) {
    test::TempContent content;
    content.Write("build.yaml", "scenes:\n  - Level\n");
    const std::string scene = content.Write("scenes/Level.yaml", R"(scene: Level
objects:
  - name: Step
    id: step
    components:
      - {type: DelayTriggerEvent}
      - type: EventTriggers
        OnEnableEvent:
          - {target: step, call: EventTriggers.Explode}
          - {target: step, call: DelayTriggerEvent.TriggerEvent, arg: soon}
          - {target: step, call: GameObject.SetActive, arg: 3}
          - {target: step, call: Nope.Thing}
          - {target: step, call: DelayTriggerEvent.TriggerEvent, arg: 3}
)");
    test::Program program;
    const auto r = program.Run("check " + content.Dir());
    EXPECT_EQ(r.exitCode, 2);
    // The last entry stops after the event's name, so the wording for the unknown type Nope is
    // left open.
    const std::string expected[] = {
        scene + ":9: Step: EventTriggers.OnEnableEvent: EventTriggers has no operation \"Explode\"",
        scene + ":10: Step: EventTriggers.OnEnableEvent: expected a number",
        scene + ":11: Step: EventTriggers.OnEnableEvent: expected true or false",
        scene + ":12: Step: EventTriggers.OnEnableEvent:",
    };
    for (const std::string& e : expected)
        EXPECT_NE(r.err.find(e), std::string::npos) << e << " in:\n" << r.err;
    EXPECT_EQ(r.err.find(":13:"), std::string::npos) << "the well-typed call is accepted:\n" << r.err;
    EXPECT_NE(r.err.find("4 error(s)"), std::string::npos) << r.err;
}

}  // namespace
