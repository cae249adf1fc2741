#pragma once
#include <csignal>
#include <sys/resource.h>

// For a death-test child only: from now on, writes that would make a file longer than
// limit bytes fail with EFBIG instead of raising SIGXFSZ. Lets a test make a real
// write fail part-way.
inline void LimitFileSize(rlim_t limit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit cap = {limit, limit};
    setrlimit(RLIMIT_FSIZE, &cap);
}
