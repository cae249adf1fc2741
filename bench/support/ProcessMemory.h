#pragma once
// The resident memory of a running process, for the desktop benchmarks.
#include "DesktopProgram.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

// The number after "<field>:" at the start of a line of a /proc text of "Name: value kB"
// lines; 0 without it.
inline long KilobytesField(const std::string& text, const std::string& field)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

// VmRSS of the process in kB; 0 when it is gone.
inline long ResidentKilobytes(pid_t pid)
{
    return KilobytesField(desktop::ReadAll("/proc/" + std::to_string(pid) + "/status"), "VmRSS");
}

// The process's proportional set size in kB: each shared page divided among the
// processes that map it.
inline long ProportionalKilobytes(pid_t pid)
{
    return KilobytesField(desktop::ReadAll("/proc/" + std::to_string(pid) + "/smaps_rollup"), "Pss");
}

// One field (Size, Rss, Pss, Locked) summed over the process's mappings of files whose
// path starts with `prefix`, in kB.
inline long MappingsKilobytes(pid_t pid, const std::string& prefix, const std::string& field)
{
    std::istringstream smaps(desktop::ReadAll("/proc/" + std::to_string(pid) + "/smaps"));
    long total = 0;
    bool matching = false;
    for (std::string line; std::getline(smaps, line);)
    {
        const size_t colon = line.find(':');
        const bool header = colon == std::string::npos || line.find(' ') < colon;
        if (header)
        {
            const size_t path = line.find('/');
            matching = path != std::string::npos && line.compare(path, prefix.size(), prefix) == 0;
        }
        else if (matching && line.compare(0, colon, field) == 0)
            total += std::atol(line.c_str() + colon + 1);
    }
    return total;
}

// Programs started from now on may lock memory only as a desktop user may: without
// CAP_IPC_LOCK (which root holds) and up to 8 MiB (the kernel's default limit; jackd2's
// optional realtime setting raises it for the audio group). libjack locks the JACK
// server's whole shared segment (about 100 MB at its default of 256 ports) into every
// client that opens, which with that right makes all of it resident in the client.
// False when a program started as root would still have the capability.
inline bool LockMemoryAsADesktopUser()
{
    rlimit limit{};
    constexpr rlim_t kDesktopLimit = 8 << 20;
    if (getrlimit(RLIMIT_MEMLOCK, &limit) == 0 && (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kDesktopLimit))
    {
        limit.rlim_cur = kDesktopLimit;
        setrlimit(RLIMIT_MEMLOCK, &limit);
    }
    if (prctl(PR_CAPBSET_READ, CAP_IPC_LOCK) == 1)
        prctl(PR_CAPBSET_DROP, CAP_IPC_LOCK);
    return geteuid() != 0 || prctl(PR_CAPBSET_READ, CAP_IPC_LOCK) == 0;
}
