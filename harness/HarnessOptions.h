#pragma once
#include <string>

// The harness's own options (those beginning with "--"), checked: an unknown option, a
// missing value or a malformed one is refused with a message. The desktop client's
// options ("-prefspath", "-user", "-pass", each with the argument after it) and any
// other argument are passed over, as the desktop client passes them over.
struct HarnessOptions
{
    bool info = false;
    std::string serviceHost; // "" with port 0: a stand-in the harness starts itself
    int servicePort = 0;
    int channel = 0;
    std::string mic;
    bool talk = false;
    int talks = 1;
    std::string speaker;
    double seconds = 10;
    std::string name = "harness";
    bool device = false;
    std::string input;
    std::string output;
    std::string ops;

    // False, with `error` saying what is wrong, when the command line is refused.
    bool Parse(int argc, char** argv, std::string& error);

private:
    bool Take(const std::string& option, const char* value, std::string& error);
    bool TakeService(const std::string& value);
    bool Check(std::string& error) const;
};
