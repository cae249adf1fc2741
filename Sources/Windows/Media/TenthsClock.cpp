/*
 * Turns a sample count into clock text by whole divisions: 66150 samples at 44100 give 15 tenths,
 * "00:00:01.5".
 */
#include "Windows/Media/TenthsClock.h"

#include <cstdio>

namespace VokeriApplication
{
kivText TenthsClock::Format(long samples, long rate)
{
    const long tenths = samples / (rate / 10);
    char text[40];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld.%1ld", tenths / 36000, (tenths / 600) % 60, (tenths / 10) % 60,
                  tenths % 10);
    return kivText(text);
}
}
