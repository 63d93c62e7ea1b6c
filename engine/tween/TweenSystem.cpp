/*
 * Advances a world's enabled tweens and its code-started typings once per frame. Tweens join and
 * leave through Add and Remove as they are enabled and disabled; the phase callback registered in
 * the constructor runs Tick, which moves the tweens first and the typings after them. A typing
 * stays listed until Show reports it finished.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextField.h"

namespace engine {

TweenSystem::TweenSystem(World& world) {
    world.AddPhase(FrameWork::Tweens, [this] { Tick(); });
}

TweenSystem& TweenSystem::Get() {
    return World::Current().Service<TweenSystem>();
}

// Adding a tween twice has no effect, so it is not advanced twice in a frame.
void TweenSystem::Add(Tween* tween) {
    if (std::find(tweens_.begin(), tweens_.end(), tween) == tweens_.end()) tweens_.push_back(tween);
}

void TweenSystem::Remove(Tween* tween) {
    tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), tween), tweens_.end());
}

std::vector<Ref<Tween>> TweenSystem::Enabled() const {
    return {tweens_.begin(), tweens_.end()};
}

void TweenSystem::TypeText(TextField& field, std::string text, float duration) {
    typings_.erase(
        std::remove_if(typings_.begin(), typings_.end(), [&](const Typing& t) { return t.field == &field; }),
        typings_.end());
    Typing typing{&field, std::move(text), duration, 0};
    // Showing at once empties the field within this call. A duration of 0 or less, or a text with
    // no visible characters, finishes here and is never listed.
    if (!Show(typing)) typings_.push_back(std::move(typing));
}

bool TweenSystem::IsTyping(const TextField& field) const {
    return std::any_of(typings_.begin(), typings_.end(), [&](const Typing& t) { return t.field == &field; });
}

bool TweenSystem::Show(const Typing& typing) {
    TextField* field = typing.field.Get();
    // A field that is gone counts as finished, so its typing is dropped.
    if (!field) return true;
    const size_t length = VisibleLength(typing.text);
    const double fraction = typing.duration > 0 ? typing.elapsed / typing.duration : 1;
    // Capped because elapsed can run past the duration. 20 visible characters over 2 s show 5
    // after 0.5 s.
    const size_t shown =
        std::min(length, static_cast<size_t>(std::floor(fraction * static_cast<double>(length))));
    field->text = TypedPrefix(typing.text, shown);
    return shown == length;
}

// A tween may enable, disable or destroy others from its onComplete list; each is looked up again.
void TweenSystem::Tick() {
    // Tweens enabled during this loop are not in the copy and first advance in the next frame.
    for (const Ref<Tween>& tween : Enabled())
        if (Tween* t = tween.Get(); t && std::find(tweens_.begin(), tweens_.end(), t) != tweens_.end())
            t->Advance();
    const float delta = Time::DeltaTime();
    for (Typing& typing : typings_) typing.elapsed += delta;
    // The test itself writes each field's text; finished typings are removed after their full text
    // is written.
    typings_.erase(std::remove_if(typings_.begin(), typings_.end(), [](const Typing& t) { return Show(t); }),
                   typings_.end());
}

}  // namespace engine
