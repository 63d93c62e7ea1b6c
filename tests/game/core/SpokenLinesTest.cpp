// The lines the build speaks are found wherever the content shows a text: task and hint calls at any
// depth of an event list, dialogue lines in their speaker's voice, SpeakText fields and line lists.
#include "game/core/SpokenLines.h"

#include <gtest/gtest.h>

#include "tests/TestSupport.h"

namespace {

// Opens a world on the content and flattens each line to "speaker: text", so a test can compare a
// whole run as plain strings, order included. Content errors are added to the caller's vector.
std::vector<std::string> Collect(const test::TempContent& content, std::vector<std::string>& errors) {
    test::TestWorld world(content.Dir());
    std::vector<std::string> found;
    for (const game::SpokenLine& line : game::CollectSpokenLines(world.World(), errors))
        found.push_back(line.speaker + ": " + line.text);
    return found;
}

// Speakers are settled by case: a dialogue with a Human takes that character's name, one marked
// isPlayer gives Player, and one with neither gives Narrator, as do task and hint calls. The
// SetActive call in the same list yields no line, since its argument is not shown text.
TEST(SpokenLinesTest, EveryShownTextIsFoundWithItsSpeaker) {
    test::TempContent content;
    content.Write("build.yaml", "scenes: [Level]\n");
    content.Write("scenes/Level.yaml", R"(scene: Level
objects:
  - name: Front
    id: front
    components: [{type: Lume.InstanceManager}]
  - name: Start
    components:
      - type: EventTriggers
        OnEnableEvent:
          - {target: front, call: Lume.InstanceManager.ChangeHint, arg: "Tap the <b>teddy</b>"}
          - {target: front, call: Lume.InstanceManager.ChangeTask, arg: "Tidy up"}
          - {target: front, call: GameObject.SetActive, arg: true}
  - name: Mum
    id: mum
    components: [{type: Lume.HumanoidBehavior, CharacterName: Mum}]
  - name: Talk
    components:
      - type: DialogueTrigger
        dialogues:
          Human: {ref: mum, component: Lume.HumanoidBehavior}
          dialogue:
            - sentences: "Bedtime!"
              TriggerEvents: [{target: front, call: Lume.InstanceManager.ChangeTask, arg: "Listen"}]
  - name: Answer
    components:
      - {type: DialogueTrigger, isPlayer: true, dialogues: {dialogue: [{sentences: "The fox one!"}]}}
  - name: Aside
    components:
      - {type: DialogueTrigger, dialogues: {dialogue: [{sentences: "Once upon a time"}]}}
  - name: Title
    components:
      - {type: TextField, text: "Well done!"}
      - {type: SpeakText}
)");
    // No scene refers to these templates, so finding "Shop" shows that resources are searched in
    // their own right. The text comes from the TextField beside the SpeakText, and the speaker
    // from the SpeakText itself.
    content.Write("resources/Sign.yaml",
                  "template: Sign\nobjects:\n  - name: Sign\n    components:\n"
                  "      - {type: TextField, text: \"Shop\"}\n      - {type: SpeakText, speaker: Mum}\n");
    // Only tags and a blank remain here, so nothing is left to speak and no line is expected from
    // it.
    content.Write("resources/Frame.yaml",
                  "template: Frame\nobjects:\n  - name: Frame\n    components:\n"
                  "      - {type: TextField, text: \"<b> </b>\"}\n      - {type: SpeakText}\n");
    content.Write("assets/narration/lines/letters.yaml",
                  "type: NarrationLines\nspeaker: Child\nlines: [\"A is for apple\"]\n");
    std::vector<std::string> errors;
    const std::vector<std::string> found = Collect(content, errors);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The order is part of the result: scene lines first, then the template, then the line list.
    // "Listen" precedes "Bedtime!" because a dialogue entry's events are collected before its
    // sentence.
    EXPECT_EQ(found, (std::vector<std::string>{"Narrator: Tap the <b>teddy</b>", "Narrator: Tidy up",
                                               "Narrator: Listen", "Mum: Bedtime!", "Player: The fox one!",
                                               "Narrator: Once upon a time", "Narrator: Well done!",
                                               "Mum: Shop", "Child: A is for apple"}));
}

TEST(SpokenLinesTest, ContentProblemsAreReported) {
    test::TempContent content;
    content.Write("build.yaml", "scenes: [Level]\n");
    content.Write("scenes/Level.yaml",
                  "scene: Level\nobjects:\n  - name: A\n    components: [{type: Nope}]\n");
    content.Write("assets/narration/lines/bad.yaml", "type: NarrationLines\nlines: []\n");
    std::vector<std::string> errors;
    Collect(content, errors);
    // Stops the test on a wrong count, since the checks below index both entries. The unknown type
    // sits on the fourth line of the scene text, hence "Level.yaml:4".
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Level.yaml:4"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("needs lines"), std::string::npos) << errors[1];
}

}  // namespace
