/*
 * Counts down by frame time and refreshes the text each frame. StartTimer both starts and stops
 * the countdown, and Update calls it to stop when the time is up.
 */
#include "game/core/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/ui/TextField.h"
#include "game/frontend/SettingsPanel.h"

void Timer::Update() {
    if (!timerIsRunning) return;
    // The frame that brings the time to zero or below still returns here; the end is handled in
    // the next Update.
    if (timeRemaining > 0) {
        timeRemaining -= engine::Time::DeltaTime();
        DisplayTime(timeRemaining);
        return;
    }
    engine::Log::Info("Time has run out!");
    timeRemaining = 0;
    // Stopping comes before the end list, so a list that calls StartTimer(true) leaves the timer
    // running.
    StartTimer(false);
    // In relaxed play (the default) the time running out fails nothing: the level goes on.
    if (SettingsPanel::RelaxedPlay()) {
        engine::Log::Info("Relaxed play: the level goes on");
        return;
    }
    if (!OnTimerEndEvents.Empty()) OnTimerEndEvents.Invoke();
}

void Timer::StartTimer(bool state) {
    // Stopping resets the time as well, so a stopped timer holds TotalTime, not zero.
    timeRemaining = TotalTime;
    if (timeText) {
        timeText->gameObject()->SetActive(state);
        // The text's parent is switched along with it, which also affects anything else under that
        // parent.
        if (engine::Transform* parent = timeText->transform()->Parent())
            parent->gameObject()->SetActive(state);
    }
    timerIsRunning = state;
}

void Timer::DisplayTime(float timeToDisplay) {
    if (timeText) timeText->text = Format(timeToDisplay);
}

std::string Timer::Format(float timeToDisplay) {
    // The added second makes rounding down show the second in progress: 9.5 becomes 10.5 and shows
    // 00:10, and 125 becomes 126 and shows 02:06.
    const float t = timeToDisplay + 1;
    // Saturating: a remaining time beyond the int range of minutes (or NaN) still formats.
    const int minutes = engine::FloorToInt(t / 60);
    const int seconds = engine::FloorToInt(std::fmod(t, 60.0f));
    char text[16];
    // A ten-digit minute count still fits the buffer; snprintf cuts off anything longer.
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void Timer::Register(engine::Registry& r) {
    r.Component<Timer>("Timer")
        .Field("TotalTime", &Timer::TotalTime)
        .Field("timeRemaining", &Timer::timeRemaining, engine::kRuntime)
        .Field("timerIsRunning", &Timer::timerIsRunning, engine::kRuntime)
        .Field("timeText", &Timer::timeText)
        .Field("OnTimerEndEvents", &Timer::OnTimerEndEvents)
        .Op("StartTimer", &Timer::StartTimer)
        .Op("DisplayTime", &Timer::DisplayTime);
}
