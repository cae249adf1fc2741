#pragma once

namespace VokeriApplication
{
// The client's command line: "-prefspath PATH", "-user NAME" and "-pass PASSWORD" set
// the engine's alternate preferences path, user name and password (read when the
// engine's settings load), each value kept for the whole run. An option without a
// value, and any other argument, is passed over. The password's argument is
// overwritten once read, so the process list does not show it. Run it before the
// engine exists; main thread only.
class CommandLine
{
public:
    static void Process(int argc, char** argv);
};
}
