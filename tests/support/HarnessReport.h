#pragma once

#include <cstdlib>
#include <string>

// The number after `what` in the last report line of a harness log; -1 when none.
inline double ReportNumber(const std::string& log, const std::string& what)
{
    const size_t report = log.rfind("report:");
    if (report == std::string::npos)
        return -1;
    const size_t at = log.find(what, report);
    return at == std::string::npos ? -1 : std::atof(log.c_str() + at + what.size());
}
