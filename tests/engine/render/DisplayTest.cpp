// The offscreen window draws what a player would see: the 3D view, the UI where its anchors put it, and
// text; broken pictures and fonts fall back with a warning.
#include "engine/render/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "tests/TestSupport.h"
#include "tests/engine/render/OffscreenDisplay.h"

namespace {

using engine::Display;

TEST(Display, DrawsTheSceneAndTheUiWithoutErrors) {
    test::TempContent content;
    // The material is unlit, so its colour reaches the screen unchanged and can be compared
    // exactly.
    content.Write("assets/materials/red.yaml", "type: Material\ncolor: [1, 0, 0, 1]\nlit: false\n");
    test::TestWorld world(content.Dir());
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -5]
    components:
      - {type: Camera}
  - name: Box
    components:
      - {type: MeshRenderer, shape: Box, size: [2, 2, 2], material: {asset: materials/red}}
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Corner
        components:
          - {type: UIRect, anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], sizeDelta: [40, 30]}
          - {type: Image, color: [0, 1, 0, 1]}
      - name: Label
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [120, 40]}
          - {type: Image, color: [1, 1, 1, 1]}
      - name: Text
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [120, 40]}
          - {type: TextField, text: "Hello", fontSize: 28, alignment: MiddleCenter}
)");
    world.Frames(2);
    EXPECT_TRUE(display->GlErrors().empty());
    // Rows of a frame count down from the top, while UI anchors count up from the bottom, so an
    // anchor of [1, 1] is found at the last columns and the first rows. The corner image covers 40
    // columns and 30 rows there: 5 pixels in from the right is inside it, and 50 pixels in is 10
    // pixels beside it.
    const test::Frame frame = display.Last();
    EXPECT_EQ(frame.At(frame.width / 2, frame.height / 2), (test::Rgb{255, 0, 0}));  // the box
    EXPECT_EQ(frame.At(frame.width - 5, 5), (test::Rgb{0, 255, 0}));                 // top right image
    const test::Rgb sky = frame.At(frame.width - 50, 5);                             // beside it: the sky
    EXPECT_GT(sky.b, 200);
    EXPECT_LT(sky.r, sky.b);
    // The area is given as left, top, width and height. The label is 40 high at the bottom, so it
    // begins 40 rows above the frame's end.
    EXPECT_GT(frame.CountDark(0, frame.height - 40, 120, 40), 30) << "text drawn on the white label";
    EXPECT_EQ(frame.CountDark(0, frame.height - 40, 10, 40), 0) << "text centred, not at the edge";
}

// With the sun off and no ambient light, only the red lamp in front lights the white box.
TEST(Display, TheSettingsTurnTheCostlyPartsOfTheViewOff) {
    test::TestWorld world;
    // The settings are changed before the display is made, so that it is set up with them.
    engine::Settings::Set("render.shadows", "false");
    engine::Settings::Set("render.antialiasing", "false");
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    // Nothing was set for this part, so it shows that turning two parts off leaves a third at its
    // default of on.
    EXPECT_TRUE(display->Settings().perPixelLighting);
    EXPECT_FALSE(display->Settings().shadows);
    EXPECT_FALSE(display->Settings().antialiasing);
}

// The directional light has no intensity and the ambient light is black, which leaves the lamp as
// the only source. It stands at z -4 and the box's front face is at z -1, so the face is 3 units
// away, well within the range of 20. Green and blue can then be exactly zero, since a red lamp
// adds neither.
TEST(Display, PointLightsLightTheSolidsNearThem) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -5]
    components:
      - {type: Camera}
  - name: Sun
    components:
      - {type: Light, lightType: Directional, intensity: 0}
  - name: Sky
    components:
      - {type: Light, lightType: Ambient, color: [0, 0, 0, 1]}
  - name: Lamp
    position: [0, 0, -4]
    components:
      - {type: Light, lightType: Point, color: [1, 0, 0, 1], range: 20}
  - name: Box
    components:
      - {type: MeshRenderer, shape: Box, size: [2, 2, 2]}
)");
    world.Frames(1);
    const test::Rgb lit = display.Last().At(display.Last().width / 2, display.Last().height / 2);
    EXPECT_GT(lit.r, 100);
    EXPECT_EQ(lit.g, 0);
    EXPECT_EQ(lit.b, 0);
}

