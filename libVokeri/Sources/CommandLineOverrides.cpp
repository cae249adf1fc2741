/*
 * Compares the arguments with a table of flags and points the matching settings variable at a copy
 * kept in that table.
 */
#include "CommandLineOverrides.h"

#include <cstring>
#include <string>

#include "Settings.h"

namespace Vokeri
{

namespace
{
struct Override
{
    char const* flag;
    char const** variable;
    std::string value; // the copy the variable points at, kept for the whole run
};

Override gOverrides[] = {
    {"-prefspath", &gpAlternatePreferencesPath, {}},
    {"-user", &gpAlternateUsername, {}},
    {"-pass", &gpAlternatePassword, {}},
};
}

void CommandLineOverrides::Process(int argc, char** argv)
{
    // A flag in last place has no value and is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        for (Override& entry : gOverrides)
            if (std::strcmp(argv[i], entry.flag) == 0)
            {
                // Stepping over the value keeps it from being tested as a flag; a repeated flag
                // replaces the earlier value.
                entry.value = argv[++i];
                *entry.variable = entry.value.c_str();
                break;
            }
}

}
