#pragma once
#include <ctime>
#include <string>

namespace Vokeri
{
// The age of a message as the history shows it: minutes or hours up to half a day,
// then the local date and time.
class MessageAge
{
public:
    // `sent` and `now` in seconds since 1970, both on the local clock.
    static std::string Text(std::time_t sent, std::time_t now);
    // "%d/%m/%Y %H:%M" of the time in local time.
    static std::string Absolute(std::time_t when);
};
}
