/*
 * Makes a letter and its list of words available to reflection as one record.
 */
#include "game/minigames/CorrectWords.h"

#include "engine/core/Reflect.h"

void CorrectWords::Register(engine::Registry& r) {
    r.Record<CorrectWords>("CorrectWords")
        .Field("alphabet", &CorrectWords::alphabet)
        .Field("correctWords", &CorrectWords::correctWords);
}
