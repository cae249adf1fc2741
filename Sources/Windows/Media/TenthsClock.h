#pragma once
#include "kivText.h"

namespace VokeriApplication
{
// A length of sound as "hh:mm:ss.t", in whole tenths of a second (truncated), as the
// player and the recorder show it; at 44100 samples a second unless the rate is given.
class TenthsClock
{
public:
    static constexpr long kRate = 44100;
    static kivText Format(long samples, long rate = kRate);
};
}
