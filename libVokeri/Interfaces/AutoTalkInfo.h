#pragma once

namespace Vokeri
{
// Voice activation settings; levels 0..1, times in seconds.
struct AutoTalkInfo
{
    bool on = false;
    float activationLevel = 0.3f;
    float activationTime = 0.0f;
    float deactivationLevel = 0.2f;
    float deactivationTime = 0.5f;
};
}
