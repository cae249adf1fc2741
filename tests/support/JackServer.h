#pragma once

#include "ChildProcess.h"
#include "TempFolder.h"

#include <jack/jack.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <string>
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

    JackServer()
        : name("vokeri-test-" + std::to_string(getpid()) + "-" + std::to_string(++Serial())),
          server(new ChildProcess(Command()))
    {
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
        ready = server->Started() && WaitUntilAcceptingClients();
    }

    ~JackServer()
    {
        server.reset();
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

    // The server, which dies with the test; its home and temporary folder are private.
    ChildProcess::Options Command() const
    {
        ChildProcess::Options command;
        command.arguments = {"jackd", "--no-realtime", "-n", name, "-d", "dummy", "-r", "44100", "-p", "512"};
        command.environment = {{"HOME", folder.Path()}, {"TMPDIR", folder.Path()}};
        command.outputFile = folder / "jackd.log";
        command.terminateWithParent = true;
        return command;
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
            if (!server->Running())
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
    std::unique_ptr<ChildProcess> server;
    bool ready = false;
};
