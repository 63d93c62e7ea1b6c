/*
 * Checks a slider's value from three sides: set by code, set by a pointer, and passed on to
 * listeners. The scene wires the Volume slider's change list to two other sliders, and the fixture
 * adds a listener that stores what it hears, so one change can be seen in all three places. The
 * last test writes that same list to its scene form and reads it back.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Slider;

class SliderTest : public test::UiTest {
  protected:
    SliderTest() {
        // Mirror's call has no argument and Fixed's has 7. Both sliders reach up to 10, so neither
        // the passed value nor the 7 is clamped on arrival.
        Load(R"(scene: Test
objects:
  - name: Canvas
    id: canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}]
    children:
      - name: Volume
        components:
          - {type: UIRect, sizeDelta: [400, 40]}
          - {type: Image}
          - type: Slider
            minValue: 0
            maxValue: 1
            onValueChanged:
              - {target: canvas/Mirror, call: Slider.SetValue}
              - {target: canvas/Fixed, call: Slider.SetValue, arg: 7}
      - name: Mirror
        components: [{type: Slider, maxValue: 10}]
      - name: Fixed
        components: [{type: Slider, maxValue: 10}]
)");
        volume = Object("Canvas/Volume")->GetComponent<Slider>();
        volume->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    Slider* volume;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Clamping comes out at the minimum when the range is empty (5..5), when it is reversed
    // (1..-1) and when the value is NaN. Whole numbers round to the nearest, so 3.4 gives 3 and
    // 3.6 gives 4.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0}, {0, 1, false, 2, 1},  {0, 10, true, 3.4f, 3},
        {0, 10, true, 3.6f, 4},      {5, 5, false, 9, 5},  {1, -1, false, 3, 1}, {0, 1, false, NAN, 0},
    };
    for (const Case& c : cases) {
        // A slider attached to no object is enough here, because the result depends on its own
        // fields alone.
        Slider s;
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        s.SetValueWithoutNotify(c.set);
        EXPECT_EQ(s.Value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, OnlyAChangeRunsTheListWithTheNewValue) {
    // The second 0.5 changes nothing and stays silent, 4 is clamped to 1 before it is announced,
    // and the last call sets 0.2 without telling anyone. Mirror therefore still holds 1 below.
    volume->SetValue(0.5f);
    volume->SetValue(0.5f);
    volume->SetValue(4);
    volume->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));
    // A wired call to a float operation without an argument receives the value; one with an argument
    // keeps it.
    EXPECT_EQ(Object("Canvas/Mirror")->GetComponent<Slider>()->Value(), 1);
    EXPECT_EQ(Object("Canvas/Fixed")->GetComponent<Slider>()->Value(), 7);
}

TEST_F(SliderTest, APointerSetsTheValueAlongTheSlider) {
    // The slider spans 400 pixels around its centre. 100 pixels left of centre is 100 from the
    // left end, so 100 / 400 = 0.25, and 300 right of centre is past the end and gives the
    // maximum.
    const engine::Vector2 centre = Centre("Canvas/Volume");
    Touch(centre + engine::Vector2{-100, 0}, engine::TouchPhase::Began);
    EXPECT_NEAR(volume->Value(), 0.25f, 1e-5f);
    Touch(centre + engine::Vector2{300, 0}, engine::TouchPhase::Moved);
    EXPECT_EQ(volume->Value(), 1);
    // The hold ends before the slider is switched off, so the drag that follows is a new press.
    // Had it been taken, it would have ended at the left end with 0.
    Touch(centre + engine::Vector2{300, 0}, engine::TouchPhase::Ended);
    volume->interactable = false;
    Drag(centre, centre + engine::Vector2{-200, 0});
    EXPECT_EQ(volume->Value(), 1) << "a slider that is not interactable ignores the pointer";
}

TEST_F(SliderTest, TheSceneFormKeepsWhichCallsReceiveTheValue) {
    const engine::Value written = engine::FieldCodec<engine::FloatEventList>::Write(volume->onValueChanged);
    ASSERT_EQ(written.Items().size(), 2u);
    // The missing "arg" key is what marks a call that receives the value, so writing one for the
    // first call would turn it into a fixed argument when read back.
    EXPECT_EQ(written.Items()[0].Find("arg"), nullptr);
    ASSERT_NE(written.Items()[1].Find("arg"), nullptr);
    engine::FloatEventList read;
    engine::ReadContext ctx;
    ASSERT_TRUE(engine::FieldCodec<engine::FloatEventList>::Read(read, written, ctx));
    EXPECT_EQ(read.passesValue, (std::vector<bool>{true, false}));
}

}  // namespace
