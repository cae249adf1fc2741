#pragma once
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HarnessDelegate.h"
#include "IClient.h"

// The harness's script of facade operations (--ops FILE, "-" for standard input): one
// operation a line, its name and then its arguments separated by blanks, the last
// text argument taking the rest of the line; "#" starts a comment line. Once the
// log-in has been reported, the update loop runs the whole script, one line after the
// other on the UI thread, and prints each as "ops: LINE -> RESULT". "help" lists the
// operations.
class OperationScript
{
public:
    OperationScript(int argc, char** argv);

    // UI thread, once per update: runs the script once, after the log-in.
    void Step(Vokeri::IClient& client, const HarnessDelegate::Tally& seen);

private:
    using Operation = std::string (*)(Vokeri::IClient&, std::istringstream&);
    static const std::map<std::string, Operation>& Operations();
    void Run(Vokeri::IClient& client);
    static std::string RunLine(Vokeri::IClient& client, const std::string& line);

    std::string path;
    bool done = false;
};
