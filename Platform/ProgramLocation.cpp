/*
 * Finds the running program through the /proc/self/exe link and derives its install folder by
 * cutting two names off that path.
 */
#include "ProgramLocation.h"

#include <climits>
#include <unistd.h>
#include <vector>

std::string ProgramLocation::ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;)
    {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        // readlink cuts a long path silently and adds no terminator. A completely filled buffer
        // may therefore hold a cut path, so it is doubled and read again.
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string ProgramLocation::InstallFolder()
{
    std::string path = ExecutablePath();
    // Drop the program's name, then its folder: /usr/bin/vokeri -> /usr/
    for (int level = 0; level < 2; ++level)
    {
        const std::string::size_type slash = path.find_last_of('/');
        if (slash == std::string::npos)
            return std::string();
        path.erase(slash == 0 ? 1 : slash);
    }
    return path.back() == '/' ? path : path + "/";
}
