#pragma once

#include "TempFolder.h"

#include <jack/jack.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A JACK server on the clocked dummy driver (44100 Hz, 512 frames) for one test, under
// a name of its own so parallel tests never meet; its home and temporary folder are
// private. Clients of this process (PortAudio's JACK host API) reach it through
// JACK_DEFAULT_SERVER; no client may start a server of its own.
class JackServer
{
public:
    static constexpr int kRate = 44100;

    JackServer() : name("vokeri-test-" + std::to_string(getpid()) + "-" + std::to_string(++Serial()))
    {
        pid = fork();
        if (pid == 0)
            RunServer();
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
        ready = WaitUntilAcceptingClients();
    }

    ~JackServer()
    {
        if (pid > 0)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        unsetenv("JACK_DEFAULT_SERVER");
        RemoveLeftovers();
    }

    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    bool IsReady() const { return ready; }
    std::string Log() const { return TempFolder::ReadFile(folder / "jackd.log"); }

private:
    static int& Serial()
    {
        static int serial = 0;
        return serial;
    }

    // In the child: the server, which dies with the test.
    void RunServer()
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setenv("HOME", folder.Path().c_str(), 1);
        setenv("TMPDIR", folder.Path().c_str(), 1);
        const int log = open((folder / "jackd.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(log, 1);
        dup2(log, 2);
        execlp("jackd", "jackd", "--no-realtime", "-n", name.c_str(), "-d", "dummy", "-r", "44100", "-p", "512",
               static_cast<char*>(nullptr));
        _exit(127);
    }

    bool WaitUntilAcceptingClients() const
    {
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        for (int attempt = 0; attempt < 200; ++attempt)
        {
            jack_status_t status;
            jack_client_t* probe = jack_client_open(
                "probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status, name.c_str());
            if (probe)
            {
                jack_client_close(probe);
                return true;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The server removes its own files when it stops; whatever a killed one left under
    // its name goes here. The shared registry of all servers stays.
    void RemoveLeftovers() const
    {
        DIR* shm = opendir("/dev/shm");
        if (!shm)
            return;
        const std::string mine = "_" + name + "_";
        while (dirent* entry = readdir(shm))
            if (std::string(entry->d_name).find(mine) != std::string::npos)
                unlink(("/dev/shm/" + std::string(entry->d_name)).c_str());
        closedir(shm);
    }

    TempFolder folder;
    std::string name;
    pid_t pid = -1;
    bool ready = false;
};
