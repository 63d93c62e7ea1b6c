/*
 * Runs one join-the-dots picture: the dots are numbered and lettered once, while their status and
 * the counter currentID are reset each time the picture is enabled. A tapped DotBehaviour calls
 * createLine, which accepts the tap when the dot's dot_ID equals currentID, lays the line and
 * moves the counter on. Sounds and the finish are passed to the DotSequenceManager in `parent`.
 * Because currentID is static, two pictures enabled at once would share one count; the manager
 * hides them all before it shows one.
 */
#include "game/minigames/DotParent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIRect.h"
#include "game/minigames/DotBehaviour.h"
#include "game/minigames/DotSequenceManager.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/GameParent.h"

namespace {
constexpr float kLineHeight = 5;
}

void DotParent::OnEnable() {
    // Has to come before the loop below, which walks the dotList that SetUp fills. As it runs
    // once, a picture shown again keeps its letters.
    if (!setUp_) SetUp();
    // A picture shown again starts afresh: its lines were removed, and the next dot to tap is its second.
    currentID = 1;
    for (size_t i = 0; i < dotList.size(); ++i)
        if (dotList[i]) dotList[i]->status = i == 0 ? DotStatus::isFull : DotStatus::isFree;
}

void DotParent::SetUp() {
    setUp_ = true;
    dotList.clear();
    int k = 0;
    for (engine::Transform* child : transform()->Children()) {
        auto* dot = child->gameObject()->GetComponent<DotBehaviour>();
        // A child without a DotBehaviour takes no number, so dot_ID stays equal to the dot's index
        // in dotList. createLine relies on that to find the dot before.
        if (!dot) continue;
        dot->dot_ID = k;
        dot->parent = this;
        child->gameObject()->SetName(fmt::format("Dot {}", k + 1));
        if (engine::TextField* label = Lume::FirstChildText(dot)) label->SetText(std::to_string(k + 1));
        dotList.emplace_back(dot);
        ++k;
    }
    setAlph();
}

// A picture of n dots shows n letters in a row, from a start that leaves room for all of them before Z;
// with more dots than that the letters start at A and the dots beyond Z keep their numbers.
void DotParent::setAlph() {
    // Range leaves out its upper bound: five dots draw a start from 0 to 20, so the last letter is
    // at most Y (20 + 4 = 24). With 26 dots the range would be empty, which is why that count
    // already takes the first branch.
    const int count = static_cast<int>(dotList.size());
    int start = 0;
    if (count >= GameParent::kLetterCount)
        engine::Log::Warningf("{}: {} dots, more than the {} that letters can label from a random start; they are "
                              "labelled from A",
                              gameObject()->Path(), count, GameParent::kLetterCount - 1);
    else
        start = engine::Random::Shared().Range(0, GameParent::kLetterCount - count);
    for (int i = 0; i < count && start + i < GameParent::kLetterCount; ++i)
        if (engine::TextField* label = Lume::FirstChildText(dotList[static_cast<size_t>(i)].Get()))
            label->SetText(std::string(1, GameParent::alphabet[static_cast<size_t>(start + i)]));
}

void DotParent::createLine(DotBehaviour* dot) {
    if (!dot) return;
    // A dot already joined, or one further along, fails this test and gets the wrong sound. The
    // bounds on dot_ID keep the index dot_ID - 1 inside dotList.
    if (dot->dot_ID == currentID && dot->status == DotStatus::isFree && dot->dot_ID > 0 &&
        dot->dot_ID <= static_cast<int>(dotList.size())) {
        DotBehaviour* prev = dotList[static_cast<size_t>(dot->dot_ID - 1)].Get();
        const engine::Vector3 to = dot->transform()->Position();
        if (prev && lineConnector && lineParent) {
            engine::GameObject* line = engine::Resources::Instantiate(lineConnector->gameObject(), lineParent.Get());
            line->SetName(fmt::format("Line from {} to {}", prev->dot_ID, dot->dot_ID));
            engine::Transform* t = line->transform();
            t->SetLocalScale(engine::Vector3::One());
            t->SetPosition(prev->transform()->Position());
            // The line starts at the dot before and turns about its pivot there, so its width
            // alone carries it to the tapped dot.
            t->SetEulerAngles({0, 0, prev->getAngle(to)});
            // The distance is on the screen; the rectangle is in canvas units.
            if (auto* rect = line->GetComponent<engine::UIRect>())
                rect->SetSize({prev->getDistanceTo(to) / t->LossyScale().x, kLineHeight});
            line->SetActive(true);
        } else {
            engine::Log::Warningf("{}: no line template or line parent to join the dots with", gameObject()->Path());
        }
        // Reached without a line template too, so the child can go on tapping when no line can be
        // drawn.
        dot->status = DotStatus::isFull;
        ++currentID;
        if (parent) parent->PlayDotSound();
    } else if (parent) {
        parent->playSound(false);
    }
    if (currentID == transform()->ChildCount() && parent) parent->correctAnswer();
}

void DotParent::Register(engine::Registry& r) {
    r.Component<DotParent>("DotParent")
        .Property<int>(
            "currentID", [](const DotParent&) { return currentID; }, nullptr, engine::kRuntime)
        .Field("parentList_id", &DotParent::parentList_id, engine::kRuntime)
        .Field("lineConnector", &DotParent::lineConnector)
        .Field("lineParent", &DotParent::lineParent, engine::kRuntime)
        .Field("parent", &DotParent::parent)
        .Field("dotList", &DotParent::dotList, engine::kRuntime)
        .Op("setAlph", &DotParent::setAlph);
}
