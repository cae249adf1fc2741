/*
 * Words the age of a message, or falls back to its date from twelve hours on.
 */
#include "MessageAge.h"

#include <cstdio>

namespace Vokeri
{
namespace
{
constexpr std::time_t kMinute = 60;
constexpr std::time_t kHour = 3600;
constexpr std::time_t kHalfDay = 43200;
}

std::string MessageAge::Text(std::time_t sent, std::time_t now)
{
    // A sent time ahead of `now` would give a negative age, so the date is shown.
    if (sent > now)
        return Absolute(sent);
    const std::time_t age = now - sent;
    if (age >= kHalfDay)
        return Absolute(sent);
    if (age < kMinute)
        return "one minute ago";
    char text[40];
    // The unit already begun counts in full: 60 s gives "2 minutes ago", 3599 s gives 60 minutes
    // and 3600 s "2 hours ago".
    if (age < kHour)
        std::snprintf(text, sizeof text, "%d minutes ago", static_cast<int>(age / kMinute + 1));
    else
        std::snprintf(text, sizeof text, "%d hours ago", static_cast<int>(age / kHour + 1));
    return text;
}

std::string MessageAge::Absolute(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[80];
    if (std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local) == 0)
        return "";
    return text;
}
}
