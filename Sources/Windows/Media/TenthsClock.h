#pragma once
#include "kivText.h"

namespace VokeriApplication
{
// A length of sound at 44100 samples a second as "hh:mm:ss.t", in whole tenths of a
// second (truncated), as the player and the recorder show it.
class TenthsClock
{
public:
    static constexpr long kSamplesPerTenth = 4410;
    static kivText Format(long samples);
};
}
