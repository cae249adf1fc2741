#include "HarnessProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

HarnessProcess::HarnessProcess(const std::string& program, const std::string& folder, const std::string& name,
                               const std::string& password, int port, int channel,
                               const std::vector<std::string>& options)
    : log(folder + "/" + name + ".log")
{
    const std::string home = folder + "/" + name;
    std::vector<std::string> args = {program, "--name", name, "--service", "127.0.0.1:" + std::to_string(port),
                                     "--channel", std::to_string(channel), "-prefspath", home + "/preferences.xml",
                                     "-user", name, "-pass", password};
    args.insert(args.end(), options.begin(), options.end());
    pid = fork();
    if (pid != 0)
        return;
    mkdir(home.c_str(), 0700);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        setenv(variable, home.c_str(), 1);
    setenv("VOKERI_NO_SECRET_SERVICE", "1", 1);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

HarnessProcess::~HarnessProcess()
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool HarnessProcess::Wait(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid > 0 && std::chrono::steady_clock::now() < deadline)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            pid = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string HarnessProcess::Log() const
{
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
