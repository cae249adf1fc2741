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

// A JACK server on the clocked dummy driver (44100 Hz, 512 frames) for one test; its
// home and temporary folder are private. Clients of this process (PortAudio's JACK host
// API) reach it through JACK_DEFAULT_SERVER; no client may start a server of its own.
//
// JACK keeps every server in a registry of eight slots (/dev/shm/jack-shm-registry) and
// frees a killed server's slot only when a server of the same name starts again. So the
// tests' servers take their names from a short fixed list: the first name no live
// server holds. Should the registry still be full of dead servers of other names, and
// no server runs at all, the stale registry is removed and the list tried again.
class JackServer
{
public:
    static constexpr int kRate = 44100;

    JackServer()
    {
        setenv("JACK_NO_START_SERVER", "1", 1);
        ready = StartUnderAFreeName() || (ClearStaleRegistry() && StartUnderAFreeName());
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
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
    static constexpr int kNames = 8;

    bool StartUnderAFreeName()
    {
        for (int slot = 0; slot < kNames; ++slot)
        {
            name = "vokeri-test-" + std::to_string(slot);
            if (Start())
                return true;
            if (Log().find("already active") != std::string::npos)
                continue;
            // A killed server of this name may have left its files behind.
            RemoveLeftovers();
            if (Start())
                return true;
        }
        return false;
    }

    bool Start()
    {
        server = std::make_unique<ChildProcess>(Command());
        if (server->Started() && WaitUntilAcceptingClients())
            return true;
        server.reset();
        return false;
    }

    // Only while no JACK server runs on the machine: nothing can be using the registry.
    static bool ClearStaleRegistry()
    {
        if (AnyServerRuns())
            return false;
        DIR* shm = opendir("/dev/shm");
        if (!shm)
            return false;
        while (dirent* entry = readdir(shm))
            if (std::string(entry->d_name).rfind("jack-", 0) == 0)
                unlink(("/dev/shm/" + std::string(entry->d_name)).c_str());
        closedir(shm);
        return true;
    }

    static bool AnyServerRuns()
    {
        DIR* processes = opendir("/proc");
        if (!processes)
            return true;
        bool found = false;
        while (dirent* entry = readdir(processes))
        {
            const std::string comm = TempFolder::ReadFile("/proc/" + std::string(entry->d_name) + "/comm");
            found = found || comm == "jackd\n";
        }
        closedir(processes);
        return found;
    }

    // The server, which dies with the test; its home and temporary folder are private.
    // Clients get ten seconds a cycle before the server drops them: a sanitized client on
    // a loaded machine is slow, and a dropped one gets no more blocks.
    ChildProcess::Options Command() const
    {
        ChildProcess::Options command;
        command.arguments = {"jackd", "--no-realtime", "-t", "10000", "-n", name,
                             "-d", "dummy", "-r", "44100", "-p", "512"};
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
