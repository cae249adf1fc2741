/*
 * Scans the arguments for known flags and points the engine's global variables at the values that
 * follow them.
 */
#include "Application/CommandLine.h"

#include "Settings.h"
#include "kivText.h"

#include <cstdio>
#include <cstring>

namespace VokeriApplication
{
namespace
{
struct Option
{
    const char* flag;
    const char** variable;
    // Printed with the value, or as it stands when the value is secret.
    const char* notice;
    bool secret;
    kivText value; // kept for the whole run; a repeated option replaces it
};

void Keep(Option& option, char* value)
{
    // This has to come before the memset below, which overwrites the characters of the argument
    // itself.
    option.value.Set(value);
    *option.variable = option.value.c_text();
    if (!option.secret)
    {
        std::printf(option.notice, value);
        return;
    }
    std::memset(value, 'x', std::strlen(value));
    std::printf("%s", option.notice);
}
}

void CommandLine::Process(int argc, char** argv)
{
    // Static because the engine's variables keep pointing into these values after Process returns.
    static Option options[] = {
        {"-prefspath", &gpAlternatePreferencesPath, "Using alternate prefs path: %s\n", false, {}},
        {"-user", &gpAlternateUsername, "Using alternate username: %s\n", false, {}},
        {"-pass", &gpAlternatePassword, "Using alternate password\n", true, {}},
    };
    for (int i = 1; i < argc; ++i)
    {
        for (Option& option : options)
        {
            if (std::strcmp(argv[i], option.flag) != 0 || i + 1 >= argc)
                continue;
            // The next argument is taken as the value whatever it looks like: "-user -pass x" sets
            // the user name to "-pass" and then passes over "x".
            Keep(option, argv[++i]);
            break;
        }
    }
}
}
