/*
 * Lists a quiz word's fields for the registry; QuizManager builds its questions from such records,
 * held in its quizList.
 */
#include "game/minigames/QuizAlphabet.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"

void QuizAlphabet::Register(engine::Registry& r) {
    r.Record<QuizAlphabet>("QuizAlphabet")
        .Field("name", &QuizAlphabet::name)
        .Field("wordCount", &QuizAlphabet::wordCount)
        .Field("objectImage", &QuizAlphabet::objectImage)
        .Field("naratorSound", &QuizAlphabet::naratorSound);
}
