// The picture puzzle: pieces that follow the pointer and snap into place, the scatter, and the
// celebration and next letter after a solved puzzle.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"
#include "game/minigames/PuzzleManager.h"
#include "game/minigames/PuzzlePanel.h"
#include "game/minigames/PuzzlePiece.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/minigames/LearningTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// `panels` letters' puzzles of two pieces each, solved side by side at x = -60 and 60, and as many
// celebrations.
std::string PuzzleScene(int panels, bool praise = true) {
    // Three texts grow together, one piece per letter: the manager's references, the panels
    // themselves and the celebrations. Two panels give references to puzzle/A and puzzle/B,
    // separated by a comma.
    std::string list, children, celebrations;
    for (int i = 0; i < panels; ++i) {
        const char l = static_cast<char>('A' + i);
        list += fmt::format("{}{{ref: puzzle/{}, component: PuzzlePanel}}", i ? ", " : "", l);
        // The letter is used many times through {0}. The leading spaces are part of the scene
        // text: they place the panel under the manager's children. Panels begin inactive, so one
        // that shows up was opened by the manager.
        children += fmt::format(R"(          - name: {0}
            id: p{0}
            active: false
            components:
              - {{type: UIRect, sizeDelta: [220, 100]}}
              - {{type: PuzzlePanel, posisiPieces: [{{ref: p{0}/Left, component: PuzzlePiece}}, {{ref: p{0}/Right, component: PuzzlePiece}}]}}
            children:
              - {{name: Left, components: [{{type: UIRect}}, {{type: Image}}, {{type: PuzzlePiece, posisiAwal: [-60, 0, 0], puzzlePanel: {{ref: p{0}, component: PuzzlePanel}}}}]}}
              - {{name: Right, components: [{{type: UIRect}}, {{type: Image}}, {{type: PuzzlePiece, posisiAwal: [60, 0, 0], puzzlePanel: {{ref: p{0}, component: PuzzlePanel}}}}]}}
)",
                                l);
        celebrations += fmt::format("              - {{name: {}, active: false}}\n", l);
    }
    // Without praise the list comes out as compliSound: [], which is the case the warning test
    // needs.
    return fmt::format(R"(scene: Test
objects:
  - name: Canvas
    components: [{{type: UILayer, scaleMode: ConstantPixelSize}}]
    children:
      - name: Puzzle
        id: puzzle
        components:
          - type: PuzzleManager
            puzzlePanels: [{}]
            Particles: {{ref: puzzle/Particles}}
            beginSound: {{asset: learn/begin}}
            cringSound: {{asset: learn/cring}}
            compliSound: [{}]
            mockSound: {{asset: learn/mock}}
            ForParticlesAlphabetParent: {{ref: puzzle/Celebrations}}
            Mom: {{ref: puzzle/Mom, component: AnimationController}}
        children:
{}          - {{name: Particles, active: false}}
          - {{name: Mom, components: [{{type: AnimationController, controller: {{asset: anim/presenter}}}}]}}
          - name: Celebrations
            children:
{}
)",
                       list, praise ? "{asset: learn/well_done}, {asset: learn/great}" : "", children,
                       celebrations);
}

// Start prepares everything a test needs; from then on `completions` counts the manager's
// OnComplete calls. A test moves pieces by real drags through DragHome, or by handing a drop event
// directly to a piece.
class PuzzleTest : public test::UiTest {
  protected:
    // The letter is set after the reset, which puts it back to 0, and before Load, since the
    // manager opens that letter's panel on starting. The tones also come before Load because the
    // scene names them as assets.
    void Start(int panels, int letter = 0, bool praise = true) {
        test::ResetLearningState();
        GameParent::alphabetIndex = letter;
        test::AddLearnClips({"begin", "cring", "mock", "well_done", "great"});
        Load(PuzzleScene(panels, praise));
        world.RunFrames(1);
        manager = engine::FindObjectOfType<PuzzleManager>();
        manager->OnComplete.AddListener([this] { ++completions; });
    }
    // The panel has to be the one showing, as Find returns nothing for a hidden object.
    static PuzzlePiece* Piece(const std::string& path) {
        return GameObject::Find("Canvas/Puzzle/" + path)->GetComponent<PuzzlePiece>();
    }
    // The screen point of a position in a panel (the panels sit at the screen's centre, one unit a pixel).
    static engine::Vector2 Screen(Vector3 local) { return {640 + local.x, 360 + local.y}; }
    // The layout is brought up to date first, because the drag begins at the piece's current
    // centre and the scatter may just have moved it. It ends exactly on posisiAwal, well inside
    // the snap distance.
    void DragHome(PuzzlePiece* piece) {
        engine::UiSystem::Get().LayOut();
        Drag(engine::UIRect::WorldCenterOf(*piece->transform()).ToVector2(), Screen(piece->posisiAwal));
    }
    // Either of the two sounds may be chosen as praise, so only their sum can be expected.
    static int Praised() { return test::TimesPlayed("well_done") + test::TimesPlayed("great"); }

