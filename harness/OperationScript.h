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

    // False with the file and the system's reason when the script file cannot be read.
    static bool Readable(const std::string& path, std::string& error);

    // UI thread, once per update: runs the script once, after the log-in; says so once
    // when a refused log-in means it never will.
    void Step(Vokeri::IClient& client, const HarnessDelegate::Tally& seen);
    // At the end of the run: says so when the script never ran.
    void Finish() const;

private:
    using Operation = std::string (*)(Vokeri::IClient&, std::istringstream&);
    static const std::map<std::string, Operation>& Operations();
    void Run(Vokeri::IClient& client);
    static std::string RunLine(Vokeri::IClient& client, const std::string& line);

    std::string path;
    bool done = false;
};
