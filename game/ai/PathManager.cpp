/*
 * Draws a navigation route as a line object, fades its material and can lead a trail object along
 * it. FindPath and AssignPath both go through Draw, which replaces the line object and refills
 * corners, and then start Fade. Trail runs beside Fade and calls Draw again after each step, so
 * both the line object and the corners can change between two frames. canFindPath is the gate: a
 * request closes it and the end of Fade opens it.
 */
#include "game/ai/PathManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/nav/NavMesh.h"
#include "game/ai/PathTarget.h"

namespace {

constexpr float kFadeStep = 0.05f;        // alpha per step, and seconds between steps
constexpr float kTrailCornerReach = 1.0f;  // m from a corner where the trail turns to the next

}  // namespace

void PathManager::Register(engine::Registry& r) {
    using P = PathManager;
    // AssignPath is overloaded, so the cast below picks the version without arguments for the
    // event lists.
    r.Component<P>("PathManager")
        .Field("m_PlayerNode", &P::m_PlayerNode)
        .Field("m_TargetNode", &P::m_TargetNode)
        .Field("pathOffset", &P::pathOffset)
        .Field("pathWidth", &P::pathWidth)
        .Field("pathTime", &P::pathTime)
        .Field("pathAlpha", &P::pathAlpha)
        .Field("followSpeed", &P::followSpeed)
        .Field("GradientColor", &P::GradientColor)
        .Field("pathMaterial", &P::pathMaterial)
        .Field("textreMode", &P::textreMode)
        .Field("hasFollowTrail", &P::hasFollowTrail)
        .Field("followObject", &P::followObject)
        .Field("corners", &P::corners, engine::kRuntime)
        .Field("path", &P::path, engine::kRuntime)
        .Field("pathLine", &P::pathLine, engine::kRuntime)
        .Field("canFindPath", &P::canFindPath, engine::kRuntime)
        .Field("pathTrail", &P::pathTrail, engine::kRuntime)
        .Field("pathtargets", &P::pathtargets, engine::kRuntime)
        .Op("FindPath", &P::FindPath)
        .Op("AssignPath", static_cast<void (P::*)()>(&P::AssignPath))
        .Op("DeletePath", &P::DeletePath)
        .Op("InitPath", &P::InitPath);
}

void PathManager::Start() { InitPath(); }

// The ribbon lies flat on the ground: its width is in its own plane, turned down onto the ground.
void PathManager::InitPath() {
    // Creates a new line object on each call and overwrites pathLine, so an existing line has to
    // go through DeletePath first, as Draw does.
    engine::GameObject* line = engine::GameObject::Create("PathLine");
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    renderer->material = pathMaterial;
    renderer->textureMode = textreMode;
    renderer->alignment = engine::LineAlignment::TransformZ;
    line->transform()->Rotate({90, 0, 0});
    pathLine = renderer;
    engine::GameObject* trail = followObject.Get();
    pathTrail = trail ? trail->GetComponentInChildren<engine::ParticleEffect>(true) : nullptr;
}

// Clearing the reference makes a second call harmless, and Draw can build the replacement at once.
void PathManager::DeletePath() {
    if (engine::LineRenderer* line = pathLine.Get()) engine::Object::DestroyImmediate(line->gameObject());
    pathLine = nullptr;
}

void PathManager::FindPath() {
    if (!canFindPath) return;
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (!player) {
        engine::Log::Error("No Player TAG Found");
        return;
    }
    // The list is gathered anew for each request, since the active destination may have changed
    // since the last one.
    pathtargets.clear();
    for (PathTarget* t : engine::FindObjectsOfType<PathTarget>()) pathtargets.emplace_back(t);
    if (pathtargets.empty()) {
        engine::Log::Error("No Path Found");
        return;
    }
    // Trail redraws from m_PlayerNode, so it has to be set before that routine starts.
    m_PlayerNode = player->transform();
    // Has to come before Trail, which gives up when corners holds fewer than two points.
    AssignPath(player->transform(), pathtargets.front()->transform());
    if (hasFollowTrail && followObject) StartRoutine(Trail());
    // Reached only once a route was requested; the early returns above leave the gate open, so the
    // player can ask again.
    canFindPath = false;
    if (engine::ParticleEffect* trail = pathTrail.Get()) trail->Play();
}