// Lines face the camera with their gradient; particles are camera-facing squares; both blend.
TEST(Display, DrawsLinesAndParticles) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -5]
    components:
      - {type: Camera}
  - name: Line
    components:
      - type: LineRenderer
        positions: [[-3, 1, 0], [3, 1, 0]]
        startWidth: 0.5
        endWidth: 0.5
        colorGradient: {colors: [[0, [1, 0, 0]], [1, [0, 0, 1]]]}
  - name: Sparks
    position: [0, -1, 0]
    components:
      - type: ParticleEffect
        simulationSpace: Local  # drawn where its object is, not moved twice
        startSpeed: 0
        startSize: 1
        rateOverTime: 0
        burstCount: 1
        startColor: [0, 1, 0, 1]
)");
    // The particle effect emits a single particle with no speed, so it stays at its object and its
    // place on the screen does not depend on how many frames have run.
    world.Frames(2);
    EXPECT_TRUE(display->GlErrors().empty());
    // At 5 m with a view of 60 degrees, half the height shows about 2.89 m, so 0.155 of the height
    // is about 0.9 m from the middle. The line is 0.5 m wide around 1 m and covers 0.75 to 1.25 m,
    // so the sampled row lies inside it.
    const test::Frame frame = display.Last();
    const int lineRow =
        frame.height / 2 - static_cast<int>(frame.height * 0.155f);  // 1 m up at 5 m, 60 degrees
    // The two samples lie on either side of the middle, where the gradient is an even mix. Each is
    // nearer to one end, so comparing red with blue is enough and no exact colour is needed.
    const test::Rgb left = frame.At(frame.width / 2 - 80, lineRow);
    const test::Rgb right = frame.At(frame.width / 2 + 80, lineRow);
    EXPECT_GT(left.r, left.b) << "red at the start";
    EXPECT_GT(right.b, right.r) << "blue at the end";
    // The particle is 1 m across and centred 1 m below the middle, so it covers 0.5 to 1.5 m down
    // and the sample at 0.9 m hits it. If the object's position were applied twice, it would cover
    // 1.5 to 2.5 m and the sample would miss.
    const test::Rgb spark =
        frame.At(frame.width / 2, frame.height / 2 + static_cast<int>(frame.height * 0.155f));
    EXPECT_EQ(spark, (test::Rgb{0, 255, 0}));
}

TEST(Display, RichTextIsDrawnInTheColoursOfItsMarkup) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Text
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
          - {type: TextField, text: "<color=#FF0000>MMMM</color>", fontSize: 60, color: [0, 0, 1, 1]}
)");
    // The field's own colour is blue and its markup asks for red, so a renderer that ignored the
    // markup would be caught by the blue count.
    world.Frames(1);
    const test::Frame frame = display.Last();
    int red = 0, blue = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const test::Rgb p = frame.At(x, y);
            // Each comparison adds 0 or 1. The thresholds count only pixels that are nearly pure,
            // leaving out letter edges that are mixed with the sky behind them.
            red += p.r > 200 && p.g < 60 && p.b < 60;
            blue += p.b > 200 && p.r < 60 && p.g < 60;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(blue, 0) << "the markup's colour, not the field's";
}

// A held button is drawn darker; one that cannot be used is greyed; a faded group lets the sky through.
TEST(Display, ButtonsShowTheirStateAndGroupsFade) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Held
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [50, 50]}
          - {type: Image}
          - {type: Button}
      - name: Off
        components:
          - {type: UIRect, anchorMin: [1, 0], anchorMax: [1, 0], pivot: [1, 0], sizeDelta: [50, 50]}
          - {type: Image}
          - {type: Button, interactable: false}
      - name: Faded
        components:
          - {type: UIRect, anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [50, 50]}
          - {type: UIGroup, alpha: 0}
        children:
          - name: Picture
            components:
              - {type: Image}
)");
    world.Frames(1);
    const test::Frame before = display.Last();
    // The button is plain white before it is touched, which gives the pressed colour below
    // something to be darker than.
    EXPECT_EQ(before.At(10, before.height - 10), (test::Rgb{255, 255, 255}));
    // The pointer is measured from the bottom left, so {10, 10} lies inside the held button. The
    // same spot in a frame is 10 rows up from its end.
    engine::Input::Get().SetMouse({10, 10});
    engine::Input::Get().SetMouseButton(0, true);
    world.Frames(1);
    const test::Frame held = display.Last();
    const test::Rgb pressed = held.At(10, held.height - 10);
    // The limits allow a range of tints: darker than white, but still far from black.
    EXPECT_LT(pressed.r, 255);
    EXPECT_GT(pressed.r, 100);
    const test::Rgb off = held.At(held.width - 10, held.height - 10);
    EXPECT_LT(off.r, 255);
    // The faded group covers the top left 50 by 50 pixels, so the first sample is inside it and
    // the second outside. Both lie on the same row, so a sky that changes with height would not
    // make them differ.
    EXPECT_EQ(held.At(10, 10), held.At(100, 10)) << "nothing drawn under the faded group";
}

