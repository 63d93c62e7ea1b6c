/*
 * Raises an image's fill step by step in a routine started once from Start, provided an image is
 * set.
 */
#include "game/core/FillImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void FillImage::Start() {
    if (!image) {
        engine::Log::Errorf("{}: FillImage needs an image", gameObject()->Path());
        return;
    }
    StartRoutine(Fill());
}

engine::Routine FillImage::Fill() {
    while (image && image->FillAmount() <= 1) {
        // The step scales with frame time: FillAmount 0.5 at Speed 0.2 adds 0.002 in a 0.02 s
        // frame. With either factor at 0 the fill does not move.
        image->SetFillAmount(image->FillAmount() + FillAmount * Speed * engine::Time::DeltaTime());
        co_await engine::WaitSeconds(0.01);
    }
}

void FillImage::Register(engine::Registry& r) {
    r.Component<FillImage>("FillImage")
        .Field("image", &FillImage::image)
        .Field("FillAmount", &FillImage::FillAmount)
        .Field("Speed", &FillImage::Speed);
}
