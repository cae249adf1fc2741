#pragma once

namespace Vokeri
{
// Reads "-prefspath", "-user" and "-pass" from the command line into the settings'
// override variables (see Settings.h), each taking the following argument as its value;
// every other argument is passed over. Call it before the engine is made.
class CommandLineOverrides
{
public:
    static void Process(int argc, char** argv);
};
}
