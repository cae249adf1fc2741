/*
 * Decides when the microphone's loudness should start or end a talk. Each trigger call first
 * carries out the requests left by other threads; while voice activation is on, Process then
 * compares the meter with the threshold for the current state and runs the hold timer, and Trigger
 * decides whether the state may flip. A flip needs the level to stay beyond its threshold for the
 * whole hold, with the guard timer not running.
 */
#include "AutoTalk.h"

#include "Settings.h"

namespace Vokeri
{
namespace
{
const char* const kOn = cpSettings_AutoTalk_On;
const char* const kActivateLevel = cpSettings_AutoTalk_ActivateLevel;
const char* const kActivateTime = cpSettings_AutoTalk_ActivateTime;
const char* const kDeactivateLevel = cpSettings_AutoTalk_DeactivateLevel;
const char* const kDeactivateTime = cpSettings_AutoTalk_DeactivateTime;
constexpr double kGuardSeconds = 0.4;
}

AutoTalk::AutoTalk(Settings& settings, const AudioClock* clock) : settings(settings)
{
    hold.SetTimeReference(clock);
    guard.SetTimeReference(clock);
}

void AutoTalk::ReadSettings()
{
    settings.SetDefaultValue(kOn, "0");
    settings.SetDefaultValue(kActivateLevel, "0.4");
    settings.SetDefaultValue(kActivateTime, "0.0");
    settings.SetDefaultValue(kDeactivateLevel, "0.3");
    settings.SetDefaultValue(kDeactivateTime, "0.5");
    on = settings.GetValueFloat(kOn) != 0;
    activateLevel = settings.GetValueFloat(kActivateLevel);
    activateTime = settings.GetValueFloat(kActivateTime);
    deactivateLevel = settings.GetValueFloat(kDeactivateLevel);
    deactivateTime = settings.GetValueFloat(kDeactivateTime);
}

void AutoTalk::WriteSettings()
{
    settings.SetValue(kOn, on ? "1" : "0");
    settings.SetValueFloat(kActivateLevel, activateLevel);
    settings.SetValueFloat(kActivateTime, activateTime);
    settings.SetValueFloat(kDeactivateLevel, deactivateLevel);
    settings.SetValueFloat(kDeactivateTime, deactivateTime);
}

void AutoTalk::Read(AutoTalkInfo& info) const
{
    info.on = on;
    info.activationLevel = activateLevel;
    info.activationTime = activateTime;
    info.deactivationLevel = deactivateLevel;
    info.deactivationTime = deactivateTime;
}

void AutoTalk::Apply(const AutoTalkInfo& info)
{
    on = info.on;
    activateLevel = info.activationLevel;
    activateTime = info.activationTime;
    deactivateLevel = info.deactivationLevel;
    deactivateTime = info.deactivationTime;
}

void AutoTalk::Process()
{
    const float now = meter.GetLevel();
    level.store(now, std::memory_order_relaxed);
    // The threshold depends on the state, which gives hysteresis: with the defaults of 0.4 and
    // 0.3, a level of 0.35 neither starts a talk nor ends one.
    const bool beyond = active ? now <= deactivateLevel : now >= activateLevel;
    if (!beyond)
    {
        // One step on the wrong side of the threshold discards the time gathered so far; the next
        // hold starts from zero.
        hold.Stop();
        return;
    }
    if (!hold.IsRunning())
        hold.Start(2.0 * (active ? deactivateTime : activateTime));
}

bool AutoTalk::TriggerActivated()
{
    return Trigger(true);
}

bool AutoTalk::TriggerDeactivated()
{
    return Trigger(false);
}

// The tests run in this order and stop at the first that fails; an elapsed hold is
// consumed by its test.
bool AutoTalk::Trigger(bool wantActive)
{
    ApplyRequests();
    if (!on)
    {
        level.store(0.0f, std::memory_order_relaxed);
        return false;
    }
    Process();
    // Elapsed stands last because it consumes the hold: a call stopped by an earlier test leaves
    // the hold as it was.
    if (active == wantActive || !permitted || guard.Running() || !hold.Elapsed())
        return false;
    guard.Start(kGuardSeconds);
    active = wantActive;
    return true;
}

void AutoTalk::Reset()
{
    resetRequested.store(true, std::memory_order_release);
}

void AutoTalk::Enable(bool value)
{
    // Only the latest value survives until the next trigger, so false followed quickly by true on
    // a permitted channel changes nothing.
    permissionRequest.store(value ? 1 : 0, std::memory_order_release);
}

void AutoTalk::ApplyRequests()
{
    if (resetRequested.exchange(false, std::memory_order_acq_rel))
        Clear();
    // The exchange takes each request once; one that arrives later waits for the next trigger.
    const int request = permissionRequest.exchange(-1, std::memory_order_acq_rel);
    if (request < 0 || (request == 1) == permitted)
        return;
    // Must come before the guard is started, since Clear stops it.
    Clear();
    permitted = request == 1;
    if (permitted)
        guard.Start(kGuardSeconds);
}

// Ends an active state silently: with active already false, TriggerDeactivated will not report the
// end.
void AutoTalk::Clear()
{
    active = false;
    hold.Stop();
    guard.Stop();
    level.store(0.0f, std::memory_order_relaxed);
}
}