    PuzzleManager* manager = nullptr;
    int completions = 0;
};

TEST_F(PuzzleTest, ReleasedCloserThanTheSnapDistanceThePieceSitsInItsPlace) {
    Start(1);
    PuzzlePiece* left = Piece("A/Left");
    struct Case {
        float offset;
        bool snaps;
    };
    // The limit itself does not snap: 49 does and 50 doesn't. The negative offset shows that the
    // distance counts and not its sign.
    for (const Case c : {Case{49, true}, Case{50, false}, Case{-49.5f, true}}) {
        SCOPED_TRACE(c.offset);
        // Far from both possible results, so the position checked below has to come from this
        // drop.
        left->transform()->SetLocalPosition({300, 150, 0});
        // Sounds add up over the cases, so each one compares against the count before its own
        // drop.
        const int mocks = test::TimesPlayed("mock");
        engine::PointerEvent drop;
        drop.position = Screen(left->posisiAwal + Vector3{c.offset, 0, 0});
        drop.dragged = left->gameObject();
        // With a zero pivot, a piece that does not snap is expected exactly at the drop point.
        left->pivot = {};
        left->OnDropReceived(drop);
        const Vector3 expected = c.snaps ? left->posisiAwal : left->posisiAwal + Vector3{c.offset, 0, 0};
        EXPECT_NEAR((left->transform()->LocalPosition() - expected).Magnitude(), 0, 1e-3f);
        EXPECT_EQ(left->isInPlace(), c.snaps);
        EXPECT_EQ(test::TimesPlayed("mock") - mocks, c.snaps ? 0 : 1);
    }
    // Being in place has a much tighter limit than snapping: 0.99 units away still counts, 1 unit
    // no longer does.
    left->transform()->SetLocalPosition(left->posisiAwal + Vector3{0.99f, 0, 0});
    EXPECT_TRUE(left->isInPlace());
    left->transform()->SetLocalPosition(left->posisiAwal + Vector3{1, 0, 0});
    EXPECT_FALSE(left->isInPlace());
}

TEST_F(PuzzleTest, ASolvedPuzzleLocksCelebratesAtOnceAndShowsTheNextLetterASecondLater) {
    Start(2);
    EXPECT_EQ(test::TimesPlayed("begin"), 1);
    EXPECT_TRUE(GameObject::Find("Canvas/Puzzle/A"));
    EXPECT_FALSE(GameObject::Find("Canvas/Puzzle/B"));
    auto* mom = GameObject::Find("Canvas/Puzzle/Mom")->GetComponent<engine::AnimationController>();
    PuzzlePiece* left = Piece("A/Left");
    PuzzlePiece* right = Piece("A/Right");
    DragHome(left);
    EXPECT_TRUE(left->isInPlace());
    // One piece at home isn't enough; the chime waits for the last one.
    EXPECT_EQ(test::TimesPlayed("cring"), 0);
    DragHome(right);
    // Taken right after the drag that solves the puzzle, so comparing it with the chime's time
    // shows there is no delay between them.
    const double solved = engine::Time::GameTime();
    EXPECT_EQ(test::TimesPlayed("cring"), 1);
    EXPECT_NEAR(test::PlayTimes("cring")[0], solved, 0.001) << "at once";
    EXPECT_FALSE(left->isInteractable);
    EXPECT_FALSE(right->isInteractable);
    EXPECT_TRUE(mom->GetBool("Clap"));
    EXPECT_TRUE(GameObject::Find("Canvas/Puzzle/Particles"));
    EXPECT_TRUE(GameObject::Find("Canvas/Puzzle/Celebrations/A"));
    // The solved panel disappears in the same step in which its celebration appears, so the two
    // never overlap.
    EXPECT_FALSE(GameObject::Find("Canvas/Puzzle/A"));
    EXPECT_EQ(Praised(), 0);

    // Just past the one second the celebration lasts. By then the praise has played, the clapping
    // has ended and the next panel is open.
    world.RunSeconds(1.05);
    EXPECT_EQ(Praised(), 1);
    EXPECT_FALSE(GameObject::Find("Canvas/Puzzle/Celebrations/A"));
    EXPECT_FALSE(mom->GetBool("Clap"));
    EXPECT_EQ(GameParent::alphabetIndex, 1);
    ASSERT_TRUE(GameObject::Find("Canvas/Puzzle/B"));
    EXPECT_FALSE(Piece("B/Left")->isInPlace()) << "scattered";
    EXPECT_TRUE(Piece("B/Left")->isInteractable);
    EXPECT_TRUE(GameObject::Find("Canvas/Puzzle/Particles")) << "the effect stays on";
}

