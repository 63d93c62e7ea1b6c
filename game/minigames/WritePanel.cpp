#include "game/minigames/WritePanel.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/minigames/BezierSpline.h"
#include "game/minigames/WriteLine.h"
#include "game/minigames/WriteManager.h"

namespace {

// Turns a copy of the segment template into the segment from `from` to `to` (world points): its x axis
// points to `to` and its rectangle reaches it (the template's pivot is at the start of its x axis).
WriteLine* Segment(engine::GameObject* copy, engine::Vector3 from, engine::Vector3 to, int number) {
    copy->SetName(fmt::format("Segment {}", number));
    engine::Transform* t = copy->transform();
    t->SetLocalScale(engine::Vector3::One());
    t->SetPosition(from);
    const engine::Vector3 d = to - from;
    auto* line = copy->GetComponent<WriteLine>();
    if (engine::UIRect* rect = line->rectTransform())
        rect->SetSize({d.Magnitude() / t->LossyScale().x, 0});
    t->SetLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * engine::kRad2Deg + 90});
    if (line->lineRef) line->lineRef->gameObject()->SetActive(false);
    copy->SetActive(true);
    return line;
}

}  // namespace

void WritePanel::InitLines() {
    lines.clear();
    WriteManager* manager = writeManager.Get();
    if (!manager || !manager->writeLine || !manager->parentForLines ||
        !manager->writeLine->GetComponent<WriteLine>()) {
        engine::Log::Warningf("{}: the panel needs its WriteManager with a WriteLine template and parentForLines",
                              gameObject()->Path());
        return;
    }
    std::vector<BezierSpline*> strokes;
    size_t count = 0;
    for (BezierSpline* spline : gameObject()->GetComponentsInChildren<BezierSpline>(true)) {
        if (spline->frequency <= 0) continue;
        if (!spline->HasCurve()) {
            engine::Log::Warningf("{}: the stroke has {} control points, fewer than a curve needs; it is skipped",
                                  spline->gameObject()->Path(), spline->points.size());
            continue;
        }
        strokes.push_back(spline);
        count += static_cast<size_t>(spline->frequency);
    }
    // All copies at once: the template is read once rather than once a segment.
    const std::vector<engine::GameObject*> copies =
        engine::Resources::Instantiate(manager->writeLine->gameObject(), manager->parentForLines.Get(), count);
    WriteLine* previous = nullptr;
    for (BezierSpline* spline : strokes) {
        // A stroke that does not close gets a point at each end, the last with a segment of no length.
        float a = static_cast<float>(spline->frequency);
        if (!spline->Loop() && std::abs(a - 1) >= engine::kEpsilon) a = a - 1;
        for (int j = 0; j < spline->frequency && lines.size() < copies.size(); ++j) {
            WriteLine* q = Segment(copies[lines.size()], spline->GetPoint(static_cast<float>(j) / a),
                                   spline->GetPoint(static_cast<float>(j + 1) / a), static_cast<int>(lines.size()));
            q->isSparate = j == 0;
            if (previous) previous->nextArea = q->gameObject();
            lines.emplace_back(q);
            previous = q;
        }
    }
    if (lines.empty()) engine::Log::Warningf("{}: the panel has no stroke to trace", gameObject()->Path());
}

void WritePanel::Register(engine::Registry& r) {
    r.Component<WritePanel>("WritePanel")
        .Field("writeManager", &WritePanel::writeManager)
        .Field("lines", &WritePanel::lines, engine::kRuntime)
        .Op("InitLines", &WritePanel::InitLines);
}