TEST(Display, FollowsTheScreenWhenItIsResized) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World(), true);
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Right
        components:
          - {type: UIRect, anchorMin: [1, 0], anchorMax: [1, 1], pivot: [1, 0.5], sizeDelta: [20, 0]}
          - {type: Image, color: [0, 0, 1, 1]}
)");
    world.Frames(1);
    // The strip is anchored to the right edge over the full height, so the last column belongs to
    // it before the window changes.
    EXPECT_EQ(display.Last().At(display.Last().width - 1, 10), (test::Rgb{0, 0, 255}));
    // The window is reached through SDL's current one, so the display's own context has to be
    // current here.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 200, 100);
    world.Frames(1);
    ASSERT_EQ(engine::Screen::Width(), 200);
    // At a width of 200 the strip of 20 pixels covers columns 180 to 199. Column 195 is inside it
    // and 170 outside, so the layout has to have moved along with the edge.
    EXPECT_EQ(display.Last().At(195, 50), (test::Rgb{0, 0, 255}));
    EXPECT_NE(display.Last().At(170, 50), (test::Rgb{0, 0, 255}));
}

TEST(Display, MissingPictureAndFontFallBackWithAWarning) {
    test::TempContent content;
    // The two failures differ: the picture file exists but cannot be decoded, while the font
    // description names a file that does not exist.
    content.Write("assets/textures/broken.png", "not a picture");
    content.Write("assets/ui/broken.yaml", "type: Sprite\ntexture: {asset: textures/broken.png}\n");
    content.Write("assets/fonts/gone.yaml", "type: Font\nfiles: [fonts/gone.ttf]\n");
    test::TestWorld world(content.Dir());
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Picture
        components:
          - {type: UIRect, anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [30, 30]}
          - {type: Image, sprite: {asset: ui/broken}}
      - name: Back
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [120, 40]}
          - {type: Image}
      - name: Text
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [120, 40]}
          - {type: TextField, text: "Hello", fontSize: 28, font: {asset: fonts/gone}}
)");
    world.Frames(2);
    const test::Frame frame = display.Last();
    // Magenta stands in for a picture that could not be loaded, which makes the gap easy to see on
    // the screen.
    EXPECT_EQ(frame.At(5, 5), (test::Rgb{255, 0, 255}));
    // The text lies on a white image, so the dark pixels counted here come from its letters.
    EXPECT_GT(frame.CountDark(0, frame.height - 40, 120, 40), 30) << "drawn with the default font";
    EXPECT_TRUE(world.Log().Contains("broken.png"));
    EXPECT_TRUE(world.Log().Contains("gone.ttf"));
    EXPECT_TRUE(display->GlErrors().empty());
}

// A file that is no font is refused by FreeType with one warning, and the text is drawn with the next
// font; an emoji comes from the colour emoji font, in its own colours whatever the text's colour.
TEST(Display, RefusedFontsFallBackAndEmojiKeepTheirColours) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"))
        GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    test::TempContent content;
    content.Write("assets/fonts/fake.ttf", "not a font at all");
    content.Write("assets/fonts/fake.yaml", "type: Font\nfiles: [fonts/fake.ttf]\n");
    test::TestWorld world(content.Dir());
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    // The text is a raw string, so the escape for the apple reaches the YAML reader as written and
    // is decoded there, not by the C++ compiler.
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components:
      - {type: UILayer, scaleMode: ConstantPixelSize}
    children:
      - name: Text
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [160, 60]}
          - {type: TextField, text: "Hi \U0001F34E", fontSize: 40, color: [0, 0, 0, 1], font: {asset: fonts/fake}}
)");
    world.Frames(3);
    const test::Frame frame = display.Last();
    EXPECT_GT(frame.CountDark(0, frame.height - 60, 160, 60), 30) << "drawn with the default font";
    // The letters are black on the sky, so pixels with strong red and little green or blue can
    // only come from the emoji.
    int red = 0;
    for (int y = frame.height - 60; y < frame.height; ++y)
        for (int x = 0; x < 160; ++x) {
            const test::Rgb p = frame.At(x, y);
            if (p.r > 150 && p.g < 90 && p.b < 90) ++red;
        }
    EXPECT_GT(red, 40) << "the apple is red, not black like the letters";
    // Three frames have been drawn with this text, so a count of one shows that the refused font
    // is not reported again each time.
    EXPECT_EQ(world.Log().Count("fake.ttf"), 1u);
    EXPECT_TRUE(display->GlErrors().empty());
}

