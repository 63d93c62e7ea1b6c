/*
 * Gathers the registration of these types into one call, in two steps. First each type's own
 * Register adds it to the registry passed in; then the cut-scene clip types are paired with the
 * mixers that play them, through static calls that do not take that registry. A new component
 * needs a line in the first step, a new clip type a line in both.
 */
#include "game/vehicles/RegisterVehiclesTypes.h"

#include "engine/timeline/CutsceneTrackKinds.h"
#include "game/vehicles/BombTrigger.h"
#include "game/vehicles/CheckPoints.h"
#include "game/vehicles/CityActivator.h"
#include "game/vehicles/Door.h"
#include "game/vehicles/DragObject.h"
#include "game/vehicles/Dropper.h"
#include "game/vehicles/EngineController.h"
#include "game/vehicles/FollowPlayer.h"
#include "game/vehicles/PushWalk.h"
#include "game/vehicles/GenerateColliders.h"
#include "game/vehicles/GunMechanics.h"
#include "game/vehicles/HouseLookAt.h"
#include "game/vehicles/JetSkiController.h"
#include "game/vehicles/JetSkiPassenger.h"
#include "game/vehicles/LookAtCamera.h"
#include "game/vehicles/ManualLightBehavior.h"
#include "game/vehicles/MaterialEmissionBehaviour.h"
#include "game/vehicles/MouseOrbitController.h"
#include "game/vehicles/PeeGun.h"
#include "game/vehicles/PostProcessingBehaviour.h"
#include "game/vehicles/ShaderParameterSetter.h"
#include "game/vehicles/ShoppingCartDrive.h"
#include "game/vehicles/SkinMeshToMesh.h"
#include "game/vehicles/SubtitleBehaviour.h"
#include "game/vehicles/TransformTweenBehaviour.h"
#include "game/vehicles/UvScroll.h"
#include "game/vehicles/WorldToScreen.h"

namespace game {

void RegisterVehiclesTypes(engine::Registry& registry) {
    JetSkiController::Register(registry);
    JetSkiPassenger::Register(registry);
    CheckPoints::Register(registry);
    ShoppingCartDrive::Register(registry);
    Assets::Scripts::Engine::EngineController::Register(registry);
    GunMechanics::Register(registry);
    PeeGun::Register(registry);
    BombTrigger::Register(registry);
    FollowPlayer::Register(registry);
    PushWalk::Register(registry);
    DragObject::Register(registry);
    Dropper::Register(registry);
    Door::Register(registry);
    CityActivator::Register(registry);
    HouseLookAt::Register(registry);
    WorldToScreen::Register(registry);
    LookAtCamera::Register(registry);
    GenerateColliders::Register(registry);
    SkinMeshToMesh::Register(registry);
    TransformTweenBehaviour::Register(registry);
    // Registered as an asset based on CutsceneClipBehaviour, not as a component, and its Register
    // names no mixer; the pairing is made below.
    PostProcessingBehaviour::Register(registry);
    SubtitleBehaviour::Register(registry);
    MaterialEmissionBehaviour::Register(registry);
    UvScroll::Register(registry);
    ManualLightBehavior::Register(registry);
    ShaderParameterSetter::Register(registry);
    MouseOrbitController::Register(registry);

    using engine::CutsceneTrackKinds;
    // The clip type and mixer on a line must belong together: PostProcessingMixer and
    // MaterialEmissionMixer static_cast the clips they receive to their own type, with no check
    // that would catch a wrong pairing. The track names leave off the Behaviour ending used in the
    // class names.
    CutsceneTrackKinds::Add<TransformTweenBehaviour, TransformTweenMixer>("TransformTween", false);
    CutsceneTrackKinds::Add<PostProcessingBehaviour, PostProcessingMixer>("PostProcessing", false);
    // The last argument differs by kind: Subtitle alone passes true.
    CutsceneTrackKinds::Add<SubtitleBehaviour, SubtitleMixer>("Subtitle", true);
    CutsceneTrackKinds::Add<MaterialEmissionBehaviour, MaterialEmissionMixer>("MaterialEmission", false);
}

}  // namespace game
