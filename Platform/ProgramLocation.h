#pragma once
#include <string>

// Where the running program lives, from /proc/self/exe.
class ProgramLocation
{
public:
    // The program file's absolute path; empty when the system does not say.
    static std::string ExecutablePath();
    // The folder that holds the program's folder (the install prefix when the program is
    // in <prefix>/bin), ending with '/'; empty when the program's path is unknown.
    static std::string InstallFolder();
};
