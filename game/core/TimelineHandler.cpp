#include "game/core/TimelineHandler.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ik/GroundingIK.h"
#include "engine/math/Quaternion.h"
#include "game/core/TimelineManager.h"

void TimelineHandler::Register(engine::Registry& r) {
    r.Component<TimelineHandler>("TimelineHandler")
        .Field("m_Character", &TimelineHandler::m_Character)
        .Field("m_Controller", &TimelineHandler::m_Controller, engine::kRuntime)
        .Field("m_Animator", &TimelineHandler::m_Animator, engine::kRuntime)
        .Field("m_Grounder", &TimelineHandler::m_Grounder, engine::kRuntime)
        .Field("m_TimelineManager", &TimelineHandler::m_TimelineManager, engine::kRuntime)
        .Field("isInit", &TimelineHandler::isInit, engine::kRuntime)
        .Op("Init", &TimelineHandler::Init)
        .Op("IsTimeLine", &TimelineHandler::IsTimeLine);
}

void TimelineHandler::Init() {
    m_Animator = gameObject()->GetComponent<engine::AnimationController>();
    m_Controller = m_Animator ? m_Animator->controller : nullptr;
    m_Grounder = gameObject()->GetComponent<engine::GroundingIK>();
    m_TimelineManager = Lume::TimelineManager::Instance();
    isInit = true;
}

// Handing the model over twice keeps it with the cut-scene. This object's own animation controller is
// off while the model is away, since its bones left with the model (shown again or still shown during
// the cut-scene, it would look for them and find none); taking the model back re-activates this object
// so that controller binds to the model again.
void TimelineHandler::IsTimeLine(bool timeline) {
    if (!m_Character) return;
    if (!isInit) Init();
    engine::Transform* model = m_Character->transform();
    engine::AnimationController* own = m_Animator.Get();
    if (timeline) {
        if (own) own->SetEnabled(false);
        if (model->Parent()) model->SetParent(nullptr, true);
        return;
    }
    gameObject()->SetActive(false);
    model->SetParent(transform(), true);
    model->SetAsFirstSibling();
    if (own) own->SetEnabled(true);
    gameObject()->SetActive(true);
}

void TimelineHandler::LateUpdate() {
    if (!isInit || !m_Character) return;
    engine::Transform* model = m_Character->transform();
    Lume::TimelineManager* manager = m_TimelineManager.Get();
    if (manager && manager->IsTimelinePlaying) {
        transform()->SetPositionAndRotation(model->Position(), model->Rotation());
    } else if (model->Parent() != transform()) {
        model->SetLocalPosition({});
        engine::Quaternion local = model->LocalRotation();
        local.y = 0;
        model->SetLocalRotation(local);
    }
}
