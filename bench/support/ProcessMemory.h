#pragma once
// The resident memory of a running process, for the desktop benchmarks.
#include "DesktopProgram.h"

#include <sys/types.h>

#include <cstdlib>
#include <string>

// VmRSS of the process in kB; 0 when it is gone.
inline long ResidentKilobytes(pid_t pid)
{
    const std::string status = desktop::ReadAll("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + 6);
}
