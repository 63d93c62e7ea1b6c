/*
 * Turns the object through one shared step, LookCam: lookOnlyOnAwake decides whether Start or
 * Update runs it.
 */
#include "game/vehicles/LookAtCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void LookAtCamera::Register(engine::Registry& r) {
    r.Component<LookAtCamera>("LookAtCamera")
        .Field("lookAtCamera", &LookAtCamera::lookAtCamera)
        .Field("lookOnlyOnAwake", &LookAtCamera::lookOnlyOnAwake)
        .Op("LookCam", &LookAtCamera::LookCam);
}

void LookAtCamera::Start() {
    // A camera set beforehand is kept. If this finds none, LookCam does nothing until the field is
    // set.
    if (!lookAtCamera) lookAtCamera = engine::Camera::Main();
    if (lookOnlyOnAwake) LookCam();
}

void LookAtCamera::Update() {
    if (!lookOnlyOnAwake) LookCam();
}

void LookAtCamera::LookCam() {
    if (lookAtCamera) transform()->LookAt(lookAtCamera->transform()->Position());
}
