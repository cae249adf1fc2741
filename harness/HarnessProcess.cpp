/*
 * Starts one harness client as a child process and reports how it ended. Command builds the
 * argument list and an environment whose XDG folders point to the client's own folder, so clients
 * with different names keep their files apart.
 */
#include "HarnessProcess.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

// Relies on the members' declaration order: `home` and `log` are built before `process`, whose
// initialiser hands both to Command.
HarnessProcess::HarnessProcess(const std::string& program, const std::string& folder, const std::string& name,
                               const std::string& password, int port, int channel,
                               const std::vector<std::string>& options)
    : home(folder + "/" + name), log(folder + "/" + name + ".log"),
      process(Command(program, home, log, name, password, port, channel, options))
{
}

ChildProcess::Options HarnessProcess::Command(const std::string& program, const std::string& home,
                                              const std::string& log, const std::string& name,
                                              const std::string& password, int port, int channel,
                                              const std::vector<std::string>& options)
{
    mkdir(home.c_str(), 0700);
    ChildProcess::Options command;
    command.arguments = {
        program, "--name", name,    "--channel", std::to_string(channel), "-prefspath", home + "/preferences.xml",
        "-user", name,     "-pass", password};
    // Port 0 leaves the option out, since the harness refuses a "--service" port below 1.
    if (port > 0)
        command.arguments.insert(command.arguments.end(), {"--service", "127.0.0.1:" + std::to_string(port)});
    // Added last, so an option given here replaces the value set above: the harness keeps the last
    // one it reads.
    command.arguments.insert(command.arguments.end(), options.begin(), options.end());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        command.environment.emplace_back(variable, home);
    command.environment.emplace_back("VOKERI_NO_SECRET_SERVICE", "1");
    command.outputFile = log;
    command.stopGraceSeconds = 10;
    return command;
}

bool HarnessProcess::Wait(double seconds)
{
    return process.WaitForExit(seconds) && process.ExitedCleanly();
}

int HarnessProcess::ExitCode() const
{
    const int status = process.Status();
    // An exit(3) gives 3; a child ended by a signal has no exit status and gives -1.
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void HarnessProcess::Signal(int signal) const
{
    // kill with a pid of 0 or below addresses process groups, the caller's own among them, so a
    // real child is required.
    if (process.Pid() > 0)
        kill(process.Pid(), signal);
}

std::string HarnessProcess::Log() const
{
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
