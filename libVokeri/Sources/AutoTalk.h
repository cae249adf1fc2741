#pragma once
#include "AudioLevel.h"
#include "AutoTalkInfo.h"
#include "someTimer.h"

#include <atomic>

namespace Vokeri
{
class Settings;

// Voice activation: starts and ends a talk by the loudness of the microphone, as if
// the user pressed and released the talk button. The audio thread feeds the meter with
// every raw microphone block; the engine thread asks the triggers after each engine
// step. The holds last twice the configured times (with the defaults the microphone
// must stay quiet for 1.0 s before the talk ends).
//
// Threads: Process, the triggers and the timers belong to the engine thread. Reset
// (audio thread) and Enable (UI or engine thread) only leave a request that the engine
// thread carries out at its next trigger; the settings and the level are atomics.
class AutoTalk
{
public:
    AutoTalk(Settings& settings, const AudioClock* clock);

    // UI thread: the five "private.autotalk.*" settings, registered with their defaults.
    void ReadSettings();
    void WriteSettings();
    void Read(AutoTalkInfo& info) const;
    void Apply(const AutoTalkInfo& info);

    // The meter the audio path feeds (audio thread), and its rate (set-up time).
    AudioLevel& Meter() { return meter; }
    float GetLevel() const { return level.load(std::memory_order_relaxed); }

    // Engine thread.
    void Process();
    bool TriggerActivated();
    bool TriggerDeactivated();

    // Audio thread: listening cancels any pending activation.
    void Reset();
    // Whether talking is allowed on the channel; a changed value resets voice
    // activation and, when allowed again, holds triggers off for 0.4 s.
    void Enable(bool permitted);

private:
    bool Trigger(bool wantActive);
    void ApplyRequests();
    void Clear();

    Settings& settings;
    AudioLevel meter;
    // Engine thread only.
    someTimer hold;
    someTimer guard;
    bool active = false;
    bool permitted = true;

    // Written by the UI thread, read by the engine thread.
    std::atomic<bool> on{false};
    std::atomic<float> activateLevel{0.3f};
    std::atomic<float> activateTime{0.0f};
    std::atomic<float> deactivateLevel{0.2f};
    std::atomic<float> deactivateTime{0.5f};
    // Written by the engine thread, read by the UI thread.
    std::atomic<float> level{0.0f};
    // Requests for the engine thread: a reset from the audio thread; the latest
    // permission (-1 none, 0 not permitted, 1 permitted) from the UI or engine thread.
    std::atomic<bool> resetRequested{false};
    std::atomic<int> permissionRequest{-1};
};
}