// Leaves canFindPath alone; FindPath and the overload without arguments close the gate themselves.
void PathManager::AssignPath(engine::Transform* source, engine::Transform* destination) {
    Draw(source, destination);
    StartRoutine(Fade());
}

void PathManager::AssignPath() {
    AssignPath(m_PlayerNode.Get(), m_TargetNode.Get());
    canFindPath = false;
    if (engine::ParticleEffect* trail = pathTrail.Get()) trail->Play();
}

// When an end is missing or the query fails, route_ keeps the previous route and that one is drawn
// again. The offset goes onto a fresh copy: with pathOffset 0.1, a corner at height 2 is drawn at
// 2.1 however often this runs.
void PathManager::Draw(engine::Transform* source, engine::Transform* destination) {
    DeletePath();
    InitPath();
    if (source && destination && engine::NavMesh::CalculatePath(source->Position(), destination->Position(), path))
        route_ = path.corners;
    corners = route_;
    for (engine::Vector3& c : corners) c.y += pathOffset;
    if (corners.size() < 2) engine::Log::Warning("PathManager: no route to draw (fewer than two corners)");
    // InitPath has just made this line, so the pointer is valid here; one fetched before the call
    // would point at the destroyed line.
    engine::LineRenderer* line = pathLine.Get();
    line->SetWidth(pathWidth);
    line->SetPositions(corners);
}

// The value is lowered in single precision and compared in double, which gives eleven steps from 0.5:
// 0.5, 0.45, ... 0.05 and 0.
engine::Routine PathManager::Fade() {
    // A missing material only skips the alpha changes; the waits still run, so the gate opens
    // again at the end.
    engine::Material* material = pathMaterial.Get();
    if (material) material->SetFloat("_Alpha", pathAlpha);
    co_await engine::WaitSeconds(pathTime);
    // With the defaults, 2 s of full display and eleven waits of 0.05 s make about 2.55 s before
    // the next request is taken.
    for (float alpha = pathAlpha; static_cast<double>(alpha) > -0.05;) {
        co_await engine::WaitSeconds(kFadeStep);
        if (material) material->SetFloat("_Alpha", alpha);
        alpha -= kFadeStep;
    }
    // The line object is not destroyed here; it stays, faded out, until the next Draw or
    // DeletePath.
    canFindPath = true;
}

// The ribbon is redrawn from the player's current position every frame until the trail object has
// passed the last corner; a route that changes under it ends the trail where it stands.
engine::Routine PathManager::Trail() {
    engine::GameObject* follow = followObject.Get();
    if (!follow || corners.size() < 2) co_return;
    // Corner 0 is the starting position, so the first corner to head for is 1.
    size_t index = 1;
    follow->transform()->SetPosition(corners.front());
    follow->SetActive(true);
    // Index 0 means the route is done: with three corners it goes 1, 2, then (2 + 1) % 3 = 0. The
    // size is tested as well because Draw may have left fewer corners.
    while (index != 0 && index < corners.size()) {
        engine::Transform* t = follow->transform();
        t->SetPosition(engine::MoveTowards(t->Position(), corners[index], followSpeed * engine::Time::DeltaTime()));
        if (engine::Distance(t->Position(), corners[index]) < kTrailCornerReach) index = (index + 1) % corners.size();
        PathTarget* first = pathtargets.empty() ? nullptr : pathtargets.front().Get();
        // The destination marker is gone, so there is nothing left to route to.
        if (!first) break;
        Draw(m_PlayerNode.Get(), first->transform());
        // Draw has just created a new line, so the gradient has to be set again after it.
        pathLine->colorGradient = GradientColor;
        co_await engine::NextFrame();
    }
    // Read again here because InitPath looks the effect up afresh on each redraw.
    if (engine::ParticleEffect* trail = pathTrail.Get()) trail->Stop();
}