TEST(Display, ScreenshotIsWrittenAtItsGameTime) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    const std::filesystem::path dir = test::MakeTempDir("shot");
    // The twelve frames below have to carry the game past 0.1 s but not as far as 1.0 s, so the
    // first picture is due and the second is not.
    display->RequestScreenshot(0.1, (dir / "early.png").string());
    display->RequestScreenshot(1.0, (dir / "late.png").string());
    // This folder does not exist, so the picture cannot be written. The failure is kept in the
    // display's list of errors and does not stop the other picture due at the same time.
    display->RequestScreenshot(0.1, (dir / "missing/folder.png").string());
    world.Frames(12);
    EXPECT_TRUE(std::filesystem::exists(dir / "early.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
    ASSERT_EQ(display->Errors().size(), 1u);
    EXPECT_NE(display->Errors()[0].find("missing/folder.png"), std::string::npos);
    std::ifstream png(dir / "early.png", std::ios::binary);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, so the
    // comparison skips the first byte. The array starts as zeros, so a file that is too short
    // fails the comparison.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// A scene that cannot load leaves its errors across the top of the window, over what is still there, and
// a scene that loads in its place takes them away.
TEST(Display, AFailedSceneLoadShowsItsErrorsUntilAnotherSceneLoads) {
    test::TempContent content;
    content.Write("build.yaml", "scenes: [Empty, Broken]\n");
    content.Write("scenes/Empty.yaml", "scene: Empty\nobjects: []\n");
    content.Write("scenes/Broken.yaml", "scene: Broken\nobjects:\n  - name: X\n    components: [{type: Nope}]\n");
    test::TestWorld world(content.Dir());
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    // Takes the latest frame on every call, so the same spot near the top right corner can be
    // compared before, during and after the failure.
    const auto band = [&] {
        const test::Frame frame = display.Last();
        return frame.At(frame.width - 3, 3);
    };
    auto& scenes = world.World().Service<engine::SceneManager>();
    scenes.LoadScene("Empty");
    world.Frames(2);
    const test::Rgb empty = band();
    // Loading additively leaves the empty scene in place, so the errors have something to be drawn
    // over.
    scenes.LoadScene("Broken", engine::LoadSceneMode::Additive);
    world.Frames(2);
    ASSERT_EQ(scenes.LoadErrors().size(), 1u);
    // The unknown component type stands on the fourth line of the scene text written above, and
    // the error has to lead there.
    EXPECT_NE(scenes.LoadErrors()[0].find("Broken.yaml:4"), std::string::npos) << scenes.LoadErrors()[0];
    EXPECT_NE(band(), empty);
    EXPECT_GT(band().r, band().g + 40) << "a dark red band";
    const test::Frame frame = display.Last();
    // The band's first 40 rows hold one pixel per column and row. If all of them were dark, no
    // text would be visible on the band.
    EXPECT_LT(frame.CountDark(0, 0, frame.width, 40), frame.width * 40) << "with light text on it";
    // Loading without the additive mode replaces what is there, and the same pixel must return to
    // exactly its earlier colour.
    scenes.LoadScene("Empty");
    world.Frames(2);
    EXPECT_TRUE(scenes.LoadErrors().empty());
    EXPECT_EQ(band(), empty);
}

// The control a menu's focus is on has a bright frame from the start; a pointer press takes it away
// and a menu key brings it back.
TEST(Display, TheFocusedControlHasAFrameUntilAPointerPress) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Canvas
    components: [{type: UILayer, scaleMode: ConstantPixelSize}, {type: Menu}]
    children:
      - name: Play
        components:
          - {type: UIRect, sizeDelta: [100, 40]}
          - {type: Image, color: [0, 0, 1, 1]}
          - {type: Button}
)");
    // The button is 40 high and centred, so it ends 20 pixels above the middle. The sample at 22
    // is 2 pixels outside it, where the frame is drawn but the button is not.
    const auto edge = [&] {
        const test::Frame frame = display.Last();
        return frame.At(frame.width / 2, frame.height / 2 - 22);  // just above the button
    };
    world.Frames(2);
    const test::Rgb framed = edge();
    // Strong red with little blue can be neither the blue button nor the sky, so this pixel
    // belongs to the frame.
    EXPECT_GT(framed.r, 200);
    EXPECT_LT(framed.b, 100);
    engine::Input::Get().SetMouseButton(0, true);
    world.Frames(2);
    EXPECT_NE(edge(), framed);
    // The pointer is released first, so that the key is the only input that can bring the frame
    // back.
    engine::Input::Get().SetMouseButton(0, false);
    engine::Input::Get().PressButton("UiDown");
    world.Frames(2);
    EXPECT_EQ(edge(), framed);
}

TEST(Display, TheGamesQuitEndsTheWindowsLoop) {
    test::TestWorld world;
    test::OffscreenDisplay display(world.World());
    ASSERT_TRUE(display.Ok()) << display.Error();
    EXPECT_FALSE(display->QuitRequested());
    engine::Application::Quit();
    // No frame is run between the two calls, so the request is visible at once. The display is
    // still whole at this point: quitting only raises a request that its loop can ask about.
    EXPECT_TRUE(display->QuitRequested());
}

}  // namespace