TEST_F(PuzzleTest, SolvingZCompletesAfterTheCelebrationAndShowsZAgainUnsolved) {
    // Index 25 is Z, and it takes 26 panels for Z to have one.
    Start(26, 25);
    DragHome(Piece("Z/Left"));
    DragHome(Piece("Z/Right"));
    // After 0.9 s the celebration is still running, and after 1.1 s in total it is over, so
    // completion has to fall in between.
    world.RunSeconds(0.9);
    EXPECT_EQ(completions, 0);
    world.RunSeconds(0.2);
    EXPECT_EQ(completions, 1);
    // Z is the last letter: the index stays at 25 instead of moving on to 26, and the same panel
    // opens again.
    EXPECT_EQ(GameParent::alphabetIndex, 25);
    ASSERT_TRUE(GameObject::Find("Canvas/Puzzle/Z"));
    EXPECT_TRUE(Piece("Z/Left")->isInteractable);
    // One piece might land on its own place by chance, so the check only demands that they are not
    // both home.
    EXPECT_FALSE(Piece("Z/Left")->isInPlace() && Piece("Z/Right")->isInPlace());
}

TEST_F(PuzzleTest, ScatteredPiecesLandOnWholeUnitsInsideTheScatterArea) {
    Start(1);
    GameObject* panel = GameObject::Find("Canvas/Puzzle/A");
    float lowX = 0, highX = 0, lowY = 0, highY = 0;
    // Switching the panel off and on scatters its pieces again, so 300 rounds of two pieces give
    // 600 positions.
    for (int i = 0; i < 300; ++i) {
        panel->SetActive(false);
        panel->SetActive(true);
        for (const char* piece : {"A/Left", "A/Right"}) {
            const Vector3 p = Piece(piece)->transform()->LocalPosition();
            ASSERT_EQ(p.x, std::floor(p.x));
            ASSERT_EQ(p.y, std::floor(p.y));
            // The extremes start at 0, which lies inside the area, and can only widen from there.
            lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
            lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
        }
    }
    // The lower bounds belong to the area and the upper ones don't: x runs from -500 up to but not
    // including 500, y likewise from -200 to 200.
    EXPECT_GE(lowX, -500);
    EXPECT_LT(highX, 500);
    EXPECT_GE(lowY, -200);
    EXPECT_LT(highY, 200);
    // Guards against a scatter that keeps to the middle: among 600 positions some have to come
    // within 50 units of the left and the top edge.
    EXPECT_LT(lowX, -450);
    EXPECT_GT(highY, 150);
}

TEST_F(PuzzleTest, MissingPanelsCelebrationsAndPraiseWarnWithoutStoppingTheGame) {
    // Letter 5 is F, but only A and B have panels, so nothing opens at the start.
    Start(2, 5, false);
    EXPECT_TRUE(tw.Log().Contains("puzzlePanels has no entry for F (2 entries)"));
    // Choosing B and calling InitAlphabets has to bring the game back to a panel that exists.
    // Solving it then plays no praise, yet the letter still advances to C, which again has no
    // panel.
    GameParent::alphabetIndex = 1;
    manager->InitAlphabets();
    DragHome(Piece("B/Left"));
    DragHome(Piece("B/Right"));
    world.RunSeconds(1.1);
    EXPECT_TRUE(tw.Log().Contains("the puzzle has no praise sounds (compliSound is empty)"));
    EXPECT_EQ(GameParent::alphabetIndex, 2);
    EXPECT_TRUE(tw.Log().Contains("puzzlePanels has no entry for C (2 entries)"));
}

}  // namespace
